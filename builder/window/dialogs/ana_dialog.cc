// The anagram dialogs.
#include "builder/window/dialogs/ana_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "builder/shell/working_file.h"
#include "builder/window/dialogs/input_dialog.h"
#include "platform/leading_number.h"
#include "platform/qt/text.h"

namespace kq {

namespace {

// The number at the start of a combo box's text (none, or a negative one, gives 0).
int ComboNumber(const QComboBox* box) {
  return static_cast<int>(std::clamp(LeadingNumber(U8(box->currentText())), 0L, 999999999L));
}

QComboBox* MakeCombo(QWidget* parent, int id, int from, int to, int step, int preset) {
  auto* c = new QComboBox(parent);
  SetControlId(c, id);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  for (int v = from; v <= to; v += step) c->addItem(QString::number(v));
  c->setCurrentText(QString::number(preset));
  return c;
}

void AddButtons(QDialog* d, QVBoxLayout* layout) {
  auto* box = new QDialogButtonBox(d);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  SetControlId(ok, 1);
  ok->setDefault(true);
  QPushButton* cancel = box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  SetControlId(cancel, 2);
  QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
  layout->addWidget(box);
}

QLineEdit* AddField(QDialog* d, QVBoxLayout* layout, const QString& label, int id, int chars) {
  auto* l = new QLabel(label, d);
  l->setWordWrap(true);
  auto* e = new QLineEdit(d);
  SetControlId(e, id);
  e->setMaxLength(chars);
  e->setMinimumWidth(d->fontMetrics().averageCharWidth() * 50);
  l->setBuddy(e);
  layout->addWidget(l);
  layout->addWidget(e);
  return e;
}

const QString kInputLabel =
    QStringLiteral("Das &Wort oder den Satz für die Anagrammsuche schreiben");

}  // namespace

AnaDialog::AnaDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("AnaDialog");
  setWindowTitle(QStringLiteral("Anagramm-Suchen"));
  min_ = MakeCombo(this, kMinLength, 1, 5, 1, 3);
  max_ = MakeCombo(this, kMaxLength, 4, 25, 1, 25);
  answers_ = MakeCombo(this, kMaxAnswers, 1000, 10000, 1000, 2000);
  words_ = MakeCombo(this, kMaxWords, 1, 12, 1, 3);

  auto* settings = new QGridLayout;
  const std::array<std::pair<const char*, QComboBox*>, 4> columns = {{
      {" &Mindest- wortlänge", min_},
      {"&Höchstens", max_},
      {"Max. Wort&zahl\nim Anagramm", words_},
      {"Max.\nA&nzahl\nAntworten", answers_},
  }};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(QString::fromUtf8(columns[i].first), this);
    l->setBuddy(columns[i].second);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    settings->addWidget(l, 0, i);
    settings->addWidget(columns[i].second, 1, i);
  }

  auto* prompt = new QLabel(QStringLiteral("Form der Anagramm-Suche wählen:"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(settings);
  layout->addSpacing(8);
  layout->addWidget(prompt);
  const std::array<std::pair<int, const char*>, 4> searches = {{
      {kStandard, "&Standard - alle möglichen Wortkombinationen"},
      {kWithWords, "Anagramme suchen, die ein &bestimmtes Wort enthalten"},
      {kWithVerbs, "Anagramme suchen, die mindestens ein &Verb enthalten"},
      {kWithList,
       "Anagramme suchen, die mindestens ein Wort aus einer bestimmten Standard-&Wortliste "
       "enthalten"},
  }};
  for (const auto& [id, text] : searches) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    SetControlId(b, id);
    b->setMinimumHeight(b->sizeHint().height() * 3 / 2);
    b->setAutoDefault(false);
    const int button_id = id;
    connect(b, &QPushButton::clicked, this, [this, button_id] { Q_EMIT searchClicked(button_id); });
    layout->addWidget(b);
  }
  auto* box = new QDialogButtonBox(this);
  QPushButton* cancel = box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  SetControlId(cancel, 2);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);
}

QComboBox* AnaDialog::combo(int id) const {
  switch (id) {
    case kMinLength:
      return min_;
    case kMaxLength:
      return max_;
    case kMaxAnswers:
      return answers_;
    case kMaxWords:
      return words_;
    default:
      return nullptr;
  }
}

AnagramSettings AnaDialog::Settings() const {
  AnagramSettings s;
  s.min_word_length = ComboNumber(min_);
  s.max_word_length = ComboNumber(max_);
  s.max_answers = ComboNumber(answers_);
  s.max_words = ComboNumber(words_);
  return s;
}

AnaGivOrd::AnaGivOrd(QWidget* parent, const QString& input, const QString& words)
    : QDialog(parent) {
  setObjectName("AnaGivOrd");
  setWindowTitle(QStringLiteral("Anagramme mit einem oder mehreren gewünschten Wörtern"));
  auto* layout = new QVBoxLayout(this);
  input_ = AddField(this, layout, kInputLabel, kInput, 99);
  words_ = AddField(this, layout,
                    QStringLiteral("Das oder die Wörter schreiben, die im &Anagramm enthalten "
                                   "sein sollen"),
                    kWords, 79);
  AddButtons(this, layout);
  input_->setText(input);
  words_->setText(words);
}

QString AnaGivOrd::input() const {
  return input_->text();
}
QString AnaGivOrd::words() const {
  return words_->text();
}

