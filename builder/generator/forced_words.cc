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

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The forced words of a text, one a line, blank lines skipped; a byte-order mark at the start
// is no part of the first word.
std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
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
  for (char& c : w) c = Cp1252Upper(c);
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
  for (const auto& w : WordsOf(text)) {
    bool listed = false;
    for (int k = 0; k < list.count() && !listed; ++k) listed = list[k].view() == w;
    if (!listed) list.Add(w);  // words that do not fit are refused
  }
  return true;
}

uint32_t LettersInUse(const BogPoint& dictionary) {
  uint32_t used = 0;
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    if (dictionary.WordCount(len) == 0) continue;
    for (int pos = 0; pos < len; ++pos) {
      for (int k = 0; k < 32; ++k) {
        if ((used >> k & 1u) == 0 && dictionary.strip(len).chain(pos, k).count > 0) {
          used |= 1u << k;
        }
      }
    }
  }
  return used;
}

std::string ForcedWordProblem(std::string_view word, const Alphabet& alphabet,
                              uint32_t letters_in_use) {
  const std::string shown = "\"" + PrintableText(word) + "\"";
  if (word.size() > static_cast<size_t>(Tvang::kMaxLength)) {
    return "Das Wort " + shown + " ist länger als " + std::to_string(Tvang::kMaxLength) +
           " Buchstaben";
  }
  for (char c : word) {
    const uint8_t code = alphabet.Code(c);
    const std::string ch = c == ' ' ? std::string("Leerzeichen") : PrintableText(std::string(1, c));
    if (code == 0) {
      return "Das Wort " + shown + " enthält \"" + ch + "\", das kein Buchstabe der Sprache ist";
    }
    if ((letters_in_use >> LetterNumber(code) & 1u) == 0) {
      return "Das Wort " + shown + " enthält \"" + ch +
             "\", das in keinem Wort des Wörterbuchs vorkommt";
    }
  }
  return "";
}

bool CheckForcedWords(const Tvang& list, const Alphabet& alphabet, const BogPoint* dictionary,
                      Prompter& prompter) {
  const uint32_t in_use = dictionary != nullptr ? LettersInUse(*dictionary) : ~0u;
  for (int k = 0; k < list.count(); ++k) {
    const std::string problem = ForcedWordProblem(list[k].view(), alphabet, in_use);
    if (problem.empty()) continue;
    prompter.Show(problem, "Generieren", MsgIcon::kError);
    return false;
  }
  return true;
}

WordFileSummary ReadWordFile(const std::string& path, const Samling& model,
                             const Alphabet* alphabet, const BogPoint* dictionary) {
  WordFileSummary summary;
  std::string text;
  if (!ReadTextStream(path, &text)) return summary;
  summary.readable = true;
  Simpelarr grid = ProjectWithoutLetters(model);
  grid.BuildSlots();
  std::vector<bool> slot_length(Tvang::kMaxLength + 1, false);
  for (const EtOrd& s : grid.slots()) {
    if (s.len > 0 && s.len <= Tvang::kMaxLength) slot_length[static_cast<size_t>(s.len)] = true;
  }
  const uint32_t in_use = dictionary != nullptr ? LettersInUse(*dictionary) : ~0u;
  std::vector<std::string> words = WordsOf(text);
  summary.lines = static_cast<int>(words.size());
  for (auto& w : words) {
    if (w.size() > static_cast<size_t>(Tvang::kMaxLength) || !slot_length[w.size()]) continue;
    if (alphabet != nullptr && !ForcedWordProblem(w, *alphabet, in_use).empty()) {
      ++summary.dropped;
      continue;
    }
    summary.kept.push_back(std::move(w));
  }
  // A word listed twice is still one word.
  std::vector<std::string> sorted = summary.kept;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    std::vector<std::string> once;
    for (auto& w : summary.kept) {
      if (std::find(once.begin(), once.end(), w) == once.end()) once.push_back(std::move(w));
    }
    summary.kept = std::move(once);
  }
  return summary;
}

