// Cell records of the crossword model: layout defaults and the two ways of setting a cell.
#include "builder/model/felt.h"

namespace kq {

RelaFont::RelaFont() : spare(0.0) {
  for (int k = 0; k < 10; ++k) {
    height[k] = 45.0;
    weight_set[k] = false;
    weight[k] = 0.36;
    raise[k] = k == 0 ? 0.0 : -0.1;
  }
}

void Felt::SetLetter(char c) {
  kind = kLetterCell;
  text.assign(1, c);
}

void Felt::SetClue(std::string_view s) {
  kind = kClueCell;
  text.assign(s.substr(0, kMaxClueText));
}

}  // namespace kq
