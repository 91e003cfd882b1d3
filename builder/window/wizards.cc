// The first-crossword wizard and the clean-up wizard.
#include "builder/window/wizards.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "builder/shell/model_preview.h"
#include "builder/shell/paths.h"
#include "builder/window/qt_services.h"
#include "platform/file_match.h"
#include "platform/install_files.h"
#include "platform/leading_number.h"
#include "platform/prompter.h"
#include "platform/qt/file_dialog.h"

namespace kq {
// Six fixed choices keyed by picture ids 102 to 107. Only the anagram entry has its last field
// set, and RunWizard uses that flag to open the anagram dialog instead of handing over puzzles.
const std::array<WizardChoice, 6>& WizardChoices() {
  static const std::array<WizardChoice, 6> choices = {{
      {102, "Modell 1: 10 x 10 Klein, aber schwerer als es aussieht", "model1.skb", "model1.ktd",
       false},
      {103, "Modell 2: 10 x 13 Kleines Rätsel mit Platz für mehrere lange Wörter", "model2.skb",
       "model2.ktd", false},
      {104, "Modell 3: 13 x 25 Großes Kreuzwort- rätsel mit Platz für ein Bild in der Mitte",
       "model3.skb", "model3.ktd", false},
      {105, "Anagammen Generieren", "model5.skb", "model5.ktd", true},
      {106, "Modell 6: 10 x 24 Längliches Rätsel, etwas anders als gewöhnlich", "model6.skb",
       "model6.ktd", false},
      {107,
       "Modell 4: 18 x 15 Typische Standardaufgabe, wie sie häufig in Kreuzworträtsel- "
       "Zeitschriften zu finden ist",
       "model4.skb", "model4.ktd", false},
  }};
  return choices;
}

// A linear search over the six choices; an unknown id gives nullptr.
const WizardChoice* WizardChoiceFor(int picture_id) {
  for (const auto& c : WizardChoices()) {
    if (c.picture_id == picture_id) return &c;
  }
  return nullptr;
}

// The cell side is max_side divided by the longer grid side, but at least 2 pixels. For a model 13
// wide and 25 high with max_side 150, cell = 6 and the pixmap is 79 x 151; the extra pixel fits
// the last border line. Clue cells are dark blue, the others white, inside a red frame. An
// unreadable model gives a light-gray square of max_side.
QPixmap ModelPicture(const std::string& path, int max_side) {
  const std::optional<Samling> read = ReadModelPreview(path);
  if (!read) {
    QPixmap empty(max_side, max_side);
    empty.fill(Qt::lightGray);
    return empty;
  }
  const Samling& model = *read;
  const int cell = std::max(2, max_side / std::max(model.width(), model.height()));
  QPixmap pm(model.width() * cell + 1, model.height() * cell + 1);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(QColor(90, 90, 90));
  // Model coordinates start at 1, so cell (x, y) is drawn at ((x - 1) * cell, (y - 1) * cell).
  for (int x = 1; x <= model.width(); ++x) {
    for (int y = 1; y <= model.height(); ++y) {
      const QRect r((x - 1) * cell, (y - 1) * cell, cell, cell);
      p.fillRect(r, model.Get(x, y).is_clue() ? QColor(40, 60, 120) : QColor(Qt::white));
      p.drawRect(r);
    }
  }
  p.setPen(QPen(QColor(200, 0, 0), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(0, 0, model.width() * cell, model.height() * cell));
  return pm;
}

// Ignoring the press passes it on to the parent dialog, whose mousePressEvent finds the picture
// under the pointer.
void MTStatic::mousePressEvent(QMouseEvent* event) {
  event->ignore();  // the dialog decides what a click on a picture means
}

GadTDialog::GadTDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Assistent für das erste Kreuzworträtsel"));
  setObjectName("dialog5");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // The display order of the pictures: models 1, 2, 3 above, 4, 6 and the anagrams below.
  const int order[6] = {102, 103, 104, 107, 106, 105};
  // The label ids follow the same display positions, one per picture.
  const int text_ids[6] = {109, 113, 108, 110, 111, 112};
  for (int k = 0; k < 6; ++k) {
    const WizardChoice* c = WizardChoiceFor(order[k]);
    auto* pic = new MTStatic(this);
    pic->setObjectName(QString("picture%1").arg(c->picture_id));
    pic->setPixmap(ModelPicture(FindBundledFile(c->model_file), 150));
    pic->setAlignment(Qt::AlignCenter);
    pic->setFixedSize(170, 170);
    pic->setFrameShape(QFrame::Box);
    pic->setCursor(Qt::PointingHandCursor);
    pic->setToolTip(QString::fromUtf8(c->text));
    // pictures_ is indexed by picture id minus 102, not by display position, so picture() can look
    // a picture up by its id.
    pictures_[static_cast<size_t>(c->picture_id - 102)] = pic;
    auto* text = new QLabel(QString::fromUtf8(c->text), this);
    text->setObjectName(QString("static%1").arg(text_ids[k]));
    text->setWordWrap(true);
    text->setFixedWidth(170);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Each display row takes two grid rows, picture above text. Positions 0 to 2 fill rows 0 and 1
    // and positions 3 to 5 fill rows 2 and 3, each in column k % 3.
    const int row = (k / 3) * 2;
    grid->addWidget(pic, row, k % 3, Qt::AlignHCenter);
    grid->addWidget(text, row + 1, k % 3, Qt::AlignHCenter | Qt::AlignTop);
  }
  layout->addLayout(grid);
  auto* line = new QFrame(this);
  line->setObjectName("static101");
  line->setFrameShape(QFrame::HLine);
  layout->addWidget(line);
  auto* bottom = new QHBoxLayout;
  auto* label = new QLabel(QString::fromUtf8("Anzahl der Rohkreuzworträtsel wählen:"), this);
  label->setObjectName("static115");
  count_ = new QComboBox(this);
  count_->setObjectName("combo114");
  // The count offers 1 to 9, and index 2 preselects 3.
  for (int i = 1; i <= 9; ++i) count_->addItem(QString::number(i));
  count_->setCurrentIndex(2);
  // There is no OK button: a click on a picture ends the dialog, and Abbrechen rejects it.
  auto* cancel = new QPushButton("Abbrechen", this);
  cancel->setObjectName("button2");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  bottom->addWidget(label);
  bottom->addWidget(count_);
  bottom->addStretch();
  bottom->addWidget(cancel);
  layout->addLayout(bottom);
}

MTStatic* GadTDialog::picture(int id) const {
  // Ids outside 102..107 give nullptr instead of reading outside the array.
  if (id < 102 || id > 107) return nullptr;
  return pictures_[static_cast<size_t>(id - 102)];
}

// Packs count and picture into one exec result: count times 65536 plus the id. A count of "3" with
// picture 104 gives 196712. A count text whose leading number is missing or not positive counts as
// 1, so the result is never 0, which is Rejected.
int GadTDialog::ClickResult(int picture_id, const QString& count_text) {
  long n = LeadingNumber(U8(count_text));
  if (n <= 0) n = 1;
  return static_cast<int>(n) * 65536 + picture_id;
}

// Picture geometries are in the dialog's coordinates, as is the click position. A return of 0
// means no picture was hit.
int GadTDialog::PictureAt(QPoint p) const {
  for (int id = 102; id <= 107; ++id) {
    MTStatic* pic = picture(id);
    if (pic && pic->geometry().contains(p)) return id;
  }
  return 0;
}

void GadTDialog::mousePressEvent(QMouseEvent* event) {
  // Only left clicks choose a picture; done() ends exec with the packed result.
  if (event->button() != Qt::LeftButton) return;
  const int id = PictureAt(event->position().toPoint());
  if (id == 0) return;
  done(ClickResult(id, count_->currentText()));
}

// Each button id comes with a label and a file-name pattern, and its button deletes the output
// folder's files that match the pattern.
const std::array<Sletdia::ModelButton, 6>& Sletdia::Buttons() {
  static const std::array<ModelButton, 6> buttons = {{
      {107, "Modell 1", "x10_???.010"},
      {108, "Modell 2", "x10_???.013"},
      {109, "Modell 3", "x19_???.025"},
      {110, "Modell 4", "x18_???.015"},
      {111, "Modell 5", "x13_???.010"},
      {112, "Modell 6", "x10_???.024"},
  }};
  return buttons;
}

// output_folder is the caller's string, edited in place, so the caller sees a newly chosen folder
// after exec. Both folder buttons go through Browse.
Sletdia::Sletdia(std::string& output_folder, Prompter& prompter, QWidget* parent)
    : QDialog(parent), output_folder_(output_folder), prompter_(prompter) {
  setWindowTitle(QString::fromUtf8("Aufräum-Assistent "));
  setObjectName("dialog7");
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QString::fromUtf8(
          "Assistent, der beim Löschen alter Rohkreuzworträtsel von der Festplatte hilft"),
      this);
  intro->setObjectName("static101");
  intro->setWordWrap(true);
  layout->addWidget(intro);
  layout->addWidget(new QLabel(QString::fromUtf8("Gewählte Output-Ordner:"), this));
  folder_ = new QLabel(this);
  folder_->setObjectName("static104");
  layout->addWidget(folder_);
  total_ = new QLabel(this);
  total_->setObjectName("static106");
  layout->addWidget(total_);
  auto* other = new QPushButton(QString::fromUtf8("Einen anderen Ordner wählen"), this);
  other->setObjectName("button105");
  layout->addWidget(other);
  auto* row = new QHBoxLayout;
  for (size_t i = 0; i < 6; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString("button%1").arg(Buttons()[i].id));
    b->setMinimumSize(90, 70);
    const int id = Buttons()[i].id;
    // Each button's id is copied into its lambda, so every button deletes by its own pattern.
    connect(b, &QPushButton::clicked, this, [this, id] { DeleteModel(id); });
    buttons_[i] = b;
    row->addWidget(b);
  }
  layout->addLayout(row);
  auto* browse = new QPushButton(QString::fromUtf8("Durchsehen und selbst löschen"), this);
  browse->setObjectName("button102");
  layout->addWidget(browse);
  auto* ok_row = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Abbrechen", this);
  ok_row->addStretch();
  ok_row->addWidget(ok);
  ok_row->addWidget(cancel);
  layout->addLayout(ok_row);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(other, &QPushButton::clicked, this, &Sletdia::Browse);
  connect(browse, &QPushButton::clicked, this, &Sletdia::Browse);
  // The lambda returns the directory the file dialog shows when it closes, whether files were
  // picked or not. Browse then takes that directory as the new folder.
  ask_browse = [this](const QString& start) -> std::optional<QString> {
    QFileDialog d(this, QString::fromUtf8(kOpenDialogTitle), start,
                  QString::fromUtf8(" Rohrätsel (*.0?"
                                    "?);;Alle Dateien (*.*)"));
    d.setFileMode(QFileDialog::ExistingFiles);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.exec();
    return d.directory().absolutePath();
  };
  // Fills the folder, total and button texts for the starting folder.
  Refresh();
}

