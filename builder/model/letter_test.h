// What the model needs of the alphabet in force: which characters are letters.
#pragma once

namespace kq {

// Implemented by the dictionary's alphabet; the model file reader keeps only the characters
// it answers true for.
class LetterTest {
 public:
  virtual ~LetterTest() = default;
  virtual bool IsLetter(char c) const = 0;
};

}  // namespace kq
