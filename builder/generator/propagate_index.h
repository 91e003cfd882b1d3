// The propagating filler's word index: per length, the words in a fixed shuffled order with
// one bitset of words per position and letter.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/word_scores.h"

namespace kq {

// Built from the strips of a word store as they are when the index is made, one length at a
// time on first use. Immutable once a length is built: any number of fills on any threads
// may share one index. The store must stay alive and unchanged while the index is used;
// Describes tells whether it still matches a store (make a new index when it does not).
class PropagateIndex {
 public:
  // The words of one length.
  class Strip {
   public:
    int length() const { return length_; }
    int count() const { return count_; }    // words
    int blocks() const { return blocks_; }  // 64-bit blocks of one word bitset
    // Letter number (0..31) of word w at position p. REQUIRES: w < count, p < length.
    uint8_t Letter(int w, int p) const { return letters_[static_cast<size_t>(w) * length_ + p]; }
    const uint8_t* Word(int w) const { return &letters_[static_cast<size_t>(w) * length_]; }
    // The words with letter number k at position p, blocks() blocks (all zero when none).
    const uint64_t* Bits(int p, int k) const { return &bits_[offset_[p * kLetterCount + k]]; }
    // The letters (bit k) that some word has at position p.
    LetterSet LettersAt(int p) const { return present_[p]; }
    // The index of the word with these letter numbers (length() of them), or -1.
    int Find(const uint8_t* letters) const;
    // The score of word w (0..100; kDefaultScore when the index has no scores).
    int Score(int w) const { return scores_.empty() ? kDefaultScore : scores_[w]; }

   private:
    friend class PropagateIndex;
    int length_ = 0;
    int count_ = 0;
    int blocks_ = 0;
    std::vector<uint8_t> letters_;  // count * length letter numbers, word by word
    std::vector<uint8_t> scores_;   // per word; empty without scores
    std::vector<uint64_t> bits_;    // block 0..blocks-1: zeros; then one bitset per entry
    std::vector<uint32_t> offset_;  // [p * 32 + k] -> first block in bits_
    std::array<LetterSet, kMaxWordLength> present_{};
  };

  // Records which store it describes; builds nothing yet. The first form keeps the store
  // alive as long as the index lives; with the second the caller does. With scores, each
  // word carries its score (the scores must not change while the index lives).
  explicit PropagateIndex(std::shared_ptr<const BogPoint> dictionary,
                          std::shared_ptr<const WordScores> scores = nullptr);
  explicit PropagateIndex(const BogPoint& dictionary);
  PropagateIndex(const PropagateIndex&) = delete;
  PropagateIndex& operator=(const PropagateIndex&) = delete;

  // True while `dictionary` is the store this index was made from and no word has been added
  // to or removed from it since.
  bool Describes(const BogPoint& dictionary) const;
  // The scores it was made with (may be null).
  const WordScores* scores() const { return scores_.get(); }

  // The words of length len (2..25), built on the first call for that length. Safe to call
  // from several threads at once.
  const Strip& StripFor(int len) const;

 private:
  std::shared_ptr<const BogPoint> owner_;     // may be null
  std::shared_ptr<const WordScores> scores_;  // may be null
  const BogPoint& dictionary_;
  uint64_t fingerprint_;
  mutable std::array<std::once_flag, kStripCount> once_;
  mutable std::array<std::unique_ptr<Strip>, kStripCount> strips_;
};

}  // namespace kq
