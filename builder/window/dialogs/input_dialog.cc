// The one-line input dialog.
#include "builder/window/dialogs/input_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "builder/window/dialogs/dialog_port.h"

namespace kq {

// The constructor lays the dialog out top to bottom as prompt, field, buttons; the proposed text
// goes in after the length limit is set.
InputDialog::InputDialog(QWidget* parent, const QString& title, const QString& prompt,
                         const QString& text, int max_chars)
    : QDialog(parent) {
  setObjectName("inputDialog");
  setWindowTitle(title);
  prompt_ = new QLabel(prompt, this);
  prompt_->setObjectName("prompt");
  prompt_->setWordWrap(true);
  prompt_->setTextFormat(Qt::PlainText);
  field_ = new QLineEdit(this);
  field_->setObjectName("field");
  // Zero or a negative count leaves QLineEdit's own default limit in place.
  if (max_chars > 0) field_->setMaxLength(max_chars);
  field_->setText(text);
  // The proposed text starts selected, so the first keystroke replaces it.
  field_->selectAll();
  // The field is at least forty average characters wide, whatever the length limit is.
  field_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  // The object names "id_1" and "id_2" are how OK and Abbrechen are found by name.
  ok->setObjectName("id_1");
  ok->setDefault(true);
  QPushButton* cancel =
      buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("id_2");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(field_);
  layout->addWidget(buttons);
}

QString InputDialog::text() const {
  return field_->text();
}
void InputDialog::setText(const QString& text) {
  field_->setText(text);
}

std::optional<std::string> AskInInputDialog(DialogPort& port, const TextQuestion& question) {
  // A question asked from a button of an open modal dialog stacks over that dialog; with none
  // open, it goes over the port's parent.
  QWidget* over = QApplication::activeModalWidget();
  InputDialog ask(over != nullptr ? over : port.parent(), QString::fromStdString(question.caption),
                  QString::fromStdString(question.label), QString::fromStdString(question.proposed),
                  question.max_chars);
  // Any result but Accepted, including closing through the title bar, gives nullopt.
  if (port.Exec(ask) != QDialog::Accepted) return std::nullopt;
  return ask.text().toStdString();
}

}  // namespace kq
