// kq anagram: the anagram searches on the command line; writes anagram.txt and prints it.
#include <limits.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "builder/anagram/anagram_finder.h"
#include "builder/cli/args.h"
#include "builder/cli/cache_option.h"
#include "builder/cli/commands.h"
#include "builder/cli/interrupt.h"
#include "builder/cli/text_checks.h"
#include "builder/cli/usage.h"
#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_file.h"
#include "builder/dictionary/dictionary_maintenance.h"
#include "builder/shell/paths.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/safe_write.h"

namespace kq::cli {

const char kAnagramUsage[] =
    "usage: kq anagram TEXT [--dict FILE] [--lang N] [--min N] [--max N] [--answers N]\n"
    "                  [--words N] [--with WORDS | --verbs | --list FILE] [--no-cache]\n"
    "  Searches the dictionary (default: the bundled Grosse.dic, language 2) for lines of\n"
    "  words that use exactly the letters of TEXT, writes them to anagram.txt in the current\n"
    "  folder and prints them.\n"
    "  --min 1..5 (3)  --max 4..25 (25)  --answers 1000..10000 (2000)  --words 1..15 (3);\n"
    "  a value outside its range falls back to 1, 25, 2000 or 6.\n"
    "  --with WORDS  lines that start with the given words\n"
    "  --verbs       lines that start with a verb of verbs.txt (current folder, else bundled)\n"
    "  --list FILE   lines that start with a word of the list in FILE\n"
    "  TEXT holds letters of the language and spaces only. A long search shows its progress\n"
    "  on stderr; Ctrl-C stops it and keeps the lines found so far (exit code "
    "1).\n" KQ_NO_CACHE_HELP;

namespace {

constexpr char kDefaultDictionary[] = "Grosse.dic";
// Texts at least this long show the search's progress.
constexpr size_t kProgressLetters = 20;

int Usage(const std::string& error) {
  return UsageError(kAnagramUsage, error);
}

// Shows the search's progress on one stderr line, at most about twice a second.
class ProgressLine {
 public:
  void Show(const AnagramFinder::Progress& p) {
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && now - last_ < std::chrono::milliseconds(500)) return;
    last_ = now;
    shown_ = true;
    std::fprintf(stderr, "\rkq anagram: %llu words tried, %d lines found (Ctrl-C stops)",
                 static_cast<unsigned long long>(p.steps), p.lines);
    std::fflush(stderr);
  }
  ~ProgressLine() {
    if (shown_) std::fputs("\n", stderr);
  }

 private:
  std::chrono::steady_clock::time_point last_;
  bool shown_ = false;
};

// A file shipped with the program, else the name itself (which then fails to load with the
// loader's own message).
std::string BundledFile(const std::string& name) {
  std::string path = FindBundledFile(name);
  return path.empty() ? name : path;
}

}  // namespace

int RunAnagramCommand(const Argv& argv) {
  Args args(argv,
            {"--dict", "--lang", "--min", "--max", "--answers", "--words", "--with", "--list"});
  const long long lang = args.Int("--lang", lang::kGerman);
  const long long min_len = args.Int("--min", 3);
  const long long max_len = args.Int("--max", 25);
  const long long answers = args.Int("--answers", 2000);
  const long long words = args.Int("--words", 3);
  if (!args.ok()) return Usage(args.error());
  const auto unknown = args.UnknownFlags({"--verbs", kNoCacheFlag});
  if (!unknown.empty()) return Usage("unknown option " + unknown.front());
  if (args.positional().empty()) return Usage("TEXT is missing");
  const int forms = (args.Value("--with") ? 1 : 0) + (args.Flag("--verbs") ? 1 : 0) +
                    (args.Value("--list") ? 1 : 0);
  if (forms > 1) return Usage("--with, --verbs and --list exclude each other");

  std::string text;
  for (const auto& word : args.positional()) {
    if (std::string problem = OutsideCodePageProblem(word); !problem.empty()) {
      return Usage("in the text: " + problem);
    }
    if (!text.empty()) text += ' ';
    text += FromTerminal(word);
  }

  StderrPrompter prompter;
  Alphabet alphabet;
  alphabet.SetLanguage(static_cast<int>(lang), prompter);
  const std::string dict = args.Value("--dict").value_or(BundledFile(kDefaultDictionary));
  // A character outside the alphabet would count as a letter no word has, so that nothing
  // could ever be found: it is refused.
  if (std::string problem = NonLetterProblem(text, alphabet, " "); !problem.empty()) {
    return Usage("in the text: " + problem);
  }
  if (const auto given = args.Value("--with")) {
    if (std::string problem = OutsideCodePageProblem(*given); !problem.empty()) {
      return Usage("in --with: " + problem);
    }
    if (std::string problem = NonLetterProblem(FromTerminal(*given), alphabet, " ");
        !problem.empty()) {
      return Usage("in --with: " + problem);
    }
  }
  auto store = std::make_unique<BogPoint>(VocabularyTotalForFile(dict));
  StoreCachePlace cache_place;
  if (!LoadDictionary(*store, dict, alphabet, prompter, nullptr,
                      StoreCacheFor(args, &cache_place))) {
    ReportReadFailure("dictionary", dict);
    return 1;
  }
  if (ReportEmptyOrDroppedList(dict, *store)) return 1;
  if (std::string problem = MissingLettersProblem(text, *store, alphabet, "text");
      !problem.empty()) {
    std::fprintf(stderr, "kq: %s: %s\n", dict.c_str(), problem.c_str());
    return 1;
  }

  auto clamp = [](long long v) {
    return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
  };
  AnagramFinder finder(prompter);
  finder.set_settings(
      AnagramSettings::Accept(clamp(min_len), clamp(max_len), clamp(answers), clamp(words)));
  // Ctrl-C is Esc for the search.
  EscapeFlag escape;
  InterruptAsEscape interrupt(escape);
  finder.set_stop_keys(&escape);
  ProgressLine progress;
  if (text.size() >= kProgressLetters) {
    finder.set_progress([&](const AnagramFinder::Progress& p) { progress.Show(p); });
  }
  bool written;
  if (const auto given = args.Value("--with")) {
    written = finder.FindAnagramsWith(*store, alphabet, text, FromTerminal(*given));
  } else if (args.Flag("--verbs")) {
    const std::string verbs = CanOpenForReading(AnagramFinder::kVerbFile)
                                  ? std::string(AnagramFinder::kVerbFile)
                                  : BundledFile(AnagramFinder::kVerbFile);
    written = finder.FindAnagramsWithVerbs(*store, alphabet, text, verbs);
  } else if (const auto list = args.Value("--list")) {
    written = finder.FindAnagramsWithListFile(*store, alphabet, text, *list);
  } else {
    written = finder.FindAnagrams(*store, alphabet, text);
  }
  if (!written) {
    // Given words that do not fit have shown their message already; say in any case that
    // the file was left as it was.
    const std::string why = WriteObstacle(finder.result_path());
    std::fprintf(stderr, "kq: %s was not written%s%s\n", finder.result_path().c_str(),
                 why.empty() ? "" : ": ", why.c_str());
    return 1;
  }
  std::string out = ForTerminal(finder.result_text());
  if (!out.empty() && out.back() != '\n') out += '\n';
  std::fputs(out.c_str(), stdout);
  if (finder.stopped()) {
    std::fprintf(stderr, "kq: the search was stopped; %s holds the %d lines found so far\n",
                 finder.result_path().c_str(), finder.line_count());
    return 1;
  }
  return finder.line_count() > 0 ? 0 : 1;
}

}  // namespace kq::cli
