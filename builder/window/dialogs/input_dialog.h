// The one-line input dialog: a title, a prompt, a text field with a length limit, OK and
// Abbrechen.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

#include "builder/shell/port.h"

class QLabel;
class QLineEdit;

namespace kq {

class DialogPort;

class InputDialog : public QDialog {
  Q_OBJECT

 public:
  // max_chars: the most characters the field takes (the buffer size less its terminator;
  // 0: no limit).
  InputDialog(QWidget* parent, const QString& title, const QString& prompt, const QString& text,
              int max_chars);

  QString text() const;
  void setText(const QString& text);
  QLineEdit* field() const { return field_; }

 private:
  QLabel* prompt_;
  QLineEdit* field_;
};

// A port's one-line question as an InputDialog run through port.Exec, over the dialog that is
// open modally (as a question of a dialog's button is) or else over the port's parent; the
// text given on OK (UTF-8), nullopt when cancelled. Thread: the GUI thread.
std::optional<std::string> AskInInputDialog(DialogPort& port, const TextQuestion& question);

}  // namespace kq
