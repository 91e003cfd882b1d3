// TTvangDialog and the forced-word command.
#include "builder/window/dialogs/tvang_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "builder/generator/filler.h"

namespace kq {

namespace {

// The number at the start of a text, as atoi reads it.
int LeadingInt(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > INT32_MAX) break;
  }
  if (v > INT32_MAX) v = INT32_MAX;
  return static_cast<int>(negative ? -v : v);
}

}  // namespace

TTvangDialog::TTvangDialog(DialogEnv& env, ForcedWordSettings& settings,
                           FileDialogRecord& browse_record)
    : QDialog(env.parent), env_(env), settings_(settings), browse_record_(browse_record) {
  setObjectName("TTvangDialog");
  setWindowTitle(QStringLiteral("Make (basic) crossword with defined words"));

  auto* words_label = new QLabel(QStringLiteral("&These words have to be in the crossword:"), this);
  words_ = new QPlainTextEdit(this);
  SetControlId(words_, kWords);
  words_->setTabChangesFocus(true);
  words_label->setBuddy(words_);
  // The edit holds at most 1999 characters.
  connect(words_, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = words_->toPlainText();
    if (t.size() > kWordsChars) {
      QSignalBlocker block(words_);
      words_->setPlainText(t.left(kWordsChars));
      words_->moveCursor(QTextCursor::End);
    }
  });
  auto* or_label = new QLabel(QStringLiteral("OR:"), this);
  use_file_ = new QCheckBox(QStringLiteral("&Use at least"), this);
  SetControlId(use_file_, kUseFile);
  count_ = new QLineEdit(this);
  SetControlId(count_, kCount);
  count_->setMaxLength(kCountChars);
  count_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  auto* count_label = new QLabel(QStringLiteral("words i the file:"), this);
  file_ = new QLineEdit(this);
  SetControlId(file_, kWordFile);
  file_->setMaxLength(kFileChars);
  file_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  auto* browse = new QPushButton(QStringLiteral("&Browse.."), this);
  SetControlId(browse, kBrowse);
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, [this] {
    if (const auto path = env_.ask_file(browse_record_, FileDialogMode::kOpen))
      file_->setText(QString::fromStdString(*path).left(kFileChars));
  });

  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  SetControlId(ok, 1);
  ok->setDefault(true);
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  SetControlId(cancel, 2);
  QPushButton* help = box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  SetControlId(help, kHelp);
  help->setAutoDefault(false);
  connect(box, &QDialogButtonBox::accepted, this, &TTvangDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    env_.prompter->Show("Denne hjælpefunktion er endnu ikke implementeret",
                        "Endnu ikke implementeret");
  });

  auto* file_row = new QHBoxLayout;
  file_row->addWidget(use_file_);
  file_row->addWidget(count_);
  file_row->addWidget(count_label);
  file_row->addStretch();
  auto* path_row = new QHBoxLayout;
  path_row->addWidget(file_, 1);
  path_row->addWidget(browse);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(words_label);
  layout->addWidget(words_, 1);
  layout->addWidget(or_label);
  layout->addLayout(file_row);
  layout->addLayout(path_row);
  layout->addWidget(box);

  // Opening: the typed words of "tvang.txt" and the settings.
  QString text = QStringOfCp1252(ForcedWordsEditText(settings_));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  words_->setPlainText(text.left(kWordsChars));
  use_file_->setChecked(settings_.use_word_file);
  count_->setText(QString::number(settings_.draw_count));
  file_->setText(QString::fromStdString(settings_.word_file).left(kFileChars));
}

void TTvangDialog::accept() {
  ForcedWordSettings chosen = settings_;
  chosen.use_word_file = use_file_->isChecked();
  chosen.draw_count = LeadingInt(count_->text());
  chosen.word_file = file_->text().toStdString();
  // The edit's lines end in CR LF, as the file keeps them.
  QString typed = words_->toPlainText();
  typed.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  StoreForcedWordsDialog(Cp1252Of(typed), chosen, settings_, *env_.prompter);
  QDialog::accept();
}

void ForcedWordsCommand(DialogEnv& env, AppState& app, DialogsState& state,
                        const ForcedRunHook& run_hook) {
  // The walk search needs a walk before the dialog is worth showing (each attempt builds its
  // own around the placed words, but the run is refused without one, as every run is).
  if (app.work().strategy() == FillStrategy::kWalk && app.work().walk().empty()) {
    env.prompter->Show(
        "Sie müssen einen passenden Weg\n Durch das Rätsel holen oder schaffen\nBevor Sie "
        "autogenerieren können",
        "Noch einmal");
    return;
  }
  app.work().forced_words().Clear();
  ForcedWordSettings& settings = app.config().forced_word_settings();
  TTvangDialog dialog(env, settings, state.word_file_record);
  if (env.exec(dialog) != QDialog::Accepted) return;
  if (!run_hook) return;
  Tvang& list = app.work().forced_words();
  run_hook([s = &settings, l = &list](RunContext& ctx) { RunForcedWords(ctx, *s, *l); });
}

}  // namespace kq
