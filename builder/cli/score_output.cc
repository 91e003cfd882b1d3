// Word scores on the command line.
#include "builder/cli/score_output.h"

#include <cstdio>

#include "builder/cli/usage.h"

namespace kq::cli {

bool LoadScoresForFill(const std::string& dict_path, const Alphabet& alphabet, Prompter& prompter,
                       std::shared_ptr<const WordScores>* out) {
  auto scores = std::make_shared<WordScores>();
  ScoreSummary summary;
  std::string scored_list = dict_path;
  if (!LoadWordScores(dict_path, alphabet, scores.get(), &summary, &scored_list)) {
    ReportReadFailure("scores", scored_list);
    return false;
  }
  const std::string bad = ScoreSummaryText(summary);
  if (!bad.empty()) prompter.Show(bad, scored_list);
  *out = std::move(scores);
  return true;
}

void PrintScores(const std::string& label, const Simpelarr& grid, const Alphabet& alphabet,
                 const WordScores* scores) {
  static const WordScores kNone;
  const ScoreFigures f = SummarizeScores(GridWordScores(grid, alphabet, scores ? *scores : kNone));
  std::fprintf(stderr, "kq score: %s%smean %.1f, lowest %d, %d words\n", label.c_str(),
               label.empty() ? "" : ": ", f.mean, f.lowest, f.words);
}

}  // namespace kq::cli
