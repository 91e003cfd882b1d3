// Word scores: how good a word is for a crossword, 0 to 100, read from scored lists, plain
// lists whose lines read WORT;SCORE. A word without a score has kDefaultScore.
//
// The store keeps no scores: they live beside it, so the store, its cache and the specified
// search along the walk stay as they are. A coded dictionary NAME.dic takes its scores from the
// scored list NAME.scores.txt beside it, when there is one; a plain list carries its own.
//
// Threads: a WordScores is filled on one thread and then only read, by any number of threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/model/simpelarr.h"

namespace kq {

inline constexpr int kDefaultScore = 50;
inline constexpr int kMaxScore = 100;

// What follows a plain list's word on its line.
enum class ScoreField {
  kNone,        // nothing, or no semicolon: the default score
  kScore,       // ";N" with 0 <= N <= 100
  kBad,         // a semicolon without a whole number after it
  kOutOfRange,  // a whole number below 0 or above 100
};

// Reads the rest of a line after its word (line end removed; "" for a plain word). *score is
// the number for kScore and kDefaultScore otherwise. Spaces around the number are allowed.
ScoreField ParseScoreField(std::string_view rest, int* score);

// What reading a scored list found.
struct ScoreSummary {
  long long scored = 0;    // lines with a valid score
  long long unscored = 0;  // lines without a score (the default)
  long long bad = 0;       // kBad and kOutOfRange lines: the word has the default score
  std::string first_bad;   // the first such line (cp1252), for the message
};

class WordScores {
 public:
  // The score of a word in letter codes; kDefaultScore for a word without one.
  int Score(const uint8_t* codes, int len) const;
  int Score(std::string_view codes) const {
    return Score(reinterpret_cast<const uint8_t*>(codes.data()), static_cast<int>(codes.size()));
  }
  // A word scored twice keeps its last score.
  void Set(std::string_view codes, int score);
  size_t size() const { return scores_.size(); }
  bool empty() const { return scores_.empty(); }

 private:
  std::unordered_map<std::string, uint8_t> scores_;  // only scores other than the default
};

// The scored list beside a coded dictionary: NAME.scores.txt for NAME.dic (any other name gets
// ".scores.txt" added).
std::string ScoredListBeside(const std::string& dictionary_path);

// Reads the scores of a dictionary file: a plain list's own scores, or, for a coded
// dictionary, those of the scored list beside it when one exists (none: no scores, true).
// Words are read as the alphabet reads them (words it cannot read are skipped, without a
// message: the dictionary load reports them). False when a file that should be read cannot be.
bool LoadWordScores(const std::string& dictionary_path, const Alphabet& alphabet,
                    WordScores* scores, ScoreSummary* summary = nullptr,
                    std::string* scored_list = nullptr);

// The German notice for scores that could not be read (UTF-8); empty when there were none.
std::string ScoreSummaryText(const ScoreSummary& summary);

// A store with the words of `store` that score min_score or more, for the same total.
std::shared_ptr<BogPoint> StoreWithMinScore(const BogPoint& store, const WordScores& scores,
                                            int min_score);

// The words of a grid (runs of two or more letter cells, the rows first, then the columns;
// runs with an empty cell are left out) in display characters, with their scores.
struct ScoredWord {
  std::string word;  // cp1252
  int score = kDefaultScore;
};
std::vector<ScoredWord> GridWordScores(const Simpelarr& grid, const Alphabet& alphabet,
                                       const WordScores& scores);

// The mean and the lowest score of a grid's words (all 0 without words).
struct ScoreFigures {
  int words = 0;
  double mean = 0;
  int lowest = 0;
};
ScoreFigures SummarizeScores(const std::vector<ScoredWord>& words);

}  // namespace kq