Ana4::Ana4(DialogPort& port, FileDialogRecord& browse_record) : QDialog(port.parent()) {
  setObjectName("Ana4");
  setWindowTitle(QStringLiteral("Anagramme, die Wörter aus einer Auflistung enthalten"));
  auto* layout = new QVBoxLayout(this);
  input_ = AddField(this, layout, kInputLabel, kInput, 99);
  file_ = AddField(this, layout, QStringLiteral("Die obligatorischen Wörter stehen in der &Datei:"),
                   kFile, 255);
  auto* browse = new QPushButton(QStringLiteral("D&urchsehen …"), this);
  SetControlId(browse, kBrowse);
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, [this, &port, &browse_record] {
    if (const auto path = port.AskFile(browse_record, FileDialogMode::kOpen))
      file_->setText(QString::fromStdString(*path).left(255));
  });
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(browse);
  layout->addLayout(row);
  AddButtons(this, layout);
}

QString Ana4::input() const {
  return input_->text();
}
QString Ana4::file() const {
  return file_->text();
}

namespace {

// The one-line input of the standard and the verb search: empty each time.
std::optional<QString> AskAnagramText(DialogPort& port, const QString& title) {
  const auto text = AskInInputDialog(
      port,
      {title.toStdString(),
       "Das Wort oder die Wörter schreiben, für die Anagramme gesucht werden sollen", "", 99});
  if (!text) return std::nullopt;
  return QString::fromStdString(*text);
}

// The progress box's stop flag as the Esc key the finder polls for: one Esc, taken once.
class StopAsEscape : public KeyPoll {
 public:
  explicit StopAsEscape(const StopFlag& stop) : stop_(stop) {}
  std::optional<int> TakeKey() override {
    if (taken_ || !stop_.raised()) return std::nullopt;
    taken_ = true;
    return keys::kEscape;
  }

 private:
  const StopFlag& stop_;
  bool taken_ = false;
};

// A search can take long: it runs on a worker with the wait cursor while the window stays
// painted. The finder's own messages go through the window's prompter, which asks on the
// window's thread. "Abbrechen" stops it as Esc does: the lines found so far are written, and
// a message says how many.
void Search(DialogPort& port, AnagramFinder& finder, const std::function<void()>& search) {
  BusyScope busy(port);
  const bool cancelled = port.RunLong("Anagramme werden gesucht - bitte warten Sie",
                                      [&](Prompter&, const StopFlag& stop) {
                                        StopAsEscape esc(stop);
                                        finder.set_stop_keys(&esc);
                                        search();
                                        finder.set_stop_keys(nullptr);
                                      });
  if (cancelled && finder.stopped()) {
    port.prompter().Show(QStringLiteral("Die Suche wurde abgebrochen.\nDie %1 bis dahin gefundenen "
                                        "Anagramme stehen in %2.")
                             .arg(finder.line_count())
                             .arg(QString::fromStdString(finder.result_path()))
                             .toStdString(),
                         "Abgebrochen");
  }
}

void ShowResult(DialogPort& port, AnagramFinder& finder) {
  port.OpenTextFile(finder.result_path());
}

}  // namespace

void RunAnagramDialog(DialogPort& port, AppState& app, DialogsState& state) {
  AnaDialog dialog(port.parent());
  AnagramFinder& finder = state.anagrams;
  finder.set_result_path(WorkingFile(app, AnagramFinder::kResultFile));
  auto search = [&](int id) {
    switch (id) {
      case AnaDialog::kStandard: {
        const auto text = AskAnagramText(port, QStringLiteral("ANAGRAMM"));
        if (!text) break;
        finder.set_settings(dialog.Settings());
        dialog.done(QDialog::Accepted);
        Search(port, finder, [&] {
          finder.FindAnagrams(*app.work().dictionary(), app.work().alphabet(), ToCp1252(*text));
        });
        ShowResult(port, finder);
        return;
      }
      case AnaDialog::kWithWords: {
        AnaGivOrd ask(&dialog, state.giv_ord_text, state.giv_ord_words);
        if (port.Exec(ask) != QDialog::Accepted) break;
        state.giv_ord_text = ask.input();
        state.giv_ord_words = ask.words();
        finder.set_settings(dialog.Settings());
        Search(port, finder, [&] {
          finder.FindAnagramsWith(*app.work().dictionary(), app.work().alphabet(),
                                  ToCp1252(ask.input()), ToCp1252(ask.words()));
        });
        ShowResult(port, finder);
        break;
      }
      case AnaDialog::kWithVerbs: {
        const auto text = AskAnagramText(port, QStringLiteral("ANAGRAMM mit Verben"));
        if (!text) break;
        finder.set_settings(dialog.Settings());
        Search(port, finder, [&] {
          finder.FindAnagramsWithVerbs(*app.work().dictionary(), app.work().alphabet(),
                                       ToCp1252(*text), VerbListFile(app));
        });
        ShowResult(port, finder);
        break;
      }
      case AnaDialog::kWithList: {
        Ana4 ask(port, state.ana4_record);
        const bool ok = port.Exec(ask) == QDialog::Accepted;
        port.prompter().Show(ask.input().toStdString(), ask.file().toStdString());
        if (!ok) break;
        finder.set_settings(dialog.Settings());
        Search(port, finder, [&] {
          finder.FindAnagramsWithListFile(*app.work().dictionary(), app.work().alphabet(),
                                          ToCp1252(ask.input()), ask.file().toStdString());
        });
        ShowResult(port, finder);
        break;
      }
      default:
        return;
    }
    dialog.done(QDialog::Accepted);
  };
  QObject::connect(&dialog, &AnaDialog::searchClicked, &dialog, search);
  port.Exec(dialog);
}

}  // namespace kq
