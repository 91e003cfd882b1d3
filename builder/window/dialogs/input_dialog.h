// The one-line input dialog: a title, a prompt, a text field with a length limit, OK and
// Abbrechen.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace kq {

class InputDialog : public QDialog {
  Q_OBJECT

 public:
  // max_chars: the most characters the field takes (the buffer size less its terminator).
  InputDialog(QWidget* parent, const QString& title, const QString& prompt, const QString& text,
              int max_chars);

  QString text() const;
  void setText(const QString& text);
  QLineEdit* field() const { return field_; }

 private:
  QLabel* prompt_;
  QLineEdit* field_;
};

}  // namespace kq
