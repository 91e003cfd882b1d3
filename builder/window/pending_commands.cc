// The frame's handlers of the commands whose work is a dialog of builder/window/dialogs: the
// dictionary menu, the language, the anagram search, the parameters, forced words and the
// walk editor.
#include <QPainter>

#include "builder/shell/dictionary_commands.h"
#include "builder/shell/parameter_commands.h"
#include "builder/window/command_ids.h"
#include "builder/window/dialogs/ana_dialog.h"
#include "builder/window/dialogs/mani_dia.h"
#include "builder/window/dialogs/op_dia.h"
#include "builder/window/dialogs/sprog_dialog.h"
#include "builder/window/dialogs/tvang_dialog.h"
#include "builder/window/dialogs/walk_editor_view.h"
#include "builder/window/kp_app.h"
#include "builder/window/sdi_dec_frame.h"

namespace kq {

WindowPort TSDIDecFrame::MakePort() {
  return WindowPort(this, app_.prompter(), app_.beeper(), statusBar());
}

bool TSDIDecFrame::walk_editor_active() const {
  return !walk_editor_.isNull() && walk_editor_->active();
}

void TSDIDecFrame::DictionaryLoadCommand() {
  WindowPort port = MakePort();
  LoadNewVocabularyCommand(port, app_.state());
}
void TSDIDecFrame::DictionaryAddCommand() {
  WindowPort port = MakePort();
  AddVocabularyCommand(port, app_.state());
}
void TSDIDecFrame::DictionarySubCommand() {
  WindowPort port = MakePort();
  SubtractVocabularyCommand(port, app_.state());
}
void TSDIDecFrame::DictionaryJoinCommand() {
  WindowPort port = MakePort();
  JoinVocabularyCommand(port, app_.state());
}
void TSDIDecFrame::DictionarySaveCommand() {
  WindowPort port = MakePort();
  SaveVocabularyCommand(port, app_.state());
}
void TSDIDecFrame::DictionaryEditCommand() {
  WindowPort port = MakePort();
  RunManiDia(port, app_.state());
}
void TSDIDecFrame::DictionaryInfoCommand() {
  WindowPort port = MakePort();
  ShowStatisticsCommand(port, app_.state());
}
void TSDIDecFrame::DictionaryGrepCommand() {
  WindowPort port = MakePort();
  GrepCommand(port, app_.state(), dialogs_->grep_pattern);
}
void TSDIDecFrame::LanguageCommand() {
  WindowPort port = MakePort();
  RunSprogDialog(port, app_.state());
}
void TSDIDecFrame::AnagramCommand() {
  WindowPort port = MakePort();
  RunAnagramDialog(port, app_.state(), *dialogs_);
}
void TSDIDecFrame::ParameterDialogCommand() {
  WindowPort port = MakePort();
  RunParameterDialog(port, app_.state());
}
void TSDIDecFrame::ParameterLoadCommand() {
  WindowPort port = MakePort();
  LoadParametersCommand(port, app_.state());
}
void TSDIDecFrame::ParameterSaveCommand() {
  WindowPort port = MakePort();
  SaveParametersCommand(port, app_.state());
}

void TSDIDecFrame::ForcedWordsCommand() {
  WindowPort port = MakePort();
  RunForcedWordsDialog(port, app_.state(), *dialogs_,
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
