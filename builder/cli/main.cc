// kq: the crossword builder on the command line.
#include <cstdio>
#include <cstring>
#include <string>

#include "builder/cli/commands.h"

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
    "'kq COMMAND' alone shows the usage of a command.\n";

struct Command {
  const char* name;
  int (*run)(const kq::cli::Argv&);
};

constexpr Command kCommands[] = {
    {"generate", kq::cli::RunGenerateCommand}, {"fill", kq::cli::RunFillCommand},
    {"walk", kq::cli::RunWalkCommand},         {"model", kq::cli::RunModelCommand},
    {"grep", kq::cli::RunGrepCommand},         {"dict", kq::cli::RunDictCommand},
    {"anagram", kq::cli::RunAnagramCommand},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  for (const Command& command : kCommands) {
    if (name == command.name) return command.run(kq::cli::Argv(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "kq: unknown command '%s'\n", name.c_str());
  std::fputs(kHelp, stderr);
  return 2;
}
