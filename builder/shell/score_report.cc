// The grid's words with their scores.
#include "builder/shell/score_report.h"

#include <cstdio>

#include "builder/dictionary/word_scores.h"
#include "builder/model/simpelarr.h"
#include "platform/cp1252.h"

namespace kq {

std::string GridScoresText(const AppState& state) {
  static const WordScores kNone;
  const LoadedWork& work = state.work();
  const Simpelarr grid = ProjectWithLetters(state.document().model());
  const auto words = GridWordScores(grid, work.alphabet(), work.scores() ? *work.scores() : kNone);
  std::string text;
  if (words.empty()) {
    text = "Das Rätsel enthält noch keine vollständigen Wörter.\n";
  } else {
    for (const ScoredWord& w : words) {
      text += Cp1252ToUtf8(w.word) + "\t" + std::to_string(w.score) + "\n";
    }
    const ScoreFigures f = SummarizeScores(words);
    char line[128];
    std::snprintf(line, sizeof line, "\n%d Wörter, Mittel %.1f, niedrigste %d\n", f.words, f.mean,
                  f.lowest);
    text += line;
  }
  if (!work.scores() || work.scores()->empty()) {
    text += "Das Wörterbuch hat keine Bewertungen (alle Wörter zählen " +
            std::to_string(kDefaultScore) + ").\n";
  }
  text += "Mindestbewertung: " + std::to_string(work.min_score());
  return text;
}

void ShowGridScores(ShellPort& port, const AppState& state) {
  port.prompter().Show(GridScoresText(state), "Wörter und Bewertungen");
}

}  // namespace kq
