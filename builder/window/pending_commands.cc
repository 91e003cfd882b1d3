// The commands whose dialogs are not built yet: each says so plainly. One function per
// command id, to be replaced by the dialog's own handler.
#include "builder/window/command_ids.h"
#include "builder/window/kp_app.h"
#include "builder/window/menus.h"
#include "builder/window/sdi_dec_frame.h"

namespace kq {

void TSDIDecFrame::NotReady(int id) {
  // The caption is the menu item's text without its accelerator mark.
  std::string caption;
  for (const auto& popup : AdvancedMenu()) {
    for (const auto& item : popup.items) {
      if (item.id == id) caption = std::string(item.text);
    }
  }
  std::erase(caption, '&');
  app_.prompter().Show("Dieser Befehl ist noch nicht fertig.", caption, MsgIcon::kInformation);
}

// --- not ready yet: replace each body with the dialog's handler ---
void TSDIDecFrame::DictionaryLoadCommand() { NotReady(cmd::kDictLoad); }
void TSDIDecFrame::DictionaryAddCommand() { NotReady(cmd::kDictAdd); }
void TSDIDecFrame::DictionarySubCommand() { NotReady(cmd::kDictSub); }
void TSDIDecFrame::DictionaryJoinCommand() { NotReady(cmd::kDictJoin); }
void TSDIDecFrame::DictionarySaveCommand() { NotReady(cmd::kDictSave); }
void TSDIDecFrame::DictionaryEditCommand() { NotReady(cmd::kDictEdit); }
void TSDIDecFrame::DictionaryInfoCommand() { NotReady(cmd::kDictInfo); }
void TSDIDecFrame::DictionaryGrepCommand() { NotReady(cmd::kDictGrep); }
void TSDIDecFrame::LanguageCommand() { NotReady(cmd::kLanguage); }
void TSDIDecFrame::AnagramCommand() { NotReady(cmd::kAnagram); }
void TSDIDecFrame::WalkEditCommand() { NotReady(cmd::kWalkEdit); }
void TSDIDecFrame::ParameterDialogCommand() { NotReady(cmd::kParamDialog); }
void TSDIDecFrame::ParameterLoadCommand() { NotReady(cmd::kParamLoad); }
void TSDIDecFrame::ParameterSaveCommand() { NotReady(cmd::kParamSave); }
void TSDIDecFrame::ForcedWordsCommand() { NotReady(cmd::kForcedWords); }

}  // namespace kq
