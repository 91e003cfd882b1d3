// The crossword model grid: construction, resizing, transposing and clearing letters.
#include "builder/model/samling.h"

#include <algorithm>
#include <utility>

namespace kq {

Samling::Samling(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<size_t>(width_) * height_) {}

void Samling::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<Felt> cells(static_cast<size_t>(width) * height);
  int keep_w = std::min(width, width_);
  int keep_h = std::min(height, height_);
  for (int x = 0; x < keep_w; ++x) {
    for (int y = 0; y < keep_h; ++y) {
      cells[static_cast<size_t>(x) * height + y] =
          std::move(cells_[static_cast<size_t>(x) * height_ + y]);
    }
  }
  cells_ = std::move(cells);
  width_ = width;
  height_ = height;
}

void Samling::Transpose() {
  std::vector<Felt> cells(cells_.size());
  // New grid: width = old height, height = old width; new (y, x) = old (x, y).
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      cells[static_cast<size_t>(y) * width_ + x] =
          std::move(cells_[static_cast<size_t>(x) * height_ + y]);
    }
  }
  cells_ = std::move(cells);
  std::swap(width_, height_);
}

void Samling::ClearLetters() {
  for (Felt& f : cells_) {
    if (!f.is_clue()) f.SetLetter(' ');
  }
}

}  // namespace kq
