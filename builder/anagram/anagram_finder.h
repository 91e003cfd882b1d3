// The anagram finder: lines of dictionary words that together use exactly a text's letters.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/anagram/anacon.h"
#include "builder/anagram/anagram_settings.h"
#include "builder/anagram/letter_bag.h"
#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"

namespace kq {

// The no-result texts of the searches (UTF-8 here, cp1252 in the result file), written
// without a line end when a search found no line.
inline constexpr std::string_view kNoAnagramsText =
    "Kann zu dem oder den gewählten Wörtern keine Anagramme finden";
inline constexpr std::string_view kNoAnagramsWithText =
    "Kann keine Wörter finden, die den Bedingungen entsprechen - Andere Wörter wählen oder die "
    "Bedingungen ändern (Wörter, Länge, Anzahl)";

// The search state of the run: settings, the result line, the line counter and the word list
// of the list searches. The dictionary and the alphabet in force are passed to each search;
// the store is only read.
//
// A line holds words that never grow longer from left to right; the word right of a word w,
// when tried at the greatest length allowed there, never sorts before w; a one-letter word
// ends a line only for letter numbers 9, 28 and 29 with minimum word length 1. A line
// longer than 240 characters is never written. A search writes at most maximum answers + 1
// lines.
class AnagramFinder {
 public:
  static constexpr int kLineBytes = 241;  // result line buffer, terminator included
  static constexpr int kMaxLineChars = kLineBytes - 1;
  static constexpr const char* kResultFile = "anagram.txt";
  static constexpr const char* kVerbFile = "verbs.txt";

  explicit AnagramFinder(Prompter& prompter) : prompter_(prompter) {}
  AnagramFinder(const AnagramFinder&) = delete;
  AnagramFinder& operator=(const AnagramFinder&) = delete;

  // The settings for the following searches, taken through their accepted ranges.
  void set_settings(const AnagramSettings& s) { settings_ = s.Accepted(); }
  const AnagramSettings& settings() const { return settings_; }
  // Where the searches write their result (default "anagram.txt" in the current folder).
  void set_result_path(std::string path) { result_path_ = std::move(path); }
  const std::string& result_path() const { return result_path_; }

  // Every search sets the line counter to 0 and rewrites the result file as a cp1252 text
  // stream (CR LF line ends): one line per anagram, or the search's no-result text. Each
  // answers whether the file was written; a file that cannot be written is skipped silently,
  // and an earlier file of that name is then left as it was.

  // All word combinations of the text's letters.
  bool FindAnagrams(const BogPoint& store, const Alphabet& alphabet, std::string_view text);
  // Lines that start with the given words (counted as two words against maximum words).
  // Given words that need letters the text lacks show "Anagramm-Fehler" and leave the file
  // untouched (answer false).
  bool FindAnagramsWith(const BogPoint& store, const Alphabet& alphabet, std::string_view text,
                        std::string_view given);
  // Lines that start with a verb of the verb list, loaded from verbs_path on first use and
  // kept for later verb searches.
  bool FindAnagramsWithVerbs(const BogPoint& store, const Alphabet& alphabet, std::string_view text,
                             const std::string& verbs_path = kVerbFile);
  // Lines that start with a word of the list in path; the list is read anew for this search
  // and emptied afterwards (so the next verb search reads the verb list again).
  bool FindAnagramsWithListFile(const BogPoint& store, const Alphabet& alphabet,
                                std::string_view text, const std::string& path);

  // How far a running search has come: candidate words tried and lines found so far.
  struct Progress {
    uint64_t steps = 0;
    int lines = 0;
  };
  // Called by the searching thread about every kPollSteps steps; the front end shows it.
  using ProgressFn = std::function<void(const Progress&)>;
  static constexpr uint64_t kPollSteps = uint64_t{1} << 16;
  // Keys polled by the searching thread at the same pace as the progress: Esc stops the
  // search, which then writes the lines found so far, as on reaching maximum answers. Other
  // keys are ignored. Both are optional and must outlive the searches.
  void set_stop_keys(KeyPoll* keys) { keys_ = keys; }
  void set_progress(ProgressFn f) { progress_ = std::move(f); }
  // Whether the last search was stopped by Esc.
  bool stopped() const { return stopped_; }

  // Lines written by the last search (its no-result text not counted).
  int line_count() const { return line_count_; }
  // What the last search wrote, cp1252 with LF line ends.
  const std::string& result_text() const { return out_; }
  const anacon& word_list() const { return list_; }

