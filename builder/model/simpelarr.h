// The character grid of one operation ('#' clue cell, ' ' empty, else a letter) and its slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builder/model/samling.h"
#include "platform/prompter.h"

namespace kq {

// Start of a slot and of a walk stop: first cell (0-based), length, direction.
struct OrdBase {
  static constexpr uint8_t kAcross = 0;
  static constexpr uint8_t kDown = 1;

  int x = -1;
  int y = -1;
  int len = -1;
  uint8_t dir = kAcross;
};

// A word slot. text holds the slot's current cells, at most kMaxText of them; a run longer
// than that keeps its true length in len and its first kMaxText cells in text.
struct EtOrd : OrdBase {
  static constexpr int kMaxText = 39;
  char text[kMaxText + 1] = {};
};

class Simpelarr {
 public:
  // Every cell a space, no slots.
  Simpelarr(int width, int height);
  // Copies the cells, not the slot list.
  Simpelarr(const Simpelarr& other);
  Simpelarr& operator=(const Simpelarr& other);
  Simpelarr(Simpelarr&&) = default;
  Simpelarr& operator=(Simpelarr&&) = default;

  int width() const { return width_; }
  int height() const { return height_; }

  // REQUIRES: 0 <= x < width, 0 <= y < height.
  char At(int x, int y) const { return cells_[static_cast<size_t>(y) * width_ + x]; }
  char& At(int x, int y) { return cells_[static_cast<size_t>(y) * width_ + x]; }
  // Row y as width characters.
  std::string_view Row(int y) const {
    return std::string_view(cells_.data() + static_cast<size_t>(y) * width_, width_);
  }

  // Stores c at (x, y). c == 0 is ignored; out of range shows "Ruffehler in  simpelarr::put"
  // / "ERROR" and stores nothing.
  void Put(char c, int x, int y, Prompter& prompter);

  // Rebuilds the slot list: rows left to right, then columns top to bottom, each new slot put
  // in front, so the list is in reverse order of discovery.
  void BuildSlots();
  std::vector<EtOrd>& slots() { return slots_; }
  const std::vector<EtOrd>& slots() const { return slots_; }

  // The slot of direction dir containing (x, y): the first slot starting exactly there, else
  // the slot starting where the run through the (clamped) cell begins. Failing both, shows the
  // mismatch message ("Weg und Modell passen nicht zusammen" / "Den Weg korrigieren") and
  // answers the across slot of the first diagonal cell (i, i), i >= 1, that is no '#', or
  // nullptr. Pointers stay valid until the next BuildSlots.
  // Fast after BuildSlots through a per-cell index. REQUIRES: callers do not move a slot's
  // start onto the start of another slot of the same direction.
  EtOrd* FindSlot(int x, int y, uint8_t dir, Prompter& prompter);

  // Moves the slot's start back to the first cell of its run, copies the run into text and
  // sets len.
  void ReadSlot(EtOrd& slot) const;
  // Copies the slot's text into the grid from its start; a slot running past the edge shows
  // its text with caption "Zu langes Wort im Rätsel eingesetzt" and writes nothing.
  void WriteSlot(const EtOrd& slot, Prompter& prompter);
  // True when another slot of the list has the same length and text.
  bool IsDuplicate(const EtOrd& slot) const;

 private:
  int width_;
  int height_;
  std::vector<char> cells_;  // row-major
  std::vector<EtOrd> slots_;
  // For direction d and cell (x, y): slot_of_cell_[d * width * height + y * width + x] is the
  // index in slots_ of the slot whose run held the cell at the last BuildSlots, or -1.
  std::vector<int> slot_of_cell_;

  EtOrd* SlotStartingAt(int x, int y, uint8_t dir);
  EtOrd* FindSlotInRun(int x, int y, uint8_t dir);
};

// Projections of a model onto a character grid: clue cells become '#', letter cells a space
// (without letters) or their letter byte (with letters; byte 0 stays a space).
Simpelarr ProjectWithoutLetters(const Samling& model);
Simpelarr ProjectWithLetters(const Samling& model);

}  // namespace kq