bool DrawForcedWords(Tvang& list, ForcedWordSettings& settings, const Samling& model,
                     Random& random, Clock& clock, const Alphabet* alphabet,
                     const BogPoint* dictionary, bool reseed) {
  WordFileSummary file = ReadWordFile(settings.word_file, model, alphabet, dictionary);
  std::vector<std::string>& kept = file.kept;
  if (kept.empty()) return false;
  // How many slots of each length the model has: more words of one length than that can
  // never be placed together.
  Simpelarr grid = ProjectWithoutLetters(model);
  grid.BuildSlots();
  std::vector<int> room(Tvang::kMaxLength + 1, 0);
  for (const EtOrd& s : grid.slots()) {
    if (s.len > 0 && s.len <= Tvang::kMaxLength) ++room[static_cast<size_t>(s.len)];
  }
  const int n = static_cast<int>(kept.size());
  if (reseed) random.Seed(static_cast<uint32_t>(clock.Now()));
  if (n < settings.draw_count) settings.draw_count = n;
  // The list has room for 100; rand() reaches only the first 32768 words, and no length
  // more words than the model has slots of it.
  std::vector<int> reachable_of(Tvang::kMaxLength + 1, 0);
  for (int i = 0; i < std::min(n, Random::kRandMax + 1); ++i) {
    ++reachable_of[kept[static_cast<size_t>(i)].size()];
  }
  int reachable = 0;
  for (size_t len = 0; len < room.size(); ++len)
    reachable += std::min(room[len], reachable_of[len]);
  const int want =
      std::min(std::min(settings.draw_count, static_cast<int>(Tvang::kMaxWords)), reachable);
  std::vector<bool> taken(kept.size(), false);
  int untaken = std::min(n, Random::kRandMax + 1);
  list.Clear();
  // Each word drawn must find a slot beside the words drawn before it (their letters agree
  // where the slots cross); one that does not is put aside and another one drawn.
  SilentPrompter quiet;
  Simpelarr placed = grid;
  while (list.count() < want && untaken > 0) {
    int i = random.Rand() % n;
    if (taken[static_cast<size_t>(i)]) continue;
    taken[static_cast<size_t>(i)] = true;
    --untaken;
    const std::string& word = kept[static_cast<size_t>(i)];
    int& left = room[word.size()];
    if (left == 0) continue;
    Tvang one;
    one.Add(word);
    bool fits = false;
    for (int tries = 0; tries < 10 && !fits; ++tries) {
      Simpelarr copy = placed;
      if (PlaceForcedWords(copy, one, 0, random, quiet)) {
        placed = std::move(copy);
        fits = true;
      }
    }
    if (!fits) continue;
    --left;
    list.Add(word);
  }
  return list.count() > 0;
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
  bool crossings_fail = false;
  for (int i = 0; i < 100 && !placed; ++i) {
    Simpelarr copy = grid;
    if (!PlaceForcedWords(copy, list, 0, ctx.random, ctx.prompter)) continue;
    // A placement that leaves a crossing slot without any word cannot be filled: try
    // another one, as for words that found no slots.
    if (!ctx.filler.MayFill(copy)) {
      crossings_fail = true;
      continue;
    }
    grid = copy;
    placed = true;
  }
  if (!placed) {
    AttemptResult r{AttemptOutcome::kNotPlaced, 0};
    r.crossings_fail = crossings_fail;
    return r;
  }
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
  const Alphabet* alphabet = ctx.filler.fill_alphabet();
  const BogPoint* dictionary = ctx.filler.fill_dictionary();
  list.Clear();
  if (!settings.use_word_file) {
    ReadForcedWords(list, settings.typed_words_file, ctx.prompter);
    if (alphabet != nullptr && !CheckForcedWords(list, *alphabet, dictionary, ctx.prompter)) {
      return false;
    }
    if (!ForcedWordsFitSlots(list, ctx.model, ctx.prompter)) return false;
  }
  RunScope scope(ctx);
  if (!scope.Begin()) return false;
  int unplaced = 0;
  bool draw = true, first_draw = true;
  for (int c = 0;; ++c) {
    // A new draw before every fifth attempt, and at once after drawn words that could not
    // be placed together: the next attempt should not try the same words again.
    if (settings.use_word_file && (c % 5 == 0 || draw)) {
      if (!DrawForcedWords(list, settings, ctx.model, ctx.random, ctx.clock, alphabet, dictionary,
                           first_draw)) {
        break;
      }
      first_draw = draw = false;
      c = 0;
    }
    const AttemptResult r = AttemptWithForcedWords(ctx, list);
    unplaced = r.outcome == AttemptOutcome::kNotPlaced ? unplaced + 1 : 0;
    draw = r.outcome == AttemptOutcome::kNotPlaced;
    if (unplaced >= kMaxUnplacedAttempts) {
      std::string text =
          settings.use_word_file
              ? "Aus der Wortdatei ließen sich in " + std::to_string(kMaxUnplacedAttempts) +
                    " Ziehungen keine Wörter ziehen, die zusammen in das Modell passen"
              : std::string(
                    "Die vorgegebenen Wörter lassen sich nicht zusammen in das Modell "
                    "setzen");
      if (r.crossings_fail) text += ": kein Wort des Wörterbuchs kreuzt sie dort, wo sie passen";
      ctx.prompter.Show(text, "Generieren", MsgIcon::kError);
      break;
    }
    if (!GoOnAfter(ctx, r)) break;
  }
  scope.End();
  return true;
}

}  // namespace kq
