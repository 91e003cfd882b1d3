// ManiDia: single-word changes to the current dictionary.
#include "builder/window/dialogs/mani_dia.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "builder/window/dialogs/dialog_support.h"

namespace kq {

ManiDia::ManiDia(QWidget* parent, DictionaryEditor& editor) : QDialog(parent), editor_(editor) {
  setObjectName("ManiDia");
  setWindowTitle(QStringLiteral("Wörterbuch manipulieren"));
  auto* group = new QGroupBox(QStringLiteral("&Wort:"), this);
  word_ = new QLineEdit(group);
  SetControlId(word_, kWordField);
  // The field takes at most DictionaryEditor::kWordChars characters.
  word_->setMaxLength(DictionaryEditor::kWordChars);
  word_->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
  auto* group_layout = new QVBoxLayout(group);
  group_layout->addWidget(word_);

  // Word buttons are not auto-default, so Enter in the field always goes to the default button,
  // "Schließen", and closes the dialog.
  auto make_button = [this](const QString& text, int id) {
    auto* b = new QPushButton(text, this);
    SetControlId(b, id);
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* insert = make_button(QStringLiteral("&Einschreiben"), kInsert);
  QPushButton* remove = make_button(QStringLiteral("&Löschen"), kDelete);
  QPushButton* test = make_button(QStringLiteral("&Testen"), kTest);
  QPushButton* empty = make_button(QStringLiteral("&Nullstellen"), kMakeEmpty);
  // Id 1 is the same id the other dialogs give their closing OK button.
  QPushButton* close = make_button(QStringLiteral("&Schließen"), 1);
  close->setDefault(true);

  // Each click reads the field at that moment, and the dialog stays open, so several words can be
  // handled in one session.
  connect(insert, &QPushButton::clicked, this, [this] { editor_.Insert(Word()); });
  connect(remove, &QPushButton::clicked, this, [this] { editor_.Delete(Word()); });
  connect(test, &QPushButton::clicked, this, [this] { editor_.Test(Word()); });
  connect(empty, &QPushButton::clicked, this, [this] { editor_.MakeEmpty(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {insert, remove, test, empty}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QHBoxLayout(this);
  // Stretch 1 lets the word group take the spare width, while the button column keeps its size.
  layout->addWidget(group, 1, Qt::AlignTop);
  layout->addLayout(buttons);
  // The tab order runs from the field down the button column in the order the buttons are laid
  // out.
  setTabOrder(word_, insert);
  setTabOrder(insert, remove);
  setTabOrder(remove, test);
  setTabOrder(test, empty);
  setTabOrder(empty, close);
}

std::string ManiDia::Word() const {
  return word_->text().toStdString();
}

void RunManiDia(DialogPort& port, AppState& app) {
  // The dialog is built inside the command's callback, so the editor it is given exists for the
  // dialog's whole life; the Exec result is not used, since every action has already happened by
  // the time the dialog closes.
  EditDictionaryCommand(port, app, [&port](DictionaryEditor& editor) {
    ManiDia dialog(port.parent(), editor);
    port.Exec(dialog);
  });
}

}  // namespace kq
