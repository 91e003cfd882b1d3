// TSDIDecFrame: the main frame with the grid window, the status bar, both menu bars and the
// table from command ids to the shell's commands.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "builder/shell/commands.h"
#include "builder/shell/drawer_link.h"
#include "builder/shell/grid_editor.h"
#include "builder/window/dialogs/dialog_support.h"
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

// Threads: the GUI thread.
class TSDIDecFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit TSDIDecFrame(TKpApp& app);
  ~TSDIDecFrame() override;

  TKpWindow* grid() { return grid_; }
  RunController& runs() { return *runs_; }
  BuilderCommands& commands() { return *commands_; }
  // The action of a command id in the menu bar shown now (nullptr when it has none).
  QAction* action(int id) const;
  // The popups of the menu bar shown now, in order.
  std::vector<QMenu*> popups() const;
  bool simple_menu_shown() const { return simple_shown_; }

  // Carries out one command through the table. While help mode is on or F1 is held it opens
  // the help instead; while a run or the walk editor works it beeps (quitting excepted).
  void Command(int id);
  // Shows text in the status bar's text area at once.
  void ShowStatusText(const QString& text);
  QString StatusText() const;

  // Puts the menu resource in place: the simple menu (true) or the advanced one.
  void SetMenu(bool simple);
  // Rebuilds the recent-files entries of the menu from the settings file.
  void RefreshRecentFiles();
  // Loads a template and shows what it loaded; true when it loaded.
  bool LoadTemplate(const std::string& name);
  // A model named on the command line.
  void OpenModelFile(const std::string& path);

  // The first-crossword wizard and what follows its choice.
  void RunWizard();

  // A file dropped on the frame: the template's file name, on top of the recent files.
  void DropFile(const QString& path);

  // Help: opening the help file (through the desktop's viewer).
  void OpenHelp();

  // Whether the walk editor runs on the grid window (then only its keys and drags act).
  bool walk_editor_active() const;
  // "Weg &Korrigieren": the walk editor on the grid window.
  void WalkEditCommand();
  // The port of the commands and dialogs over this frame: its message boxes, file dialogs,
  // text editor, worker, status bar, cursor, beeper and runs.
  WindowPort& port() { return *port_; }
  DialogsState& dialogs() { return *dialogs_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildCommandTable();
  void OpenTemplate();
  void SaveModel();
  void AskZoom();
  void CleanUp();
  void AboutBox();
  // The grid as it stands after a command changed it.
  void GridChanged();

  TKpApp& app_;
  std::unique_ptr<WindowPort> port_;
  std::unique_ptr<GridEditor> editor_;
  TKpWindow* grid_;
  std::unique_ptr<SharedMemory> mapping_;
  std::unique_ptr<RunController> runs_;
  std::unique_ptr<DrawerLink> link_;
  std::unique_ptr<BuilderCommands> commands_;
  std::map<int, std::function<void()>> table_;
  std::map<int, QAction*> actions_;
  std::vector<QAction*> recent_actions_;
  std::unique_ptr<DialogsState> dialogs_;
  // The walk editor, a child of the grid window while it runs; guarded, as the grid window's
  // end destroys it while events still ask whether it runs.
  QPointer<WalkEditorSession> walk_editor_;
  bool simple_shown_ = true;
};

}  // namespace kq
