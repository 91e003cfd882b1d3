// The crossword model: a width x height grid of cells addressed 1-based, plus side lists.
#pragma once

#include <string>
#include <vector>

#include "builder/model/felt.h"

namespace kq {

// A code field read from a model file; kept but never written.
struct KodeFelt {
  RelaFont font;
  int code = 0;
  int x = 0;
  int y = 0;
};

class Samling {
 public:
  Samling(int width = 10, int height = 10);

  int width() const { return width_; }
  int height() const { return height_; }

  // REQUIRES: 1 <= x <= width, 1 <= y <= height.
  Felt& Get(int x, int y) { return cells_[static_cast<size_t>(x - 1) * height_ + (y - 1)]; }
  const Felt& Get(int x, int y) const {
    return cells_[static_cast<size_t>(x - 1) * height_ + (y - 1)];
  }

  // Keeps the cells (1..min(old, new)) of both dimensions and adds new cells elsewhere.
  void Resize(int width, int height);
  // Exchanges columns and rows: new cell (y, x) is a whole copy of old cell (x, y).
  void Transpose();
  // Every letter cell gets the space as its letter; clue cells are untouched.
  void ClearLetters();

  // Side lists of the last model file read: code fields and image tokens, in file order.
  std::vector<KodeFelt>& code_fields() { return code_fields_; }
  const std::vector<KodeFelt>& code_fields() const { return code_fields_; }
  std::vector<std::string>& image_tokens() { return image_tokens_; }
  const std::vector<std::string>& image_tokens() const { return image_tokens_; }

 private:
  int width_;
  int height_;
  std::vector<Felt> cells_;  // column-major: column x-1 holds cells [(x-1)*height, x*height)
  std::vector<KodeFelt> code_fields_;
  std::vector<std::string> image_tokens_;
};

}  // namespace kq
