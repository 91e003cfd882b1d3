// Forced-word lists, placement and the forced-word attempts and run.
#include "builder/generator/forced_words.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "builder/generator/walk_builder.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace kq {
namespace {

// Upper case in cp1252: a..z, the accented small letters and š œ ž ÿ; ß has none.
char UpperCp1252(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 32);
  switch (c) {
    case 0x9A:
      return static_cast<char>(0x8A);
    case 0x9C:
      return static_cast<char>(0x8C);
    case 0x9E:
      return static_cast<char>(0x8E);
    case 0xFF:
      return static_cast<char>(0x9F);
    default:
      return ch;
  }
}

// The forced words of a text, one a line, blank lines skipped.
std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  LineReader lines(text);
  std::string_view line;
  while (lines.Next(&line)) {
    std::string w = ForcedWordFromLine(line);
    if (!w.empty()) words.push_back(std::move(w));
  }
  return words;
}

}  // namespace

bool Tvang::Add(std::string_view word) {
  if (word.empty() || word.size() > static_cast<size_t>(kMaxLength) || count_ >= kMaxWords) {
    return false;
  }
  Word& w = words_[count_++];
  std::memcpy(w.text, word.data(), word.size());
  w.text[word.size()] = '\0';
  w.len = static_cast<int>(word.size());
  return true;
}

std::string ForcedWordFromLine(std::string_view line) {
  std::string w;
  if (LooksLikeUtf8(line)) {
    Utf8ToCp1252(line, &w);
  } else {
    w = std::string(line);
  }
  while (!w.empty() && static_cast<unsigned char>(w.back()) < '!') w.pop_back();
  for (char& c : w) c = UpperCp1252(c);
  return w;
}

std::string ForcedWordsEditText(const ForcedWordSettings& settings) {
  std::string text;
  if (!ReadTextStream(settings.typed_words_file, &text)) return "";
  std::string out;
  for (const auto& w : WordsOf(text)) {
    if (!out.empty()) out += "\r\n";
    out += w;
  }
  return out;
}

bool StoreForcedWordsDialog(std::string_view typed_text, const ForcedWordSettings& chosen,
                            ForcedWordSettings& settings, Prompter& prompter) {
  // The edit control's text has CR LF line breaks already; the file gets them as they are.
  std::string text(typed_text);
  text += "\r\n";
  if (!WriteFileAtomic(settings.typed_words_file, text)) {
    prompter.Show("Kunne ikke finde/åbne filen Tvang.txt\nDin opsætning er IKKE ændret", "FEJL");
    return false;
  }
  std::string typed_file = settings.typed_words_file;
  settings = chosen;
  settings.typed_words_file = typed_file;
  return true;
}

bool ReadForcedWords(Tvang& list, const std::string& path, Prompter& prompter) {
  list.Clear();
  std::string text;
  if (!ReadTextStream(path, &text)) {
    prompter.Show("Kunne ikke finde/åbne filen", TextForMessage(path));
    return false;
  }
  for (const auto& w : WordsOf(text)) list.Add(w);  // words that do not fit are refused
  return true;
}

bool DrawForcedWords(Tvang& list, ForcedWordSettings& settings, const Samling& model,
                     Random& random, Clock& clock) {
  std::string text;
  if (!ReadTextStream(settings.word_file, &text)) return false;
  Simpelarr grid = ProjectWithoutLetters(model);
  grid.BuildSlots();
  std::vector<bool> slot_length(Tvang::kMaxLength + 1, false);
  for (const EtOrd& s : grid.slots()) {
    if (s.len > 0 && s.len <= Tvang::kMaxLength) slot_length[static_cast<size_t>(s.len)] = true;
  }
  std::vector<std::string> kept;
  for (auto& w : WordsOf(text)) {
    if (w.size() <= static_cast<size_t>(Tvang::kMaxLength) && slot_length[w.size()]) {
      kept.push_back(std::move(w));
    }
  }
  if (kept.empty()) return false;
  const int n = static_cast<int>(kept.size());
  random.Seed(static_cast<uint32_t>(clock.Now()));
  if (n < settings.draw_count) settings.draw_count = n;
  // The list has room for 100; rand() reaches only the first 32768 words.
  const int reachable = std::min(n, Random::kRandMax + 1);
  const int want =
      std::min(std::min(settings.draw_count, static_cast<int>(Tvang::kMaxWords)), reachable);
  std::vector<bool> taken(kept.size(), false);
  list.Clear();
  while (list.count() < want) {
    int i = random.Rand() % n;
    if (taken[static_cast<size_t>(i)]) continue;
    taken[static_cast<size_t>(i)] = true;
    list.Add(kept[static_cast<size_t>(i)]);
  }
  return true;
}

