// The size dialog (" Größe Box "): the grid's height and width as typed.
#pragma once

#include <QDialog>

#include "builder/shell/port.h"

class QLineEdit;

namespace kq {

class SizeDialog : public QDialog {
  Q_OBJECT

 public:
  // Fields of nine characters, height first ("field107", "field108").
  SizeDialog(QWidget* parent, const SizeText& current);
  SizeText Result() const;

 private:
  QLineEdit* height_;
  QLineEdit* width_;
};

}  // namespace kq
