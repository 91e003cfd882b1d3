// The propagating filler's word index.
#include "builder/generator/propagate_index.h"

#include <algorithm>

namespace kq {

namespace {

// A fixed shuffle: the same store gives the same order on every machine and run, so the
// same seed gives the same crossword. splitmix64 steps.
uint64_t NextMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

PropagateIndex::PropagateIndex(std::shared_ptr<const BogPoint> dictionary,
                               std::shared_ptr<const WordScores> scores)
    : owner_(std::move(dictionary)),
      scores_(std::move(scores)),
      dictionary_(*owner_),
      fingerprint_(owner_->ContentsFingerprint()) {}

PropagateIndex::PropagateIndex(const BogPoint& dictionary)
    : dictionary_(dictionary), fingerprint_(dictionary.ContentsFingerprint()) {}

bool PropagateIndex::Describes(const BogPoint& dictionary) const {
  return &dictionary == &dictionary_ && dictionary.ContentsFingerprint() == fingerprint_;
}

const PropagateIndex::Strip& PropagateIndex::StripFor(int len) const {
  const size_t i = static_cast<size_t>(std::clamp(len, 0, kStripCount - 1));
  std::call_once(once_[i], [&] {
    auto strip = std::make_unique<Strip>();
    Strip& s = *strip;
    s.length_ = static_cast<int>(i);
    if (len >= kMinWordLength && len <= kMaxWordLength) {
      // Every stored word, through the chains of position 0.
      for (int k = 0; k < kLetterCount; ++k) {
        dictionary_.ForEachInChain(len, 0, k, [&](const uint8_t* codes, int n) {
          for (int p = 0; p < n; ++p) s.letters_.push_back(LetterNumber(codes[p]));
          return Receive::kContinue;
        });
      }
      s.count_ = static_cast<int>(s.letters_.size() / static_cast<size_t>(len));
      uint64_t state = 0x6B71ull * 1000003u + static_cast<uint64_t>(len);
      for (int w = s.count_ - 1; w > 0; --w) {
        const int j = static_cast<int>(NextMix(state) % static_cast<uint64_t>(w + 1));
        std::swap_ranges(s.letters_.begin() + static_cast<ptrdiff_t>(w) * len,
                         s.letters_.begin() + static_cast<ptrdiff_t>(w + 1) * len,
                         s.letters_.begin() + static_cast<ptrdiff_t>(j) * len);
      }
    }
    if (scores_ != nullptr && !scores_->empty()) {
      s.scores_.resize(static_cast<size_t>(s.count_));
      uint8_t codes[kMaxWordLength];
      for (int w = 0; w < s.count_; ++w) {
        for (int p = 0; p < len; ++p) codes[p] = static_cast<uint8_t>(0x40 | s.Letter(w, p));
        s.scores_[static_cast<size_t>(w)] = static_cast<uint8_t>(scores_->Score(codes, len));
      }
    }
    s.blocks_ = (s.count_ + 63) / 64;
    const size_t blocks = static_cast<size_t>(s.blocks_);
    s.offset_.assign(static_cast<size_t>(s.length_ > 0 ? s.length_ : 1) * kLetterCount, 0);
    // Only the letters that occur at a position get a bitset of their own.
    for (int w = 0; w < s.count_; ++w) {
      for (int p = 0; p < s.length_; ++p) s.present_[p] |= LetterSet{1} << s.Letter(w, p);
    }
    size_t total = 1;
    for (int p = 0; p < s.length_; ++p) {
      for (int k = 0; k < kLetterCount; ++k) {
        if ((s.present_[p] >> k) & 1u) s.offset_[p * kLetterCount + k] = total++ * blocks;
      }
    }
    s.bits_.assign(std::max<size_t>(total * blocks, 1), 0);
    for (int w = 0; w < s.count_; ++w) {
      const uint64_t bit = uint64_t{1} << (w & 63);
      const size_t block = static_cast<size_t>(w >> 6);
      for (int p = 0; p < s.length_; ++p) {
        s.bits_[s.offset_[p * kLetterCount + s.Letter(w, p)] + block] |= bit;
      }
    }
    strips_[i] = std::move(strip);
  });
  return *strips_[i];
}

int PropagateIndex::Strip::Find(const uint8_t* letters) const {
  for (int b = 0; b < blocks_; ++b) {
    uint64_t v = ~uint64_t{0};
    for (int p = 0; p < length_ && v != 0; ++p) v &= Bits(p, letters[p] & 31)[b];
    if (v != 0) return b * 64 + __builtin_ctzll(v);
  }
  return -1;
}

}  // namespace kq
