// The side panel of the finishing table.
#include "drawer/clue_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace kq {
namespace {

QString OriginText(clues::ClueOrigin origin) {
  switch (origin) {
    case clues::ClueOrigin::kNone:
      return QString::fromUtf8("noch kein Hinweis");
    case clues::ClueOrigin::kTyped:
      return QString::fromUtf8("selbst eingegeben");
    case clues::ClueOrigin::kUserFile:
      return QString::fromUtf8("aus der eigenen Hinweisdatei");
    case clues::ClueOrigin::kThesaurus:
      return QString::fromUtf8("aus der Hinweisdatenbank");
    case clues::ClueOrigin::kProposal:
      return QString::fromUtf8("Vorschlag, bitte prüfen");
  }
  return {};
}

}  // namespace

CluePanel::CluePanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  word_label_ = new QLabel(this);
  word_label_->setWordWrap(true);
  QFont bold = word_label_->font();
  bold.setBold(true);
  word_label_->setFont(bold);
  clue_label_ = new QLabel(this);
  clue_label_->setWordWrap(true);
  clue_label_->setTextFormat(Qt::PlainText);
  auto* proposals_label = new QLabel(QString::fromUtf8("&Vorschläge:"), this);
  proposals_ = new QListWidget(this);
  proposals_label->setBuddy(proposals_);
  auto* line_label = new QLabel(QString::fromUtf8("&Eigener Hinweis:"), this);
  clue_line_ = new QLineEdit(this);
  clue_line_->setPlaceholderText(QString::fromUtf8("Hinweis tippen, Eingabe übernimmt"));
  line_label->setBuddy(clue_line_);
  auto* solution_label = new QLabel(QString::fromUtf8("&Lösungswort:"), this);
  solution_line_ = new QLineEdit(this);
  solution_line_->setPlaceholderText(QString::fromUtf8("leer: automatisch gewählt"));
  solution_label->setBuddy(solution_line_);
  solution_note_ = new QLabel(this);
  solution_note_->setWordWrap(true);
  solution_note_->setStyleSheet("color: #a02000");
  solution_note_->hide();
  notes_ = new QLabel(this);
  notes_->setWordWrap(true);
  notes_->setTextFormat(Qt::PlainText);
  notes_->hide();

  layout->addWidget(word_label_);
  layout->addWidget(clue_label_);
  layout->addWidget(proposals_label);
  layout->addWidget(proposals_, 1);
  layout->addWidget(line_label);
  layout->addWidget(clue_line_);
  layout->addSpacing(12);
  layout->addWidget(solution_label);
  layout->addWidget(solution_line_);
  layout->addWidget(solution_note_);
  layout->addWidget(notes_);
  setMinimumWidth(240);

  connect(clue_line_, &QLineEdit::returnPressed, this, [this] {
    clue_line_->setModified(false);
    Q_EMIT clueEntered(clue_line_->text());
  });
  connect(proposals_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Q_EMIT proposalChosen(proposals_->row(item)); });
  connect(solution_line_, &QLineEdit::returnPressed, this,
          [this] { Q_EMIT solutionWordEntered(solution_line_->text()); });
  ShowWord(nullptr, -1, {});
}

void CluePanel::ShowWord(const clues::Puzzle* puzzle, int word,
                         const std::vector<clues::ClueProposal>& proposals) {
  proposals_->clear();
  const bool has_word = puzzle && word >= 0 && word < static_cast<int>(puzzle->words.size());
  proposals_->setEnabled(has_word);
  clue_line_->setEnabled(has_word);
  solution_line_->setEnabled(puzzle != nullptr);
  if (!has_word) {
    shown_word_ = -1;
    shown_clue_.clear();
    word_label_->setText(puzzle ? QString::fromUtf8("Kein Wort gewählt: ein Klick auf ein Wort "
                                                    "oder seine Hinweiszelle wählt es.")
                                : QString());
    clue_label_->clear();
    clue_line_->clear();
    return;
  }
  const clues::PuzzleWord& w = puzzle->words[static_cast<size_t>(word)];
  word_label_->setText(
      QString::fromUtf8("%1 – %2, Spalte %3, Zeile %4 (%5 Buchstaben)")
          .arg(QString::fromStdString(w.answer), w.direction == clues::Direction::kAcross
                                                     ? QString::fromUtf8("waagerecht")
                                                     : QString::fromUtf8("senkrecht"))
          .arg(w.start.x + 1)
          .arg(w.start.y + 1)
          .arg(w.length));
  const QString clue = QString::fromStdString(w.clue.text);
  clue_label_->setText(
      QString::fromUtf8("Hinweis: %1 (%2)")
          .arg(clue.isEmpty() ? QString::fromUtf8("–") : clue, OriginText(w.clue.origin)));
  for (const clues::ClueProposal& p : proposals) {
    auto* item = new QListWidgetItem(QString::fromStdString(p.text), proposals_);
    if (p.origin == clues::ClueOrigin::kProposal) {
      QFont italic = item->font();
      italic.setItalic(true);
      item->setFont(italic);
      item->setText(item->text() + QString::fromUtf8(" (Vorschlag)"));
    } else if (p.origin == clues::ClueOrigin::kUserFile) {
      item->setText(item->text() + QString::fromUtf8(" (eigener)"));
    }
    if (p.text == w.clue.text) proposals_->setCurrentItem(item);
  }
  if (proposals.empty()) {
    auto* none = new QListWidgetItem(QString::fromUtf8("keine Vorschläge"), proposals_);
    none->setFlags(Qt::NoItemFlags);
  }
  // Another word, or the same word changed from elsewhere: the line shows its clue.
  if (word != shown_word_ || !clue_line_->isModified()) {
    clue_line_->setText(clue);
    clue_line_->setModified(false);
  }
  shown_word_ = word;
  shown_clue_ = clue;
}

void CluePanel::ShowSolutionWord(const QString& word) {
  if (!solution_line_->hasFocus() || !solution_line_->isModified()) {
    solution_line_->setText(word);
    solution_line_->setModified(false);
  }
}

void CluePanel::ShowSolutionNote(const QString& note) {
  solution_note_->setText(note);
  solution_note_->setVisible(!note.isEmpty());
}

void CluePanel::ShowNotes(const QStringList& notes) {
  notes_->setText(notes.join('\n'));
  notes_->setVisible(!notes.isEmpty());
}

void CluePanel::EditClue() {
  if (!clue_line_->isEnabled()) return;
  clue_line_->setFocus(Qt::OtherFocusReason);
  clue_line_->selectAll();
}

void CluePanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // What was typed and not taken goes.
    clue_line_->setText(shown_clue_);
    clue_line_->setModified(false);
    Q_EMIT leaveRequested();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace kq
