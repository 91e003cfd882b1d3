// SprogDialog: the language buttons.
#include "builder/window/dialogs/sprog_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "builder/shell/language_command.h"
#include "builder/window/dialogs/dialog_support.h"

namespace kq {

// Each entry holds an id, a label and a language number, top to bottom; the language numbers do
// not follow the ids.
const std::array<SprogDialog::LanguageButton, 10> SprogDialog::kButtons = {{
    {106, "Italienisch", 8},
    {102, "Deutsch", 2},
    {103, "Spanisch", 9},
    {104, "Französisch", 6},
    {105, "Holländisch", 7},
    {101, "Norwegisch", 4},
    {14, "Swedisch", 3},
    {11, "Dänisch", 0},
    {12, "Isländisch", 5},
    {13, "Englisch", 10},
}};

namespace {

// Accelerators for the ten buttons: the first letter not taken yet.
QString WithAccelerator(const QString& label, QString& taken) {
  // The label is scanned for its first letter not yet taken, compared lower-case. For example,
  // with "oa" taken, "Swedisch" becomes "S&wedisch" because s already belongs to Spanisch, and
  // "Dänisch" becomes "D&änisch", since ä counts as a letter.
  for (qsizetype i = 0; i < label.size(); ++i) {
    const QChar c = label[i].toLower();
    if (c.isLetter() && !taken.contains(c)) {
      taken += c;
      return label.left(i) + QLatin1Char('&') + label.mid(i);
    }
  }
  // A label with no free letter gets no accelerator.
  return label;
}

}  // namespace

SprogDialog::SprogDialog(QWidget* parent, std::function<void(int)> set_language)
    : QDialog(parent), set_language_(std::move(set_language)) {
  setObjectName("SprogDialog");
  setWindowTitle(QStringLiteral("Sprache wechseln "));
  auto* layout = new QVBoxLayout(this);
  QString taken = QStringLiteral("oa");  // kept for OK and Abbrechen
  for (const LanguageButton& lb : kButtons) {
    auto* b = new QPushButton(WithAccelerator(QString::fromUtf8(lb.label), taken), this);
    SetControlId(b, lb.id);
    // The language number is also stored on the button as a property named "language".
    b->setProperty("language", lb.language);
    // Language buttons are not auto-default, so Enter goes to OK.
    b->setAutoDefault(false);
    const int n = lb.language;
    // n is captured by value for each button. The callback runs first, if one was given, and then
    // accept closes the dialog as OK does.
    connect(b, &QPushButton::clicked, this, [this, n] {
      if (set_language_) set_language_(n);
      accept();
    });
    layout->addWidget(b);
  }
  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  SetControlId(ok, 1);
  ok->setDefault(true);
  QPushButton* cancel = box->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
  SetControlId(cancel, 2);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addSpacing(6);
  layout->addWidget(box);
}

void RunSprogDialog(DialogPort& port, AppState& app) {
  // Switching happens inside the callback, so Exec's result is not needed.
  SprogDialog dialog(port.parent(), [&](int n) { SwitchLanguage(port, app, n); });
  port.Exec(dialog);
}

}  // namespace kq
