// Word scores from scored lists.
#include "builder/dictionary/word_scores.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "builder/dictionary/dictionary_file.h"
#include "platform/cp1252.h"
#include "platform/prompter.h"

namespace kq {

ScoreField ParseScoreField(std::string_view rest, int* score) {
  *score = kDefaultScore;
  const size_t semi = rest.find(';');
  if (semi == std::string_view::npos) return ScoreField::kNone;
  std::string_view field = rest.substr(semi + 1);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  bool negative = false;
  if (!field.empty() && (field.front() == '-' || field.front() == '+')) {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  if (field.empty()) return ScoreField::kBad;
  long value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return ScoreField::kBad;
    if (value <= kMaxScore) value = value * 10 + (c - '0');
  }
  if (negative && value != 0) return ScoreField::kOutOfRange;
  if (value > kMaxScore) return ScoreField::kOutOfRange;
  *score = static_cast<int>(value);
  return ScoreField::kScore;
}

int WordScores::Score(const uint8_t* codes, int len) const {
  if (scores_.empty() || len <= 0) return kDefaultScore;
  const auto it =
      scores_.find(std::string(reinterpret_cast<const char*>(codes), static_cast<size_t>(len)));
  return it == scores_.end() ? kDefaultScore : it->second;
}

void WordScores::Set(std::string_view codes, int score) {
  if (score == kDefaultScore) {
    scores_.erase(std::string(codes));
  } else {
    scores_[std::string(codes)] = static_cast<uint8_t>(score);
  }
}

std::string ScoredListBeside(const std::string& dictionary_path) {
  const std::filesystem::path path(dictionary_path);
  std::filesystem::path beside = path;
  if (path.extension() == ".dic" || path.extension() == ".DIC") beside.replace_extension();
  beside += ".scores.txt";
  return beside.string();
}

namespace {

bool ReadScoredText(const std::string& text, const Alphabet& alphabet, WordScores* scores,
                    ScoreSummary* summary) {
  DictionaryWords words(text, alphabet);
  if (words.coded()) return true;  // a coded file carries no scores
  RecordingPrompter quiet;
  std::string_view word;
  while (words.Next(&word)) {
    int score = kDefaultScore;
    switch (ParseScoreField(words.rest(), &score)) {
      case ScoreField::kNone:
        ++summary->unscored;
        break;
      case ScoreField::kScore:
        ++summary->scored;
        break;
      case ScoreField::kBad:
      case ScoreField::kOutOfRange:
        if (summary->bad++ == 0) summary->first_bad = std::string(word) + std::string(words.rest());
        break;
    }
    const std::string codes = alphabet.ToCodes(word, quiet);
    if (codes.size() >= static_cast<size_t>(kMinWordLength)) scores->Set(codes, score);
  }
  return true;
}

}  // namespace

bool LoadWordScores(const std::string& dictionary_path, const Alphabet& alphabet,
                    WordScores* scores, ScoreSummary* summary, std::string* scored_list) {
  ScoreSummary local;
  if (summary == nullptr) summary = &local;
  std::string text;
  if (!ReadDictionaryText(dictionary_path, &text)) return false;
  if (text.empty() || text[0] != kCodedMarker) {
    if (scored_list != nullptr) *scored_list = dictionary_path;
    return ReadScoredText(text, alphabet, scores, summary);
  }
  const std::string beside = ScoredListBeside(dictionary_path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(beside, ec)) return true;
  if (scored_list != nullptr) *scored_list = beside;
  text.clear();
  if (!ReadDictionaryText(beside, &text)) return false;
  return ReadScoredText(text, alphabet, scores, summary);
}

std::string ScoreSummaryText(const ScoreSummary& summary) {
  if (summary.bad == 0) return "";
  return std::to_string(summary.bad) +
         " Zeile(n) mit ungültiger Bewertung (erlaubt: ;0 bis ;100) erhalten die Bewertung " +
         std::to_string(kDefaultScore) + ", zum Beispiel: " + Cp1252ToUtf8(summary.first_bad);
}

std::shared_ptr<BogPoint> StoreWithMinScore(const BogPoint& store, const WordScores& scores,
                                            int min_score) {
  auto out = std::make_shared<BogPoint>(std::max(store.TotalWords(), 1000));
  RecordingPrompter quiet;
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    for (int k = 0; k < kLetterCount; ++k) {
      store.ForEachInChain(len, 0, k, [&](const uint8_t* codes, int n) {
        if (scores.Score(codes, n) >= min_score) out->InsertCodes(codes, n, quiet);
        return Receive::kContinue;
      });
    }
  }
  return out;
}

std::vector<ScoredWord> GridWordScores(const Simpelarr& grid, const Alphabet& alphabet,
                                       const WordScores& scores) {
  std::vector<ScoredWord> out;
  RecordingPrompter quiet;
  auto take = [&](const std::string& run) {
    if (run.size() < static_cast<size_t>(kMinWordLength) || run.find(' ') != std::string::npos) {
      return;
    }
    const std::string codes = alphabet.ToCodes(run, quiet);
    out.push_back({run, codes.size() == run.size() ? scores.Score(codes) : kDefaultScore});
  };
  for (int dir = 0; dir < 2; ++dir) {
    const int lines = dir == 0 ? grid.height() : grid.width();
    const int cells = dir == 0 ? grid.width() : grid.height();
    for (int a = 0; a < lines; ++a) {
      std::string run;
      for (int b = 0; b <= cells; ++b) {
        const char c = b == cells ? '#' : (dir == 0 ? grid.At(b, a) : grid.At(a, b));
        if (c != '#') {
          run.push_back(c);
          continue;
        }
        take(run);
        run.clear();
      }
    }
  }
  return out;
}

ScoreFigures SummarizeScores(const std::vector<ScoredWord>& words) {
  ScoreFigures f;
  if (words.empty()) return f;
  long long sum = 0;
  f.lowest = kMaxScore;
  for (const ScoredWord& w : words) {
    sum += w.score;
    f.lowest = std::min(f.lowest, w.score);
  }
  f.words = static_cast<int>(words.size());
  f.mean = static_cast<double>(sum) / static_cast<double>(words.size());
  return f;
}

}  // namespace kq
