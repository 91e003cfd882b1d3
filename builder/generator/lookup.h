// Candidate lookup: the query for a partly filled slot and the bounded candidate package.
#pragma once

#include <cstdint>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/generator/lookup_cache.h"
#include "builder/generator/search_parameters.h"
#include "builder/model/simpelarr.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace kq {

// The longest slot pattern the query holds, and the number of crossing descriptions.
constexpr int kMaxQueryPattern = 27;
constexpr int kMaxCrossings = 26;

// The candidate query of one attempt, reused for every slot.
struct DB_Klasse {
  char pattern[kMaxQueryPattern + 1] = {};      // slot text, display characters, ' ' = empty cell
  EtOrd* slot = nullptr;                        // the slot asked for
  int length = 0;                               // the slot's length
  CrossingQuery crossings[kMaxCrossings] = {};  // per position: the crossing slot there
};

// What one lookup reads besides the query: the store, the alphabet in force, the parameters,
// the caller's rotation counter and random source, and optionally a memo of crossing letter
// sets bound to the store (the results are the same with or without it).
struct LookupContext {
  const BogPoint& dictionary;
  const Alphabet& alphabet;
  const SearchParameters& parameters;
  uint32_t& rotation;
  Random& random;
  LettersCache* letters_cache = nullptr;
};

// A candidate package: words of one length in letter codes, each followed by a zero byte,
// back to back, plus the slot as it was before any candidate was tried.
class GrepPak {
 public:
  // The program package's buffer size.
  static constexpr int kProgramBytes = 30000;

  // An empty package with a buffer of `bytes` bytes; the saved slot has x, y, len -1.
  explicit GrepPak(int bytes = kProgramBytes);

  // Word count 0, read and write positions at the start.
  void Empty();
  // Prepares Add for one lookup of words of `len` letters: the remaining replacement budget
  // is replaceBudget, and the list holds at most listMax words, fewer when the buffer could
  // not hold listMax words of this length (the buffer is never overrun).
  void StartCollecting(int len, const SearchParameters& p, Random& random);
  // The enumeration's receiver: appends while below the list limit; then, while replacement
  // budget is left, replaces a random entry with probability acceptPercent; stops when the
  // budget is used up.
  Receive Add(const uint8_t* codes, int len);

  // Moves the next candidate, in display characters and NUL-terminated, into text (room for
  // the word and its NUL). False, text unchanged, when the package is exhausted.
  bool Next(char* text, const Alphabet& alphabet);

  // Makes this package a copy of other: same words (a buffer of the used bytes plus 5), read
  // position at the first word, same saved slot.
  void CopyFrom(const GrepPak& other);

  int count() const { return count_; }
  // The limit StartCollecting set for the current lookup.
  int list_limit() const { return limit_; }
  // Candidate k (0-based from the package start) in codes; REQUIRES k below the words held.
  const uint8_t* WordAt(int k) const { return buffer_.data() + static_cast<size_t>(k) * stride_; }

  EtOrd saved;  // the slot before any candidate was tried

 private:
  std::vector<uint8_t> buffer_;
  size_t read_ = 0;
  size_t write_ = 0;
  int count_ = 0;
  // Collection state of the current lookup.
  int stride_ = 1;  // word length + 1
  int limit_ = 0;
  int accept_percent_ = 0;
  int budget_ = 0;
  Random* random_ = nullptr;
};

// Remembers which slot of the grid's slot list holds each cell in each direction, so that
// the crossing slots of a fill are found without searching the list. Valid until the grid's
// slots are built again (Reset).
class CrossingSlots {
 public:
  // Forgets everything and sizes the memo for the grid.
  void Reset(const Simpelarr& grid);
  // grid.FindSlot(x, y, dir, prompter), then grid.ReadSlot on the slot found (when there is
  // one); the slot is remembered when it holds the cell. A remembered slot has been read
  // before, so its start and length already are those of its run, and only its cells are
  // copied again: clue cells never change during a fill, so ReadSlot would find the same
  // start and length.
  EtOrd* FindAndRead(Simpelarr& grid, int x, int y, uint8_t dir, Prompter& prompter);

 private:
  EtOrd* Find(Simpelarr& grid, int x, int y, uint8_t dir, Prompter& prompter);
  // The memo entry of the cell, null when the cell lies outside the memo's grid.
  EtOrd** Entry(const Simpelarr& grid, int x, int y, uint8_t dir);

  int width_ = 0;
  int height_ = 0;
  std::vector<EtOrd*> slots_;  // [dir][y][x]
};

// Fills crossing query i of the query from the slot of direction dir through (x, y) and
// refreshes that slot from the grid. False (query i cleared) when the crossing slot is
// complete; true when it still has an empty cell. memo, when given, finds the slot.
bool DescribeCrossing(Simpelarr& grid, DB_Klasse& query, uint8_t dir, int i, int x, int y,
                      Prompter& prompter, CrossingSlots* memo = nullptr);

// Empties the package and fills it with the words that fit the query's pattern and keep every
// crossing slot completable. True when at least one was found. A crossing cell that can take
// no letter answers false before any word of the slot is enumerated.
bool LookupCandidates(DB_Klasse& query, GrepPak& package, const LookupContext& context);

}  // namespace kq