// Returns nullptr for an id that is not in Buttons().
QPushButton* Sletdia::button(int id) const {
  for (size_t i = 0; i < 6; ++i) {
    if (Buttons()[i].id == id) return buttons_[i];
  }
  return nullptr;
}

QString Sletdia::total_text() const {
  return total_->text();
}
QString Sletdia::folder_text() const {
  return folder_->text();
}

void Sletdia::Refresh() {
  folder_->setText(Q(output_folder_));
  total_->setText(QString::fromUtf8("Insgesamt %1 Kreuzworträtsel")
                      .arg(MatchingFiles(output_folder_, "*.0??").size()));
  for (size_t i = 0; i < 6; ++i) {
    const auto n = MatchingFiles(output_folder_, Buttons()[i].pattern).size();
    buttons_[i]->setText(QString("%1\n%2\n").arg(Buttons()[i].label).arg(n) +
                         QString::fromUtf8("löschen"));
  }
}

// An unknown id does nothing. The files are listed before the question, so the count it shows is
// the number deleted on yes. The texts are refreshed afterwards either way.
void Sletdia::DeleteModel(int button_id) {
  const char* pattern = nullptr;
  for (const auto& b : Buttons()) {
    if (b.id == button_id) pattern = b.pattern;
  }
  if (!pattern) return;
  const std::vector<std::string> files = MatchingFiles(output_folder_, pattern);
  const std::string text =
      "Löschen " + std::to_string(files.size()) + " Datei\nauf " + output_folder_;
  if (prompter_.Show(text, "Löschen der Rohrätsel bestätigen", MsgIcon::kQuestion,
                     MsgButtons::kYesNo) == MsgAnswer::kYes) {
    for (const auto& f : files) RemoveFile(JoinPath(output_folder_, f));
  }
  Refresh();
}

// A missing or empty answer keeps the current folder; otherwise the choice is stored as UTF-8 in
// the caller's string.
void Sletdia::Browse() {
  std::optional<QString> folder = ask_browse(Q(output_folder_));
  if (folder && !folder->isEmpty()) output_folder_ = U8(*folder);
}

}  // namespace kq