bool PlaceForcedWords(Simpelarr& grid, const Tvang& list, int k, Random& random,
                      Prompter& prompter) {
  constexpr size_t kMaxChoices = 40;
  for (; k < list.count(); ++k) {
    const Tvang::Word& word = list[k];
    grid.BuildSlots();
    std::vector<EtOrd*> fits;
    for (EtOrd& s : grid.slots()) {
      if (fits.size() >= kMaxChoices) break;
      if (s.len != word.len) continue;
      bool agree = true;
      for (int i = 0; i < word.len && agree; ++i) {
        agree = s.text[i] == ' ' || s.text[i] == word.text[i];
      }
      if (agree) fits.push_back(&s);
    }
    if (fits.empty()) return false;
    EtOrd* chosen =
        fits.size() == 1 ? fits[0] : fits[static_cast<size_t>(random.Rand()) % fits.size()];
    std::memcpy(chosen->text, word.text, static_cast<size_t>(word.len));
    grid.WriteSlot(*chosen, prompter);
  }
  return true;
}

AttemptResult AttemptWithForcedWords(RunContext& ctx, const Tvang& list) {
  ctx.run.attempt_start = ctx.clock.Now();
  Simpelarr grid = ProjectWithoutLetters(ctx.model);
  ++ctx.run.tries;
  bool placed = false;
  for (int i = 0; i < 100 && !placed; ++i) {
    Simpelarr copy = grid;
    if (PlaceForcedWords(copy, list, 0, ctx.random, ctx.prompter)) {
      grid = copy;
      placed = true;
    }
  }
  if (!placed) return AttemptResult{AttemptOutcome::kNotPlaced, 0};
  ProgressSnapshot start;
  start.status = "Tvang start:";
  start.grid = GridSnapshot::Of(grid);
  start.produced = ctx.run.produced;
  start.tries = ctx.run.tries;
  start.attempt_start = ctx.run.attempt_start;
  ctx.host.DrawGrid(start);
  if (ctx.filler.UsesWalk()) {
    Simpelarr marked = grid;
    BuildWalk(marked, ctx.walk, ctx.prompter);
  }
  SyncFillCounters(ctx);
  ctx.host.DrawCounts(ctx.run.produced, ctx.run.tries, ctx.run.attempt_start);
  grid.BuildSlots();
  const FillResult r = ctx.filler.Fill(grid, false);
  if (!r.filled()) return AttemptResult{OutcomeOf(r), r.visits};
  const bool stored = StoreRawCrossword(ctx.run, ctx.output_folder, ctx.prompter, ctx.host, grid);
  CopyCrosswordIntoModel(grid, ctx.model);
  return AttemptResult{stored ? AttemptOutcome::kWritten : AttemptOutcome::kNotWritten, r.visits};
}

bool ForcedWordsFitSlots(const Tvang& list, const Samling& model, Prompter& prompter) {
  Simpelarr grid = ProjectWithoutLetters(model);
  grid.BuildSlots();
  for (int k = 0; k < list.count(); ++k) {
    const bool fits = std::any_of(grid.slots().begin(), grid.slots().end(),
                                  [&](const EtOrd& s) { return s.len == list[k].len; });
    if (fits) continue;
    prompter.Show("Kein Wort im Modell hat die Länge von \"" +
                      TextForMessage(std::string(list[k].view())) + "\"",
                  "Generieren", MsgIcon::kError);
    return false;
  }
  return true;
}

bool RunForcedWords(RunContext& ctx, ForcedWordSettings& settings, Tvang& list) {
  if (!ctx.filler.Ready()) return false;
  list.Clear();
  if (!settings.use_word_file) {
    ReadForcedWords(list, settings.typed_words_file, ctx.prompter);
    if (!ForcedWordsFitSlots(list, ctx.model, ctx.prompter)) return false;
  }
  RunScope scope(ctx);
  if (!scope.Begin()) return false;
  int unplaced = 0;
  for (int c = 0;; ++c) {
    if (settings.use_word_file && c % 5 == 0) {
      if (!DrawForcedWords(list, settings, ctx.model, ctx.random, ctx.clock)) break;
      c = 0;
    }
    const AttemptResult r = AttemptWithForcedWords(ctx, list);
    unplaced = r.outcome == AttemptOutcome::kNotPlaced ? unplaced + 1 : 0;
    if (unplaced >= kMaxUnplacedAttempts) {
      ctx.prompter.Show("Die vorgegebenen Wörter lassen sich nicht zusammen in das Modell setzen",
                        "Generieren", MsgIcon::kError);
      break;
    }
    if (!GoOnAfter(ctx, r)) break;
  }
  scope.End();
  return true;
}

}  // namespace kq
