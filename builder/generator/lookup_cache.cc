// A memo of crossing letter sets.
#include "builder/generator/lookup_cache.h"

#include <cstring>

namespace kq {

namespace {

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

LettersCache::LettersCache(int log2_entries)
    : entries_(size_t{1} << log2_entries), mask_((size_t{1} << log2_entries) - 1) {
  Clear();
}

void LettersCache::Clear() {
  for (Entry& e : entries_) e.used = false;
  used_ = 0;
}

void LettersCache::Bind(const BogPoint& dictionary) {
  const uint64_t f = dictionary.ContentsFingerprint();
  if (bound_ == &dictionary && fingerprint_ == f) return;
  bound_ = &dictionary;
  fingerprint_ = f;
  Clear();
}

bool LettersCache::LettersAt(const BogPoint& dictionary, int len, CrossingQuery& q) {
  if (&dictionary != bound_ || q.letter != ' ' || len < kMinWordLength || len > kMaxWordLength ||
      q.asked < 0 || q.asked >= len) {
    return dictionary.LettersAt(len, q);
  }
  uint64_t key[4] = {0, 0, 0, 0};
  unsigned char* k = reinterpret_cast<unsigned char*>(key);
  k[0] = static_cast<unsigned char>(len);
  k[1] = static_cast<unsigned char>(q.asked);
  k[2] = static_cast<unsigned char>(q.letter);
  std::memcpy(k + 3, q.pattern, static_cast<size_t>(len));

  size_t i = Mix(key[0] ^ Mix(key[1] ^ Mix(key[2] ^ Mix(key[3])))) & mask_;
  for (;; i = (i + 1) & mask_) {
    Entry& e = entries_[i];
    if (!e.used) break;
    if (std::memcmp(e.key, key, sizeof key) == 0) {
      q.letters |= e.letters;
      return e.letters != 0;
    }
  }
  const LetterSet before = q.letters;
  q.letters = 0;
  dictionary.LettersAt(len, q);
  const LetterSet found = q.letters;
  q.letters = before | found;

  if (used_ * 2 >= entries_.size()) {
    Clear();
    i = Mix(key[0] ^ Mix(key[1] ^ Mix(key[2] ^ Mix(key[3])))) & mask_;
  }
  Entry& e = entries_[i];
  std::memcpy(e.key, key, sizeof key);
  e.letters = found;
  e.used = true;
  ++used_;
  return found != 0;
}

}  // namespace kq
