// Line and number reading as the walk and parameter files use it.
#include "builder/generator/walk_scan.h"

#include <climits>

namespace kq {

bool PieceReader::Next(std::string_view* piece) {
  if (pos_ >= text_.size()) return false;
  size_t end = pos_;
  while (end < text_.size() && end - pos_ < max_) {
    if (text_[end++] == '\n') break;
  }
  *piece = text_.substr(pos_, end - pos_);
  pos_ = end;
  return true;
}

void PieceReader::SkipLine() {
  while (pos_ < text_.size() && text_[pos_++] != '\n') {
  }
}

namespace {
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

int ScanInts(std::string_view text, int max, int* out) {
  size_t i = 0;
  int n = 0;
  while (n < max) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    size_t j = i;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) negative = text[j++] == '-';
    if (j >= text.size() || text[j] < '0' || text[j] > '9') break;
    long long v = 0;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
      if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (text[j] - '0');
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    out[n++] = static_cast<int>(v);
    i = j;
  }
  return n;
}

}  // namespace kq
