// kq grep and kq dict: pattern search, statistics, conversion and list arithmetic on
// dictionary files.

#include <cstdio>
#include <memory>
#include <string>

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
#include "platform/prompter.h"
#include "platform/random.h"

namespace kq::cli {

const char kDictUsage[] =
    "usage: kq dict stats [FILE...] [--total T] [--lang N] [--no-cache]\n"
    "       kq dict convert IN OUT [--lang N] [--seed S] [--no-cache]\n"
    "       kq dict add|sub|join BASE LIST OUT [--lang N] [--seed S] [--no-cache]\n"
    "  convert writes any readable dictionary or word list in the coded form (the scores of a\n"
    "  scored list, WORT;SCORE, stay behind: keep the list beside OUT as NAME.scores.txt);\n"
    "  add/sub/join load BASE, add, remove or keep the words of LIST (a .dic or .txt file;\n"
    "  join leaves its intermediate bygtmp.dic in the current folder) and save to OUT.\n"
    "  When anything fails (LIST or BASE unreadable, bygtmp.dic or OUT unwritable), OUT is\n"
    "  left as it was and the exit code is 1.\n" KQ_NO_CACHE_HELP;
const char kGrepUsage[] =
    "usage: kq grep PATTERN --dict FILE [--lang N] [--no-cache]\n"
    "  PATTERN: 2 to 25 characters, letters of the language and ? or . for an unknown letter;\n"
    "  prints every word of the dictionary that fits it (exit code 1 when none "
    "does)\n" KQ_NO_CACHE_HELP;

namespace {

// Language, seed and the prompter of one command.
struct Session {
  StderrPrompter prompter;
  Alphabet alphabet;
  Random random;
  StoreCachePlace cache_place;
  const StoreCachePlace* cache = nullptr;  // null: no store cache
};

int Usage(const char* usage, const std::string& error) {
  return UsageError(usage, error);
}

// Reads --lang and --seed; false (with a message) when either is not a number.
bool Setup(Args& args, Session& s, const char* usage) {
  const long long lang = args.Int("--lang", lang::kGerman);
  const long long seed = args.Int("--seed", 1);
  if (!args.ok()) {
    Usage(usage, args.error());
    return false;
  }
  s.alphabet.SetLanguage(static_cast<int>(lang), s.prompter);
  s.random.Seed(static_cast<uint32_t>(seed));
  s.cache = StoreCacheFor(args, &s.cache_place);
  return true;
}

// A fresh store sized from the file, loaded with it. Null when the file cannot be read.
std::unique_ptr<BogPoint> LoadFresh(const std::string& path, Session& s) {
  auto store = std::make_unique<BogPoint>(VocabularyTotalForFile(path));
  if (!LoadDictionary(*store, path, s.alphabet, s.prompter, nullptr, s.cache)) {
    ReportReadFailure("dictionary", path);
    return nullptr;
  }
  if (ReportEmptyOrDroppedList(path, *store)) return nullptr;
  return store;
}

bool Save(const BogPoint& store, const std::string& path, Session& s) {
  if (SaveDictionary(store, path, s.alphabet, s.random, s.prompter)) return true;
  ReportWriteFailure("dictionary", path);
  return false;
}

int RunStats(Args& args, Session& s) {
  const long long total = args.Int("--total", kStartupTotal);
  if (!args.ok()) return Usage(kDictUsage, args.error());
  if (total < 0 || total > kMaxEmptyTotal * 100LL) {
    return Usage(kDictUsage, "--total is out of range");
  }
  BogPoint store(static_cast<int>(total));
  const auto& pos = args.positional();
  for (size_t i = 1; i < pos.size(); ++i) {
    if (!LoadDictionary(store, pos[i], s.alphabet, s.prompter, nullptr, s.cache)) {
      ReportReadFailure("dictionary", pos[i]);
      return 1;
    }
  }
  std::printf("%s\n", DictionaryStatistics(store).c_str());
  return 0;
}

int RunConvert(Args& args, Session& s) {
  const auto& pos = args.positional();
  if (pos.size() != 3) return Usage(kDictUsage, "dict convert takes IN and OUT");
  auto store = LoadFresh(pos[1], s);
  if (!store) return 1;
  return Save(*store, pos[2], s) ? 0 : 1;
}

int RunListArithmetic(Args& args, Session& s) {
  const auto& pos = args.positional();
  const std::string& op = pos[0];
  if (pos.size() != 4) return Usage(kDictUsage, "dict " + op + " takes BASE, LIST and OUT");
  const std::string& list = pos[2];
  if (!IsLoadExtension(list)) {
    return Usage(kDictUsage, "LIST must end in .dic, .DIC, .txt or .TXT: " + list);
  }
  std::unique_ptr<BogPoint> store = LoadFresh(pos[1], s);
  if (!store) return 1;
  // OUT is written only when every step before has worked.
  if (op == "add") {
    if (!LoadDictionary(*store, list, s.alphabet, s.prompter)) {
      ReportReadFailure("list", list);
      return 1;
    }
  } else if (op == "sub") {
    if (!SubtractVocabulary(*store, list, s.alphabet, s.prompter)) {
      ReportReadFailure("list", list);
      return 1;
    }
  } else {
    std::string reason;
    if (!JoinVocabulary(store, list, s.alphabet, s.random, s.prompter, kJoinTempFile, &reason)) {
      std::fprintf(stderr, "kq: the join failed, %s was not written: %s\n", pos[3].c_str(),
                   reason.c_str());
      return 1;
    }
  }
  return Save(*store, pos[3], s) ? 0 : 1;
}

}  // namespace

int RunGrepCommand(const Argv& argv) {
  Args args(argv, {"--dict", "--lang"});
  if (!args.ok()) return Usage(kGrepUsage, args.error());
  const auto unknown = args.UnknownFlags({kNoCacheFlag});
  if (!unknown.empty()) return Usage(kGrepUsage, "unknown option " + unknown[0]);
  Session s;
  if (!Setup(args, s, kGrepUsage)) return 2;
  const auto dict = args.Value("--dict");
  if (args.positional().size() != 1 || !dict) return Usage(kGrepUsage, "");
  if (const std::string problem = OutsideCodePageProblem(args.positional()[0]); !problem.empty()) {
    return Usage(kGrepUsage, "in the pattern " + args.positional()[0] + ": " + problem);
  }
  const std::string pattern = FromTerminal(args.positional()[0]);
  if (pattern.size() < kMinWordLength || pattern.size() > kMaxWordLength) {
    return Usage(kGrepUsage, "the pattern must have 2 to 25 characters");
  }
  // A character outside the alphabet would stand for no letter at all; it is refused rather
  // than searched for.
  if (const std::string problem = NonLetterProblem(pattern, s.alphabet, "?. "); !problem.empty()) {
    return Usage(kGrepUsage, "in the pattern " + args.positional()[0] + ": " + problem);
  }
  auto store = LoadFresh(*dict, s);
  if (!store) return 1;
  if (const std::string problem = MissingLettersProblem(pattern, *store, s.alphabet, "pattern");
      !problem.empty()) {
    std::fprintf(stderr, "kq: %s: %s\n", dict->c_str(), problem.c_str());
    return 1;
  }
  uint32_t rotation = kInitialRotation;
  std::string line;
  long long found = 0;
  const char* display = s.alphabet.display_table();
  store->ForEachMatch(pattern, s.alphabet, rotation, [&](const uint8_t* codes, int len) {
    line.clear();
    for (int i = 0; i < len; ++i) line.push_back(display[codes[i] & 31]);
    std::printf("%s\n", ForTerminal(line).c_str());
    ++found;
    return Receive::kContinue;
  });
  return found > 0 ? 0 : 1;
}

int RunDictCommand(const Argv& argv) {
  Args args(argv, {"--total", "--lang", "--seed"});
  if (!args.ok()) return Usage(kDictUsage, args.error());
  const auto unknown = args.UnknownFlags({kNoCacheFlag});
  if (!unknown.empty()) return Usage(kDictUsage, "unknown option " + unknown[0]);
  if (args.positional().empty()) return Usage(kDictUsage, "");
  Session s;
  if (!Setup(args, s, kDictUsage)) return 2;
  const std::string& op = args.positional()[0];
  SignalAfterWork signals;
  if (op == "stats") return signals.Finish(RunStats(args, s));
  if (op == "convert") return signals.Finish(RunConvert(args, s));
  if (op == "add" || op == "sub" || op == "join") return signals.Finish(RunListArithmetic(args, s));
  return Usage(kDictUsage, "unknown dict command " + op);
}

}  // namespace kq::cli
