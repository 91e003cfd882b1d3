// The character grid of one operation: cell stores, slot derivation, lookup, reading and writing.
#include "builder/model/simpelarr.h"

#include <algorithm>
#include <cstring>

#include "platform/cp1252.h"

namespace kq {
namespace {

constexpr char kBlock = '#';

}  // namespace

Simpelarr::Simpelarr(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<size_t>(width_) * height_, ' ') {}

Simpelarr::Simpelarr(const Simpelarr& other)
    : width_(other.width_), height_(other.height_), cells_(other.cells_) {}

Simpelarr& Simpelarr::operator=(const Simpelarr& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    cells_ = other.cells_;
    slots_.clear();
    slot_of_cell_.clear();
  }
  return *this;
}

void Simpelarr::Put(char c, int x, int y, Prompter& prompter) {
  if (c == 0) return;
  if (x < 0 || x >= width_ || y < 0 || y >= height_) {
    prompter.Show("Ruffehler in  simpelarr::put", "ERROR");
    return;
  }
  At(x, y) = c;
}

void Simpelarr::BuildSlots() {
  slots_.clear();
  const size_t cell_count = cells_.size();
  slot_of_cell_.assign(2 * cell_count, -1);

  // Runs are found in discovery order and the list reversed at the end, which is the order
  // that putting each new slot in front of the list gives.
  auto scan = [&](uint8_t dir, int lines, int length) {
    for (int line = 0; line < lines; ++line) {
      int current = -1;
      for (int pos = 0; pos < length; ++pos) {
        int x = dir == OrdBase::kAcross ? pos : line;
        int y = dir == OrdBase::kAcross ? line : pos;
        char c = At(x, y);
        if (c == kBlock) {
          current = -1;
          continue;
        }
        if (current < 0) {
          current = static_cast<int>(slots_.size());
          EtOrd& s = slots_.emplace_back();
          s.x = x;
          s.y = y;
          s.len = 0;
          s.dir = dir;
        }
        EtOrd& s = slots_[static_cast<size_t>(current)];
        if (s.len < EtOrd::kMaxText) s.text[s.len] = c;
        ++s.len;
        slot_of_cell_[dir * cell_count + static_cast<size_t>(y) * width_ + x] = current;
      }
    }
  };
  scan(OrdBase::kAcross, height_, width_);
  scan(OrdBase::kDown, width_, height_);

  const int n = static_cast<int>(slots_.size());
  std::reverse(slots_.begin(), slots_.end());
  for (int& index : slot_of_cell_) {
    if (index >= 0) index = n - 1 - index;
  }
}

EtOrd* Simpelarr::SlotStartingAt(int x, int y, uint8_t dir) {
  // The per-cell index answers at once when the slot holding the cell still starts there; it
  // was built from a list in which no two slots share a start and direction.
  if (x >= 0 && x < width_ && y >= 0 && y < height_ && dir <= OrdBase::kDown &&
      !slot_of_cell_.empty()) {
    int index = slot_of_cell_[dir * cells_.size() + static_cast<size_t>(y) * width_ + x];
    if (index >= 0 && static_cast<size_t>(index) < slots_.size()) {
      EtOrd& s = slots_[static_cast<size_t>(index)];
      if (s.x == x && s.y == y && s.dir == dir) return &s;
    }
  }
  for (EtOrd& s : slots_) {
    if (s.x == x && s.y == y && s.dir == dir) return &s;
  }
  return nullptr;
}

EtOrd* Simpelarr::FindSlotInRun(int x, int y, uint8_t dir) {
  if (EtOrd* s = SlotStartingAt(x, y, dir)) return s;
  if (width_ == 0 || height_ == 0) return nullptr;
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  if (dir == OrdBase::kDown) {
    while (y > 0 && At(x, y - 1) != kBlock) --y;
  } else {
    while (x > 0 && At(x - 1, y) != kBlock) --x;
  }
  return SlotStartingAt(x, y, dir);
}

EtOrd* Simpelarr::FindSlot(int x, int y, uint8_t dir, Prompter& prompter) {
  if (EtOrd* s = FindSlotInRun(x, y, dir)) return s;
  prompter.Show("Weg und Modell passen nicht zusammen", "Den Weg korrigieren", MsgIcon::kError);
  for (int i = 1; i < width_ && i < height_; ++i) {
    if (At(i, i) != kBlock) return FindSlotInRun(i, i, OrdBase::kAcross);
  }
  return nullptr;
}

void Simpelarr::ReadSlot(EtOrd& slot) const {
  int x = slot.x;
  int y = slot.y;
  int len = 0;
  if (x >= 0 && x < width_ && y >= 0 && y < height_) {
    const bool down = slot.dir == OrdBase::kDown;
    if (down) {
      while (y > 0 && At(x, y - 1) != kBlock) --y;
    } else {
      while (x > 0 && At(x - 1, y) != kBlock) --x;
    }
    const int limit = down ? height_ - y : width_ - x;
    const char* p = cells_.data() + static_cast<size_t>(y) * width_ + x;
    const size_t step = down ? static_cast<size_t>(width_) : 1;
    for (; len < limit; ++len, p += step) {
      char c = *p;
      if (c == kBlock || c == 0) break;
      if (len < EtOrd::kMaxText) slot.text[len] = c;
    }
  }
  slot.x = x;
  slot.y = y;
  slot.len = len;
  slot.text[std::min(len, EtOrd::kMaxText)] = 0;
}

void Simpelarr::WriteSlot(const EtOrd& slot, Prompter& prompter) {
  const bool down = slot.dir == OrdBase::kDown;
  const int room = down ? height_ - slot.y : width_ - slot.x;
  if (slot.x < 0 || slot.y < 0 || slot.x >= width_ || slot.y >= height_ || slot.len > room) {
    prompter.Show(Cp1252ToUtf8(std::string_view(slot.text, strnlen(slot.text, sizeof slot.text))),
                  "Zu langes Wort im Rätsel eingesetzt");
    return;
  }
  char* p = cells_.data() + static_cast<size_t>(slot.y) * width_ + slot.x;
  const size_t step = down ? static_cast<size_t>(width_) : 1;
  for (int i = 0; i < room && i <= EtOrd::kMaxText && slot.text[i] != 0; ++i, p += step)
    *p = slot.text[i];
}

bool Simpelarr::IsDuplicate(const EtOrd& slot) const {
  const char first = slot.text[0];
  for (const EtOrd& other : slots_) {
    if (&other == &slot || other.len != slot.len || other.text[0] != first) continue;
    if (std::strncmp(other.text, slot.text, sizeof slot.text) == 0) return true;
  }
  return false;
}

namespace {

Simpelarr Project(const Samling& model, bool with_letters) {
  Simpelarr grid(model.width(), model.height());
  for (int x = 0; x < model.width(); ++x) {
    for (int y = 0; y < model.height(); ++y) {
      const Felt& f = model.Get(x + 1, y + 1);
      if (f.is_clue()) {
        grid.At(x, y) = kBlock;
      } else if (with_letters && f.letter() != 0) {
        grid.At(x, y) = f.letter();
      }
    }
  }
  return grid;
}

}  // namespace

Simpelarr ProjectWithoutLetters(const Samling& model) {
  return Project(model, false);
}
Simpelarr ProjectWithLetters(const Samling& model) {
  return Project(model, true);
}

}  // namespace kq