 private:
  // One candidate word of the current search: where its codes start in words_ and its
  // letters.
  struct Candidate {
    uint32_t offset;
    LetterSet letters;
  };
  struct Range {
    uint32_t begin = 0;
    uint32_t end = 0;
  };
  // A candidate under the signature of its letters (a sum of one fixed number per letter,
  // so equal letters give equal signatures whatever their order).
  struct Signed {
    uint64_t signature;
    uint32_t index;  // into candidates_
    bool operator<(const Signed& o) const {
      return signature != o.signature ? signature < o.signature : index < o.index;
    }
  };

  void Begin(const Alphabet& alphabet);
  // Counts one step; every kPollSteps steps reports progress and polls the keys. False once
  // the search is to stop.
  bool Step() {
    if ((++steps_ & (kPollSteps - 1)) != 0) return !stopped_;
    return Poll();
  }
  bool Poll();
  // Begins a search on the text's bag and collects its candidates; *first_len is the
  // greatest word length to try. False when the result file cannot be written.
  bool StartSearch(const BogPoint& store, const Alphabet& alphabet, std::string_view text,
                   LetterBag* bag, int* first_len);
  bool CanWriteResult() const;
  bool Finish(std::string_view no_result_text);
  // Collects, per length up to max_len and first letter, the store's position-0 chain
  // (newest first) restricted to words whose letters the bag holds.
  void BuildCandidates(const BogPoint& store, const LetterBag& bag, int max_len);
  // Writes line_[0, end) as a result line; answers false when the search must stop.
  bool WriteLine(int end);
  // Candidates narrowed to those that fit a bag: per length, pool_[start[len],
  // start[len + 1]), in candidate order.
  struct View {
    uint32_t start[kMaxWordLength + 2];
  };
  // Places a word of length len at pos and completes the line from there; false = stop.
  // view: the candidates to take the word from (null: all of the search).
  bool ExtendAnagram(int len, const LetterBag& bag, int pos, const uint8_t* bound,
                     const View* view);
  // Appends to pool_ the candidates of from (null: all) up to length max_len that fit bag.
  void Narrow(const View* from, const LetterBag& bag, int max_len, View* to);
  // ExtendAnagram for a word that takes all letters left: only exact anagrams of the bag can
  // be placed, found through their signature in the order of the chains.
  bool PlaceLastWord(int len, const LetterBag& bag, int pos, const uint8_t* bound);
  // The candidates of length len with the given signature: a range of signed_, empty when
  // there is none.
  Range FindSigned(int len, uint64_t signature) const;
  // Runs ExtendAnagram for lengths from first_len down to the minimum; false = stop.
  bool SearchLengths(int first_len, const LetterBag& bag, int pos);
  void FindAnagramsFromList(const LetterBag& bag, int bound);
  bool ListSearch(const BogPoint& store, const Alphabet& alphabet, std::string_view text);

  Prompter& prompter_;
  KeyPoll* keys_ = nullptr;
  ProgressFn progress_;
  AnagramSettings settings_;
  std::string result_path_ = kResultFile;
  anacon list_;

  // ---- state of the running search ----
  const Alphabet* alphabet_ = nullptr;
  int line_count_ = 0;
  uint64_t steps_ = 0;
  bool stopped_ = false;
  uint8_t line_[kLineBytes] = {};
  std::string out_;
  std::vector<uint8_t> words_;         // codes of all candidates, back to back
  std::vector<Candidate> candidates_;  // grouped by length, then first letter
  // Per candidate its letter counts, one byte per letter number, for a quick check against
  // the bag; used while every count of the searched text is below 128.
  using PackedCounts = std::array<uint64_t, kLetterCount / 8>;
  std::vector<PackedCounts> packed_;
  bool use_packed_ = false;
  std::vector<uint32_t> pool_;  // the narrowed candidate lists of the lines being built
  Range ranges_[kMaxWordLength + 1][kLetterCount] = {};
  std::vector<Signed> signed_;        // per length, sorted by signature, then chain order
  std::vector<uint64_t> signatures_;  // per candidate
  // Open-addressing table of the signature groups of signed_ (len 0 = free slot).
  struct Group {
    uint64_t signature = 0;
    uint32_t len = 0;
    Range range;
  };
  std::vector<Group> groups_;
  int group_bits_ = 0;
};

}  // namespace kq
