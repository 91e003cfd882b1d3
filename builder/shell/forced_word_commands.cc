// The forced-word dialog's decisions and its command.
#include "builder/shell/forced_word_commands.h"

#include <climits>

#include "builder/generator/filler.h"
#include "platform/cp1252.h"

namespace kq {

namespace {

// The number at the start of a text after blanks, as atoi reads it (0 when there is none;
// values beyond int's range are held at its edge).
int LeadingInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && std::string_view(" \t\n\v\f\r").find(s[i]) != std::string_view::npos) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > INT_MAX) break;
  }
  if (v > INT_MAX) v = INT_MAX;
  return static_cast<int>(negative ? -v : v);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

ForcedWordsForm OpenForcedWordsForm(const ForcedWordSettings& settings) {
  ForcedWordsForm form;
  form.words = Cp1252ToUtf8(ForcedWordsEditText(settings));
  ReplaceAll(form.words, "\r\n", "\n");
  form.use_word_file = settings.use_word_file;
  form.count = std::to_string(settings.draw_count);
  form.word_file = settings.word_file;
  return form;
}

void AcceptForcedWordsForm(ShellPort& port, const ForcedWordsForm& form,
                           ForcedWordSettings& settings) {
  ForcedWordSettings chosen = settings;
  chosen.use_word_file = form.use_word_file;
  chosen.draw_count = LeadingInt(form.count);
  chosen.word_file = form.word_file;
  std::string typed = form.words;
  ReplaceAll(typed, "\n", "\r\n");
  std::string bytes;
  Utf8ToCp1252(typed, &bytes);
  StoreForcedWordsDialog(bytes, chosen, settings, port.prompter());
}

void ForcedWordsCommand(ShellPort& port, AppState& app, const ShowForcedWordsDialog& show,
                        const ForcedRunHook& run_hook) {
  // The walk search needs a walk before the dialog is worth showing (each attempt builds its
  // own around the placed words, but the run is refused without one, as every run is).
  if (app.work().strategy() == FillStrategy::kWalk && app.work().walk().empty()) {
    port.prompter().Show(
        "Sie müssen einen passenden Weg\n Durch das Rätsel holen oder schaffen\nBevor Sie "
        "autogenerieren können",
        "Noch einmal");
    return;
  }
  app.work().forced_words().Clear();
  ForcedWordSettings& settings = app.config().forced_word_settings();
  if (!show(settings)) return;
  if (!run_hook) return;
  run_hook([](RunWork& w) { RunForcedWords(w.ctx, w.forced_settings, w.forced_words); });
}

}  // namespace kq
