// The anagram searches: the recursive step, the four forms and the result file.
#include "builder/anagram/anagram_finder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

#include "platform/cp1252.h"
#include "platform/safe_write.h"
#include "platform/text_file.h"

namespace kq {
namespace {

constexpr uint8_t kSeparator = ' ';

// Whether letter number n may stand alone as the last word of a line (I, and the alphabet's
// letters 28 and 29 such as Ø and Å).
bool IsOneLetterWord(int n) {
  return n == 9 || n == 28 || n == 29;
}

// One fixed pseudo-random number per letter number (splitmix64 of the number).
constexpr uint64_t LetterWeight(int k) {
  uint64_t z = (static_cast<uint64_t>(k) + 1) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr auto kLetterWeights = [] {
  std::array<uint64_t, kLetterCount> w{};
  for (int k = 0; k < kLetterCount; ++k) w[k] = LetterWeight(k);
  return w;
}();

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Whether every byte count of word is at most the same byte count of bag (all below 128).
inline bool MayFit(const std::array<uint64_t, 4>& bag, const std::array<uint64_t, 4>& word) {
  uint64_t ok = kHighBits;
  for (int j = 0; j < 4; ++j) ok &= (bag[j] | kHighBits) - word[j];
  return ok == kHighBits;
}

std::array<uint64_t, 4> Pack(const int32_t* counts) {
  std::array<uint64_t, 4> p{};
  for (int k = 0; k < kLetterCount; ++k) {
    p[k / 8] |= static_cast<uint64_t>(counts[k] & 0xFF) << (8 * (k % 8));
  }
  return p;
}

uint64_t Signature(const uint8_t* codes, int len) {
  uint64_t sig = 0;
  for (int i = 0; i < len; ++i) sig += kLetterWeights[LetterNumber(codes[i])];
  return sig;
}

size_t GroupHash(int len, uint64_t signature, int bits) {
  return static_cast<size_t>(((signature + static_cast<uint64_t>(len)) * 0x9E3779B97F4A7C15ull) >>
                             (64 - bits));
}

uint64_t Signature(const LetterBag& bag) {
  uint64_t sig = 0;
  for (LetterSet s = bag.letters; s != 0; s &= s - 1) {
    const int k = std::countr_zero(s);
    sig += static_cast<uint64_t>(bag.counts[k]) * kLetterWeights[k];
  }
  return sig;
}

}  // namespace

void AnagramFinder::Begin(const Alphabet& alphabet) {
  alphabet_ = &alphabet;
  line_count_ = 0;
  steps_ = 0;
  stopped_ = false;
  std::fill(std::begin(line_), std::end(line_), uint8_t{0});
  out_.clear();
}

bool AnagramFinder::CanWriteResult() const {
  // Checked before the search so that a long search is not spent on a file that will not be
  // written; the result itself is written safely at the end.
  return WriteObstacle(result_path_).empty();
}

bool AnagramFinder::Poll() {
  if (progress_) progress_(Progress{steps_, line_count_});
  if (keys_ != nullptr) {
    while (const auto key = keys_->TakeKey()) {
      if (*key == keys::kEscape) stopped_ = true;
    }
  }
  return !stopped_;
}

bool AnagramFinder::Finish(std::string_view no_result_text) {
  if (line_count_ == 0) {
    std::string text;
    Utf8ToCp1252(no_result_text, &text);
    out_.append(text);
  }
  return WriteTextStreamAtomic(result_path_, out_);
}

void AnagramFinder::BuildCandidates(const BogPoint& store, const LetterBag& bag, int max_len) {
  words_.clear();
  candidates_.clear();
  packed_.clear();
  pool_.clear();
  use_packed_ =
      std::all_of(std::begin(bag.counts), std::end(bag.counts), [](int32_t n) { return n < 128; });
  for (auto& per_len : ranges_) std::fill(std::begin(per_len), std::end(per_len), Range{});
  max_len = std::min(max_len, kMaxWordLength);
  int used[kLetterCount] = {};
  for (int len = kMinWordLength; len <= max_len; ++len) {
    for (int c = 0; c < kLetterCount; ++c) {
      Range& range = ranges_[len][c];
      range.begin = static_cast<uint32_t>(candidates_.size());
      if (bag.counts[c] > 0) {
        store.ForEachInChain(len, 0, c, [&](const uint8_t* w, int n) {
          bool fits = true;
          LetterSet letters = 0;
          int i = 0;
          for (; i < n; ++i) {
            const int k = LetterNumber(w[i]);
            letters |= LetterSet{1} << k;
            if (++used[k] > bag.counts[k]) {
              fits = false;
              ++i;
              break;
            }
          }
          for (int j = 0; j < i; ++j) --used[LetterNumber(w[j])];
          if (fits) {
            PackedCounts p{};
            for (int j = 0; j < n; ++j) {
              const int k = LetterNumber(w[j]);
              p[k / 8] += uint64_t{1} << (8 * (k % 8));
            }
            packed_.push_back(p);
            candidates_.push_back({static_cast<uint32_t>(words_.size()), letters});
            words_.insert(words_.end(), w, w + n);
          }
          return Receive::kContinue;
        });
      }
      range.end = static_cast<uint32_t>(candidates_.size());
    }
  }
  signatures_.clear();
  signatures_.reserve(candidates_.size());
  for (int len = kMinWordLength; len <= max_len; ++len) {
    for (uint32_t i = ranges_[len][0].begin; i < ranges_[len][kLetterCount - 1].end; ++i) {
      signatures_.push_back(Signature(words_.data() + candidates_[i].offset, len));
    }
  }
  // Per length, the candidates sorted by signature (then chain order), and one table slot
  // per group of equal signature, the table at most half full.
  group_bits_ = 4;
  while ((size_t{1} << group_bits_) < 2 * candidates_.size()) ++group_bits_;
  groups_.assign(size_t{1} << group_bits_, Group{});
  const size_t mask = groups_.size() - 1;
  signed_.clear();
  signed_.reserve(candidates_.size());
  for (int len = kMinWordLength; len <= max_len; ++len) {
    const uint32_t begin = static_cast<uint32_t>(signed_.size());
    for (uint32_t i = ranges_[len][0].begin; i < ranges_[len][kLetterCount - 1].end; ++i) {
      signed_.push_back({signatures_[i], i});
    }
    const uint32_t end = static_cast<uint32_t>(signed_.size());
    std::sort(signed_.begin() + begin, signed_.end());
    for (uint32_t i = begin, j; i < end; i = j) {
      for (j = i + 1; j < end && signed_[j].signature == signed_[i].signature;) ++j;
      size_t h = GroupHash(len, signed_[i].signature, group_bits_);
      while (groups_[h].len != 0) h = (h + 1) & mask;
      groups_[h] = {signed_[i].signature, static_cast<uint32_t>(len), {i, j}};
    }
  }
}

AnagramFinder::Range AnagramFinder::FindSigned(int len, uint64_t signature) const {
  const size_t mask = groups_.size() - 1;
  for (size_t h = GroupHash(len, signature, group_bits_); groups_[h].len != 0; h = (h + 1) & mask) {
    if (groups_[h].signature == signature && groups_[h].len == static_cast<uint32_t>(len)) {
      return groups_[h].range;
    }
  }
  return {};
}

bool AnagramFinder::PlaceLastWord(int len, const LetterBag& bag, int pos, const uint8_t* bound) {
  const int first = bound != nullptr ? LetterNumber(bound[0]) : 1;
  const Range r = FindSigned(len, Signature(bag));
  for (uint32_t si = r.begin; si < r.end; ++si) {
    if (!Step()) return false;
    const uint8_t* w = words_.data() + candidates_[signed_[si].index].offset;
    if (LetterNumber(w[0]) < first) continue;
    if (bound != nullptr) {
      int i = 0;
      while (i < len && w[i] == bound[i]) ++i;
      if (i < len && w[i] < bound[i]) continue;
    }
    int counts[kLetterCount];
    std::copy(std::begin(bag.counts), std::end(bag.counts), counts);
    bool exact = true;
    for (int i = 0; i < len && exact; ++i) exact = --counts[LetterNumber(w[i])] >= 0;
    if (!exact) continue;  // same signature, other letters
    std::copy(w, w + len, line_ + pos);
    if (!WriteLine(pos + len)) return false;
  }
  return true;
}

bool AnagramFinder::WriteLine(int end) {
  const char* display = alphabet_->display_table();
  for (int i = 0; i < end; ++i) {
    const uint8_t b = line_[i];
    out_.push_back(b == kSeparator ? ' ' : display[b & 31]);
  }
  out_.push_back('\n');
  ++line_count_;
  return line_count_ <= settings_.max_answers;
}

bool AnagramFinder::ExtendAnagram(int len, const LetterBag& bag, int pos, const uint8_t* bound,
                                  const View* view) {
  if (len < kMinWordLength || bag.words_left == 0) return true;
  // A word that would not fit the line buffer cannot be placed, nor can any line through it.
  if (pos + len > kMaxLineChars) return true;
  if (len == bag.total) return PlaceLastWord(len, bag, pos, bound);
  const int first = bound != nullptr ? LetterNumber(bound[0]) : 1;
  const uint8_t* words = words_.data();
  const PackedCounts bag_packed = Pack(bag.counts);
  // With two words left, a word is only worth placing when the letters it leaves are a
  // word themselves (or a lone letter, handled below).
  const bool pair_left = bag.words_left == 2;
  const uint64_t bag_signature = pair_left ? Signature(bag) : 0;

  // Places candidate ci and completes the line; false = stop.
  auto place = [&](uint32_t ci) {
    if (!Step()) return false;
    const Candidate& cand = candidates_[ci];
    if ((cand.letters & ~bag.letters) != 0) return true;               // a letter the bag lacks
    if (use_packed_ && !MayFit(bag_packed, packed_[ci])) return true;  // one too often
    const uint8_t* w = words + cand.offset;
    if (bound != nullptr) {
      int i = 0;
      while (i < len && w[i] == bound[i]) ++i;
      if (i < len && w[i] < bound[i]) return true;  // sorts before the word to its left
    }
    if (pair_left) {
      const int left = bag.total - len;
      if (left >= 2) {
        if (left > len || left < settings_.min_word_length ||
            pos + len + 1 + left > kMaxLineChars) {
          return true;
        }
        const Range last = FindSigned(left, bag_signature - signatures_[ci]);
        if (last.begin == last.end) return true;
      }
    }
    LetterBag rest = bag;
    for (int i = 0; i < len; ++i) {
      const int k = LetterNumber(w[i]);
      if (--rest.counts[k] < 0) return true;
      if (rest.counts[k] == 0) rest.letters &= ~(LetterSet{1} << k);
    }
    rest.total -= len;
    rest.words_left = bag.words_left - 1;

    std::copy(w, w + len, line_ + pos);
    const int end = pos + len;
    if (rest.total == 0) return WriteLine(end);
    if (rest.total == 1) {
      const int last = std::countr_zero(rest.letters);
      if (settings_.min_word_length == 1 && rest.words_left >= 1 && IsOneLetterWord(last) &&
          end + 2 <= kMaxLineChars) {
        line_[end] = kSeparator;
        line_[end + 1] = static_cast<uint8_t>(0x40 | last);
        return WriteLine(end + 2);
      }
      return true;
    }
    // Words never grow longer along a line; the first word to the right of w must not sort
    // before it; stop as soon as the words left cannot hold the letters left.
    line_[end] = kSeparator;
    int k = std::min(rest.total, len);
    if (k < settings_.min_word_length || k * rest.words_left < rest.total) return true;
    // Deeper lines search the words that fit what is left here, collected once.
    const size_t top = pool_.size();
    View narrowed;
    const bool narrow = use_packed_ && rest.words_left >= 3;
    if (narrow) Narrow(view, rest, k, &narrowed);
    const uint8_t* next_bound = w;
    bool go_on = true;
    while (k >= settings_.min_word_length && k * rest.words_left >= rest.total) {
      if (!ExtendAnagram(k, rest, end + 1, next_bound, narrow ? &narrowed : view)) {
        go_on = false;
        break;
      }
      next_bound = nullptr;
      if (--k < kMinWordLength) break;
    }
    pool_.resize(top);
    return go_on;
  };

  if (view == nullptr) {
    // The position-0 chains of the letters the bag holds, from the first letter on.
    for (LetterSet starts = bag.letters & (kAllLetters << first); starts != 0;
         starts &= starts - 1) {
      const Range range = ranges_[len][std::countr_zero(starts)];
      for (uint32_t ci = range.begin; ci < range.end; ++ci) {
        if (!place(ci)) return false;
      }
    }
  } else {
    // The same candidates in the same order, among those that fit an earlier bag. Indices,
    // not pointers: deeper lines append to the pool, which may move it.
    const uint32_t end = view->start[len + 1];
    uint32_t i =
        static_cast<uint32_t>(std::lower_bound(pool_.begin() + view->start[len],
                                               pool_.begin() + end, ranges_[len][first].begin) -
                              pool_.begin());
    for (; i < end; ++i) {
      if (!place(pool_[i])) return false;
    }
  }
  return true;
}

void AnagramFinder::Narrow(const View* from, const LetterBag& bag, int max_len, View* to) {
  const PackedCounts bag_packed = Pack(bag.counts);
  to->start[0] = to->start[1] = static_cast<uint32_t>(pool_.size());
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    to->start[len] = static_cast<uint32_t>(pool_.size());
    if (len > max_len) continue;
    auto keep = [&](uint32_t ci) {
      if ((candidates_[ci].letters & ~bag.letters) == 0 && MayFit(bag_packed, packed_[ci])) {
        pool_.push_back(ci);
      }
    };
    if (from == nullptr) {
      for (uint32_t ci = ranges_[len][0].begin; ci < ranges_[len][kLetterCount - 1].end; ++ci) {
        keep(ci);
      }
    } else {
      // Indices, not pointers: the pool may move while it grows.
      for (uint32_t i = from->start[len]; i < from->start[len + 1]; ++i) keep(pool_[i]);
    }
  }
  to->start[kMaxWordLength + 1] = static_cast<uint32_t>(pool_.size());
}

bool AnagramFinder::SearchLengths(int first_len, const LetterBag& bag, int pos) {
  // Every line holds all letters of the bag after pos: none fits when they alone overflow.
  if (pos + bag.total > kMaxLineChars) return true;
  for (int len = first_len; len >= settings_.min_word_length; --len) {
    if (!ExtendAnagram(len, bag, pos, nullptr, nullptr)) return false;
  }
  return true;
}

bool AnagramFinder::StartSearch(const BogPoint& store, const Alphabet& alphabet,
                                std::string_view text, LetterBag* bag, int* first_len) {
  Begin(alphabet);
  *bag = MakeBag(text, alphabet, settings_.max_words);
  if (!CanWriteResult()) return false;
  *first_len = std::min(bag->total, settings_.max_word_length);
  BuildCandidates(store, *bag, *first_len);
  return true;
}

bool AnagramFinder::FindAnagrams(const BogPoint& store, const Alphabet& alphabet,
                                 std::string_view text) {
  LetterBag bag;
  int first_len;
  if (!StartSearch(store, alphabet, text, &bag, &first_len)) return false;
  SearchLengths(first_len, bag, 0);
  return Finish(kNoAnagramsText);
}

bool AnagramFinder::FindAnagramsWith(const BogPoint& store, const Alphabet& alphabet,
                                     std::string_view text, std::string_view given) {
  Begin(alphabet);
  const LetterBag all = MakeBag(text, alphabet, settings_.max_words);
  const LetterBag wanted = MakeBag(given, alphabet, settings_.max_words);
  LetterBag rest;
  if (!Subtract(all, wanted, &rest)) {
    prompter_.Show(
        "Das oder die gewünschten Wörter können nicht aus den Buchstaben/Wörtern konstruiert "
        "werden, aus denen das Anagramm bestehen soll",
        "Anagramm-Fehler", MsgIcon::kError);
    return false;
  }
  // The given words count as two words against the maximum.
  --rest.words_left;
  if (!CanWriteResult()) return false;

  // The line starts with the given words and one space. A character that is no letter stands
  // as letter number 0, as the bag counted it.
  const bool prefix_fits = static_cast<int>(given.size()) + 1 <= kMaxLineChars;
  if (prefix_fits && rest.total > 0) {
    int pos = 0;
    for (char ch : given) {
      const uint8_t code = alphabet.Code(ch);
      line_[pos++] = ch == ' ' ? kSeparator : (code != 0 ? code : uint8_t{0x40});
    }
    line_[pos++] = kSeparator;
    const int first_len = std::min(rest.total, settings_.max_word_length);
    BuildCandidates(store, rest, first_len);
    SearchLengths(first_len, rest, pos);
  }
  return Finish(kNoAnagramsWithText);
}

void AnagramFinder::FindAnagramsFromList(const LetterBag& bag, int bound) {
  for (int i = 0; i < list_.size(); ++i) {
    const anacon::Entry e = list_.entry(i);
    // An entry whose line began with no letter holds no word: it cannot start a line that
    // is to contain a word of the list.
    if (e.length == 0) continue;
    if ((e.letters & ~bag.letters) != 0) continue;
    LetterBag rest;
    if (!Subtract(bag, BagOfCodes(e.word, e.length, 0), &rest)) continue;
    std::copy(e.word, e.word + e.length, line_);
    line_[e.length] = kSeparator;
    const int first_len = std::min(bound - e.length, settings_.max_word_length);
    if (!SearchLengths(first_len, rest, e.length + 1)) return;
  }
}

bool AnagramFinder::ListSearch(const BogPoint& store, const Alphabet& alphabet,
                               std::string_view text) {
  LetterBag bag;
  int bound;
  if (!StartSearch(store, alphabet, text, &bag, &bound)) return false;
  FindAnagramsFromList(bag, bound);
  return Finish(kNoAnagramsText);
}

bool AnagramFinder::FindAnagramsWithVerbs(const BogPoint& store, const Alphabet& alphabet,
                                          std::string_view text, const std::string& verbs_path) {
  list_.Load(verbs_path, alphabet, prompter_);
  return ListSearch(store, alphabet, text);
}

bool AnagramFinder::FindAnagramsWithListFile(const BogPoint& store, const Alphabet& alphabet,
                                             std::string_view text, const std::string& path) {
  list_.Clear();
  list_.Load(path, alphabet, prompter_);
  const bool written = ListSearch(store, alphabet, text);
  list_.Clear();
  return written;
}

}  // namespace kq
