// The finishing table's central view: paints the puzzle and selects words by click and key.
// A click on a letter or a clue cell selects its word (a second click on a letter of two words,
// or on a cell with two clues, switches to the other); Tab and Shift+Tab go to the next and
// previous word, the arrow keys to the neighbouring word that way; Enter asks to edit the
// selected word's clue. Threads: the GUI thread only.
#pragma once

#include <QRectF>
#include <QWidget>
#include <memory>
#include <optional>

#include "builder/clues/puzzle.h"

namespace kq {
namespace typeset {
class Hyphenator;
}

class PuzzleView : public QWidget {
  Q_OBJECT

 public:
  explicit PuzzleView(QWidget* parent = nullptr);
  ~PuzzleView() override;

  // The puzzle to show (owned by its document; nullptr for none). A selection that the puzzle
  // no longer has is dropped.
  void set_puzzle(const clues::Puzzle* puzzle);
  void set_solution(bool solution);
  bool solution() const { return solution_; }
  int selected() const { return selected_; }
  // Selects word (-1: none) and says so through selectionChanged when it changed.
  void Select(int word);

  // Where cell is painted, and which cell is at a point (none outside the grid).
  QRectF CellRect(clues::CellPos cell) const;
  std::optional<clues::CellPos> CellAt(QPointF point) const;

 Q_SIGNALS:
  void selectionChanged(int word);
  void editRequested();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QRectF GridRect() const;

  const clues::Puzzle* puzzle_ = nullptr;
  bool solution_ = true;
  int selected_ = -1;
  std::unique_ptr<typeset::Hyphenator> hyphenator_;
  int hyphen_language_ = -1;
};

}  // namespace kq
