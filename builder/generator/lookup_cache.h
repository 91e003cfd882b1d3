// A memo of crossing letter sets: the same crossing patterns come back many times in a fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "builder/dictionary/bog_point.h"

namespace kq {

// Remembers what LettersAt answers for a crossing (length, pattern, asked position, letter).
// The answer depends only on the store; the cache is bound to one store in one state
// (Bind) and forgets everything when the store or its contents differ.
class LettersCache {
 public:
  // Room for 2^log2_entries answers; when half full it starts afresh.
  explicit LettersCache(int log2_entries = 18);

  // Binds the cache to the store as it is now; forgets all answers unless it was bound to
  // the same store with the same contents already.
  void Bind(const BogPoint& dictionary);

  // The same as dictionary.LettersAt(len, q) for the bound store: adds the letters to
  // q.letters and answers whether there was any.
  bool LettersAt(const BogPoint& dictionary, int len, CrossingQuery& q);

 private:
  struct Entry {
    uint64_t key[4];
    LetterSet letters;
    bool used;
  };
  void Clear();

  std::vector<Entry> entries_;
  size_t mask_;
  size_t used_ = 0;
  const BogPoint* bound_ = nullptr;
  uint64_t fingerprint_ = 0;
};

}  // namespace kq
