// The window's score commands.
#include "builder/window/score_commands.h"

#include <QInputDialog>
#include <QString>
#include <cstdio>

#include "builder/dictionary/word_scores.h"
#include "builder/model/simpelarr.h"
#include "platform/cp1252.h"

namespace kq {

std::optional<int> AskMinScore(QWidget* parent, int current) {
  bool ok = false;
  const int n = QInputDialog::getInt(
      parent, QString::fromUtf8("Mindestbewertung"),
      QString::fromUtf8("Wörter mit einer Bewertung unter diesem Wert (0 bis 100) werden beim "
                        "Füllen ausgelassen (0: alle Wörter)"),
      current, 0, kMaxScore, 1, &ok);
  if (!ok) return std::nullopt;
  return n;
}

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

}  // namespace kq
