// TSDIDecFrame: the main frame with the grid window, the status bar, both menu bars and the
// command table.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "builder/window/dialogs/dialog_support.h"
#include "builder/window/drawer_link.h"
#include "builder/window/kp_window.h"
#include "builder/window/run_control.h"
#include "builder/window/window_port.h"

class QAction;
class QMenu;

namespace kq {
class WalkEditorSession;
}

namespace kq {

class TKpApp;

class TSDIDecFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit TSDIDecFrame(TKpApp& app);
  ~TSDIDecFrame() override;

  TKpWindow* grid() { return grid_; }
  RunController& runs() { return *runs_; }
  DrawerLink& drawer_link() { return *link_; }
  // The action of a command id in the menu bar shown now (nullptr when it has none).
  QAction* action(int id) const;
  // The popups of the menu bar shown now, in order.
  std::vector<QMenu*> popups() const;
  bool simple_menu_shown() const { return simple_shown_; }

  // Carries out one command: the grid window's table first, then the application's. While
  // help mode is on or F1 is held it opens the help instead; while a run works it refuses.
  void Command(int id);
  // Shows text in the status bar's text area at once.
  void ShowStatusText(const QString& text);
  QString StatusText() const;

  // Puts the menu resource in place: the simple menu (true) or the advanced one.
  void SetMenu(bool simple);
  // Rebuilds the recent-files entries of the menu from the settings file.
  void RefreshRecentFiles();
  // Loads a template on the GUI thread (the bundled ones name their files relative to their
  // own folder, so the load runs from there); true when it loaded.
  bool LoadTemplate(const std::string& name);

  // The first-crossword wizard and what follows its choice.
  void RunWizard();
  // HandOverBatch(n) on the worker.
  void StartHandOverBatch(int n);

  // The one-line input of "&Speicherplatz" (replaced by tests); nullopt when cancelled.
  std::function<std::optional<QString>(const QString& current)> ask_output_folder;

  // The number input of "Mindest&bewertung..." (replaced by tests): the new score floor, or
  // nullopt when cancelled.
  std::function<std::optional<int>(int current)> ask_min_score;

  // A file dropped on the frame: the template's file name, on top of the recent files.
  void DropFile(const QString& path);

  // Help: opening the help file (through the desktop's viewer).
  void OpenHelp();

  // The port of the commands and dialogs over this frame: its message boxes, file dialogs,
  // text editor, worker, status bar, cursor and beeper.
  WindowPort MakePort();
  DialogsState& dialogs() { return *dialogs_; }
  // Whether the walk editor runs on the grid window (then only its keys and drags act).
  bool walk_editor_active() const;
  // The handlers of the commands whose work is a dialog of builder/window/dialogs.
  void DictionaryLoadCommand();
  void DictionaryAddCommand();
  void DictionarySubCommand();
  void DictionaryJoinCommand();
  void DictionarySaveCommand();
  void DictionaryEditCommand();
  void DictionaryInfoCommand();
  void DictionaryGrepCommand();
  void LanguageCommand();
  void AnagramCommand();
  void WalkEditCommand();
  void ParameterDialogCommand();
  void ParameterLoadCommand();
  void ParameterSaveCommand();
  void ForcedWordsCommand();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool AppCommand(int id);
  void OpenTemplate();
  void SetOutputFolder();
  void AboutBox();
  void StartRun(std::function<void(RunContext&)> job);

  TKpApp& app_;
  TKpWindow* grid_;
  std::unique_ptr<SharedMemory> mapping_;
  std::unique_ptr<RunController> runs_;
  std::unique_ptr<DrawerLink> link_;
  std::map<int, QAction*> actions_;
  std::vector<QAction*> recent_actions_;
  std::unique_ptr<DialogsState> dialogs_;
  // The walk editor, a child of the grid window while it runs; guarded, as the grid window's
  // end destroys it while events still ask whether it runs.
  QPointer<WalkEditorSession> walk_editor_;
  bool simple_shown_ = true;
};

}  // namespace kq
