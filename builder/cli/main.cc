// kq: the crossword builder on the command line.
#include <cstdio>
#include <cstring>
#include <string>

#include "builder/cli/commands.h"
#include "builder/cli/usage.h"

namespace {

constexpr char kHelp[] =
    "usage: kq COMMAND [ARGS...]\n"
    "commands:\n"
    "  generate TEMPLATE   make raw crosswords from a template (.skb)\n"
    "  fill MODEL          fill one model with words of a dictionary and print the grid\n"
    "  walk build MODEL    build a walk (.vej) for a model\n"
    "  model show FILE     print a model's grid and its slots\n"
    "  grep PATTERN        every dictionary word that fits a pattern\n"
    "  dict ...            dictionary statistics, conversion, add, subtract and join\n"
    "  anagram TEXT        anagrams of a text, written to anagram.txt\n"
    "  finish RAW -o OUT   finish a raw crossword: clues, arrows, solution word (.pdf .svg .ipuz)\n"
    "'kq COMMAND --help' shows the usage of a command; --version shows the version.\n";

struct Command {
  const char* name;
  int (*run)(const kq::cli::Argv&);
  const char* usage;
};

constexpr Command kCommands[] = {
    {"generate", kq::cli::RunGenerateCommand, kq::cli::kGenerateUsage},
    {"fill", kq::cli::RunFillCommand, kq::cli::kFillUsage},
    {"walk", kq::cli::RunWalkCommand, kq::cli::kWalkUsage},
    {"model", kq::cli::RunModelCommand, kq::cli::kModelUsage},
    {"grep", kq::cli::RunGrepCommand, kq::cli::kGrepUsage},
    {"dict", kq::cli::RunDictCommand, kq::cli::kDictUsage},
    {"anagram", kq::cli::RunAnagramCommand, kq::cli::kAnagramUsage},
    {"finish", kq::cli::RunFinishCommand, kq::cli::kFinishUsage},
};

int Run(int argc, char** argv) {
  if (argc < 2) return kq::cli::UsageError(kHelp, "");
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    return *kq::cli::HelpOrVersion({"--help"}, kHelp);
  }
  if (name == "--version") return *kq::cli::HelpOrVersion({"--version"}, kHelp);
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    const kq::cli::Argv words(argv + 2, argv + argc);
    if (const auto code = kq::cli::HelpOrVersion(words, command.usage)) return *code;
    return command.run(words);
  }
  return kq::cli::UsageError(kHelp, "unknown command '" + name + "'");
}

}  // namespace

int main(int argc, char** argv) {
  return kq::cli::FinishOutput(Run(argc, argv));
}
