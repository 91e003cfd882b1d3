// The size dialog.
#include "builder/window/dialogs/size_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kq {

SizeDialog::SizeDialog(QWidget* parent, const SizeText& current) : QDialog(parent) {
  // The title is set as given, with its surrounding spaces.
  setWindowTitle(QString::fromUtf8(" Größe Box "));
  auto* form = new QFormLayout(this);
  height_ = new QLineEdit(QString::fromStdString(current.height), this);
  width_ = new QLineEdit(QString::fromStdString(current.width), this);
  // Each field takes at most nine characters.
  height_->setMaxLength(9);
  width_->setMaxLength(9);
  // The object names make the two fields findable by name, height before width.
  height_->setObjectName("field107");
  width_->setObjectName("field108");
  form->addRow(QString::fromUtf8("Höhe:"), height_);
  form->addRow(QString::fromUtf8("Breite:"), width_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// Result gives back the texts as typed, unchecked and height first; it works whether or not the
// dialog was accepted, and the caller decides what to do with it.
SizeText SizeDialog::Result() const {
  return {height_->text().toStdString(), width_->text().toStdString()};
}

}  // namespace kq
