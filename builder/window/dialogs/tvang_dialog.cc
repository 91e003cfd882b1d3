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

#include "builder/window/dialogs/dialog_support.h"

namespace kq {

TTvangDialog::TTvangDialog(DialogPort& port, ForcedWordSettings& settings,
                           FileDialogRecord& browse_record)
    : QDialog(port.parent()), port_(port), settings_(settings), browse_record_(browse_record) {
  setObjectName("TTvangDialog");
  setWindowTitle(QStringLiteral("Make (basic) crossword with defined words"));

  auto* words_label = new QLabel(QStringLiteral("&These words have to be in the crossword:"), this);
  words_ = new QPlainTextEdit(this);
  SetControlId(words_, kWords);
  // Tab moves focus out of the word box instead of inserting a tab character.
  words_->setTabChangesFocus(true);
  words_label->setBuddy(words_);
  // The edit holds at most 1999 characters.
  connect(words_, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = words_->toPlainText();
    // For example, pasting 2100 characters keeps the first 1999.
    if (t.size() > kWordsChars) {
      // The blocker stops setPlainText from firing this handler again.
      QSignalBlocker block(words_);
      words_->setPlainText(t.left(kWordsChars));
      // setPlainText puts the cursor back at the start, so it is moved to the end of the kept
      // text.
      words_->moveCursor(QTextCursor::End);
    }
  });
  auto* or_label = new QLabel(QStringLiteral("OR:"), this);
  use_file_ = new QCheckBox(QStringLiteral("&Use at least"), this);
  SetControlId(use_file_, kUseFile);
  count_ = new QLineEdit(this);
  SetControlId(count_, kCount);
  count_->setMaxLength(kCountChars);
  // The width fits seven digits, while the field itself accepts up to 19 characters.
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
    // A cancelled file chooser yields nothing and leaves the field unchanged; a chosen path is cut
    // to 511 characters.
    if (const auto path = port_.AskFile(browse_record_, FileDialogMode::kOpen))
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
  // Help is not auto-default, so Enter still reaches OK.
  help->setAutoDefault(false);
  // accepted goes to the overriding accept, which hands the form to the shell before closing.
  connect(box, &QDialogButtonBox::accepted, this, &TTvangDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    // Help shows only a fixed message through the port's prompter.
    port_.prompter().Show("Denne hjælpefunktion er endnu ikke implementeret",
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
  const ForcedWordsForm form = OpenForcedWordsForm(settings_);
  // The words and file texts are cut to the field limits here; for the count, QLineEdit cuts any
  // longer text to its own maximum length.
  words_->setPlainText(QString::fromStdString(form.words).left(kWordsChars));
  use_file_->setChecked(form.use_word_file);
  count_->setText(QString::fromStdString(form.count));
  file_->setText(QString::fromStdString(form.word_file).left(kFileChars));
}

void TTvangDialog::accept() {
  ForcedWordsForm form;
  // The form is filled from the fields as they stand; the shell does the writing and keeps or
  // replaces the settings, and the dialog closes with OK either way.
  form.words = words_->toPlainText().toStdString();
  form.use_word_file = use_file_->isChecked();
  form.count = count_->text().toStdString();
  form.word_file = file_->text().toStdString();
  AcceptForcedWordsForm(port_, form, settings_);
  QDialog::accept();
}

void RunForcedWordsDialog(DialogPort& port, AppState& app, DialogsState& state,
                          const ForcedRunHook& run_hook) {
  // The command gets a callback that answers true only when the dialog is accepted; run_hook is
  // passed through unchanged.
  ForcedWordsCommand(
      port, app,
      [&](ForcedWordSettings& settings) {
        // The browse record lives in DialogsState, so it persists from one opening of the dialog
        // to the next.
        TTvangDialog dialog(port, settings, state.word_file_record);
        return port.Exec(dialog) == QDialog::Accepted;
      },
      run_hook);
}

}  // namespace kq
