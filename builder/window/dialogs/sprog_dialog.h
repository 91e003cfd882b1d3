// SprogDialog, "Sprache wechseln ": ten language buttons; a press switches the language and
// closes the dialog as OK does.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "builder/shell/app_state.h"
#include "builder/window/dialogs/dialog_port.h"

namespace kq {

class SprogDialog : public QDialog {
  Q_OBJECT

 public:
  struct LanguageButton {
    int id;
    const char* label;  // UTF-8, without the accelerator mark
    int language;       // the number passed to SetLanguage
  };
  // Top to bottom.
  static const std::array<LanguageButton, 10> kButtons;

  // set_language is called with the button's number before the dialog closes.
  SprogDialog(QWidget* parent, std::function<void(int)> set_language);

 private:
  std::function<void(int)> set_language_;
};

// The command "Sprache &ändern": a button switches the language through the shell.
void RunSprogDialog(DialogPort& port, AppState& app);

}  // namespace kq
