// kq anagram: the anagram searches on the command line; writes anagram.txt and prints it.
#include <limits.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "builder/anagram/anagram_finder.h"
#include "builder/cli/args.h"
#include "builder/cli/commands.h"
#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_file.h"
#include "builder/dictionary/dictionary_maintenance.h"
#include "builder/shell/paths.h"
#include "platform/prompter.h"

namespace kq::cli {
namespace {

constexpr char kUsage[] =
    "usage: kq anagram TEXT [--dict FILE] [--lang N] [--min N] [--max N] [--answers N]\n"
    "                  [--words N] [--with WORDS | --verbs | --list FILE]\n"
    "  Searches the dictionary (default: the bundled Grosse.dic, language 2) for lines of\n"
    "  words that use exactly the letters of TEXT, writes them to anagram.txt in the current\n"
    "  folder and prints them.\n"
    "  --min 1..5 (3)  --max 4..25 (25)  --answers 1000..10000 (2000)  --words 1..15 (3);\n"
    "  a value outside its range falls back to 1, 25, 2000 or 6.\n"
    "  --with WORDS  lines that start with the given words\n"
    "  --verbs       lines that start with a verb of verbs.txt (current folder, else bundled)\n"
    "  --list FILE   lines that start with a word of the list in FILE\n";
constexpr char kDefaultDictionary[] = "Grosse.dic";

int Usage(const std::string& error) {
  if (!error.empty()) std::fprintf(stderr, "kq: %s\n", error.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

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
  const auto unknown = args.UnknownFlags({"--verbs"});
  if (!unknown.empty()) return Usage("unknown option " + unknown.front());
  if (args.positional().empty()) return Usage("TEXT is missing");
  const int forms = (args.Value("--with") ? 1 : 0) + (args.Flag("--verbs") ? 1 : 0) +
                    (args.Value("--list") ? 1 : 0);
  if (forms > 1) return Usage("--with, --verbs and --list exclude each other");

  std::string text;
  for (const auto& word : args.positional()) {
    if (!text.empty()) text += ' ';
    text += FromTerminal(word);
  }

  StderrPrompter prompter;
  Alphabet alphabet;
  alphabet.SetLanguage(static_cast<int>(lang), prompter);
  const std::string dict = args.Value("--dict").value_or(BundledFile(kDefaultDictionary));
  struct stat st;
  const long long size = ::stat(dict.c_str(), &st) == 0 ? st.st_size : 0;
  auto store = std::make_unique<BogPoint>(NewVocabularyTotal(size));
  if (!LoadDictionary(*store, dict, alphabet, prompter)) return 1;

  auto clamp = [](long long v) {
    return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
  };
  AnagramFinder finder(prompter);
  finder.set_settings(
      AnagramSettings::Accept(clamp(min_len), clamp(max_len), clamp(answers), clamp(words)));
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
    std::fprintf(stderr, "kq: %s was not written\n", finder.result_path().c_str());
    return 1;
  }
  std::string out = ForTerminal(finder.result_text());
  if (!out.empty() && out.back() != '\n') out += '\n';
  std::fputs(out.c_str(), stdout);
  return 0;
}

}  // namespace kq::cli
