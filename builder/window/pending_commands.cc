// The frame's handlers of the commands whose work is a dialog of builder/window/dialogs: the
// dictionary menu, the language, the anagram search, the parameters, forced words and the
// walk editor.
#include <QPainter>

#include "builder/window/command_ids.h"
#include "builder/window/dialogs/ana_dialog.h"
#include "builder/window/dialogs/dictionary_commands.h"
#include "builder/window/dialogs/mani_dia.h"
#include "builder/window/dialogs/op_dia.h"
#include "builder/window/dialogs/sprog_dialog.h"
#include "builder/window/dialogs/tvang_dialog.h"
#include "builder/window/dialogs/walk_editor_view.h"
#include "builder/window/kp_app.h"
#include "builder/window/sdi_dec_frame.h"
#include "platform/program_start.h"

namespace kq {

DialogEnv TSDIDecFrame::MakeDialogEnv() {
  DialogEnv env = DefaultDialogEnv(this, app_.prompter());
  env.open_text_file = [this](const std::string& path) {
    if (!OpenWithDesktop(path)) ShowTextFileWindow(this, Q(path));
  };
  env.show_status = [this](std::string_view text) { ShowStatusText(Q(text)); };
  // "bygtmp.dic", "anagram.txt" and "verbs.txt" are named in the folder the program started in.
  env.current_folder = app_.state().config().start_folder();
  return env;
}

bool TSDIDecFrame::walk_editor_active() const {
  return !walk_editor_.isNull() && walk_editor_->active();
}

void TSDIDecFrame::DictionaryLoadCommand() {
  DialogEnv env = MakeDialogEnv();
  LoadNewVocabularyCommand(env, app_.state());
}
void TSDIDecFrame::DictionaryAddCommand() {
  DialogEnv env = MakeDialogEnv();
  AddVocabularyCommand(env, app_.state());
}
void TSDIDecFrame::DictionarySubCommand() {
  DialogEnv env = MakeDialogEnv();
  SubtractVocabularyCommand(env, app_.state());
}
void TSDIDecFrame::DictionaryJoinCommand() {
  DialogEnv env = MakeDialogEnv();
  JoinVocabularyCommand(env, app_.state());
}
void TSDIDecFrame::DictionarySaveCommand() {
  DialogEnv env = MakeDialogEnv();
  SaveVocabularyCommand(env, app_.state());
}
void TSDIDecFrame::DictionaryEditCommand() {
  DialogEnv env = MakeDialogEnv();
  RunManiDia(env, app_.state());
}
void TSDIDecFrame::DictionaryInfoCommand() {
  DialogEnv env = MakeDialogEnv();
  ShowStatisticsCommand(env, app_.state());
}
void TSDIDecFrame::DictionaryGrepCommand() {
  DialogEnv env = MakeDialogEnv();
  GrepCommand(env, app_.state(), *dialogs_);
}
void TSDIDecFrame::LanguageCommand() {
  DialogEnv env = MakeDialogEnv();
  RunSprogDialog(env, app_.state());
}
void TSDIDecFrame::AnagramCommand() {
  DialogEnv env = MakeDialogEnv();
  RunAnagramDialog(env, app_.state(), *dialogs_);
}
void TSDIDecFrame::ParameterDialogCommand() {
  DialogEnv env = MakeDialogEnv();
  ChangeParametersCommand(env, app_.state());
}
void TSDIDecFrame::ParameterLoadCommand() {
  DialogEnv env = MakeDialogEnv();
  LoadParametersCommand(env, app_.state());
}
void TSDIDecFrame::ParameterSaveCommand() {
  DialogEnv env = MakeDialogEnv();
  SaveParametersCommand(env, app_.state());
}

void TSDIDecFrame::ForcedWordsCommand() {
  DialogEnv env = MakeDialogEnv();
  kq::ForcedWordsCommand(env, app_.state(), *dialogs_,
                         [this](const std::function<void(RunContext&)>& body) {
                           StartRun(body);
                           return true;
                         });
}

void TSDIDecFrame::WalkEditCommand() {
  if (walk_editor_active()) return;
  delete walk_editor_.data();
  TKpWindow* grid = grid_;
  walk_editor_ = new WalkEditorSession(
      grid, grid->viewport(), grid->model(), app_.state().work().walk(), app_.prompter(),
      [grid] {
        return WalkEditorSession::Geometry{TKpWindow::kMargin, grid->cell_size(),
                                           grid->scroll_offset()};
      },
      [this](std::string_view text) { ShowStatusText(Q(text)); });
  WalkEditorSession* session = walk_editor_;
  grid->paint_overlay = [session](QPainter& painter) { session->Paint(painter); };
  connect(session, &WalkEditorSession::finished, this, [this, grid] {
    grid->paint_overlay = nullptr;
    walk_editor_->deleteLater();
    walk_editor_ = nullptr;
  });
  if (!session->Start()) {
    grid->paint_overlay = nullptr;
    delete walk_editor_.data();
  }
}

}  // namespace kq
