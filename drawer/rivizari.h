// Rivizari: the drawing program's stand-in. Its main window (class "OWL_Window", title
// "RätselZeichner") receives the builder's raw crosswords and shows them as puzzles.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "drawer/raw_puzzle.h"
#include "platform/window_messages.h"

class QListWidget;
class QAction;

namespace kq {

class PuzzleView : public QWidget {
 public:
  using QWidget::QWidget;
  void set_puzzle(const RawPuzzle* p) {
    puzzle_ = p;
    update();
  }
  void set_solution(bool s) {
    solution_ = s;
    update();
  }
  bool solution() const { return solution_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const RawPuzzle* puzzle_ = nullptr;
  bool solution_ = true;
};

class Rivizari : public QMainWindow {
 public:
  static constexpr char kClass[] = "OWL_Window";
  static constexpr char kTitle[] = "RätselZeichner";

  // log_path: when not empty, every received message is appended there as a line.
  explicit Rivizari(QString log_path);
  ~Rivizari() override;

  // The answer to one message (the registered name and its two parameters).
  int64_t Handle(const WindowMessage& m);
  // Adds a raw crossword file and shows it.
  void AddPuzzle(const QString& path);
  const std::vector<RawPuzzle>& puzzles() const { return puzzles_; }
  int current() const { return current_; }
  bool SavePdf(const QString& path);
  bool SaveSvg(const QString& path);

 private:
  void Show(int index);
  void Log(const QString& line);
  std::unique_ptr<WindowEndpoint> endpoint_;
  QString log_path_;
  std::vector<RawPuzzle> puzzles_;
  int current_ = -1;
  QListWidget* list_;
  PuzzleView* view_;
};

}  // namespace kq
