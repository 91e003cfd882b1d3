// Rivizari: the suite's drawing program, the finishing table. Its main window (found by the
// builder by the class and title of the link's protocol) receives the builder's raw crosswords;
// each opens as a puzzle with clues proposed and laid out, to be edited (clues, solution word,
// with undo and redo), saved and opened as ipuz, exported as PDF or SVG and printed.
// Threads: the GUI thread only; the link's messages are served there too.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "builder/shell/drawer_protocol.h"
#include "drawer/finishing.h"
#include "drawer/puzzle_document.h"
#include "platform/prompter.h"
#include "platform/window_messages.h"

class QAction;
class QActionGroup;
class QListWidget;
class QUndoGroup;

namespace kq {

class CluePanel;
class PuzzleView;

class Rivizari : public QMainWindow {
  Q_OBJECT

 public:
  // The class and title by which the builder finds this window.
  static constexpr const char* kClass = drawer::kWindowClass;
  static constexpr const char* kTitle = drawer::kWindowTitle;

  // How the window asks and warns: a message box by default; tests answer instead.
  using Asker = std::function<MsgAnswer(const QString& text, const QString& caption, MsgIcon icon,
                                        MsgButtons buttons)>;

  // log_path: when not empty, every received message is appended there as a line. places: where
  // the clue data and the person's clue file are.
  explicit Rivizari(QString log_path, clues::ClueLibraryPlaces places = DefaultClueLibraryPlaces());
  ~Rivizari() override;

  // The answer to one message (the registered name and its two parameters).
  int64_t Handle(const WindowMessage& m);
  // Opens a raw crossword (finished on the way) or an ipuz file as a new puzzle and shows it;
  // false (said in the status bar) when the file is neither.
  bool AddPuzzle(const QString& path);

  const std::vector<std::unique_ptr<PuzzleDocument>>& puzzles() const { return documents_; }
  int current() const { return current_; }
  PuzzleDocument* document() const;
  PuzzleView* view() const { return view_; }
  CluePanel* panel() const { return panel_; }
  void set_asker(Asker asker) { asker_ = std::move(asker); }
  // The language (the builder's number) in which raw crosswords are finished from now on;
  // German until changed ("Sprache neuer Rätsel").
  int language() const { return language_; }
  void set_language(int language);

  // The editing steps behind the panel, each one undoable step on the shown puzzle.
  void TypeClue(const QString& text);
  void TakeProposal(int index);
  void EnterSolutionWord(const QString& word);

  // Output of the shown puzzle (puzzle and solution page; for SVG two files); false with a
  // message when there is none or the write failed.
  bool SaveIpuzAs(const QString& path);
  bool SavePdf(const QString& path);
  bool SaveSvg(const QString& path);
  // Closes the shown puzzle, asking first when it was changed; false when the person cancels.
  bool CloseCurrent();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void Show(int index);
  void Refresh();
  void UpdateTitle();
  // Asks whether to save a changed puzzle; false when the person cancels (or the save failed).
  bool MayClose(PuzzleDocument& doc);
  bool Save(PuzzleDocument& doc, bool ask_for_name);
  bool Write(PuzzleDocument& doc, const QString& path);
  void Open();
  void Export();
  void Print();
  void Warn(const QString& text, const QString& caption);
  void Log(const QString& line);
  std::vector<clues::ClueProposal> CurrentProposals();

  std::unique_ptr<WindowEndpoint> endpoint_;
  QString log_path_;
  ClueLibraries libraries_;
  std::vector<std::unique_ptr<PuzzleDocument>> documents_;
  int current_ = -1;
  QListWidget* list_;
  PuzzleView* view_;
  CluePanel* panel_;
  QUndoGroup* undo_group_;
  QAction* solution_action_ = nullptr;
  Asker asker_;
  int language_ = 2;
  QActionGroup* languages_ = nullptr;
};

}  // namespace kq
