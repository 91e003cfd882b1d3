// kq model show: prints a model file's grid and the slots derived from it.
#include <cstdio>
#include <string>

#include "builder/cli/args.h"
#include "builder/cli/commands.h"
#include "builder/cli/usage.h"
#include "builder/dictionary/alphabet.h"
#include "builder/model/model_file.h"
#include "builder/model/samling.h"
#include "builder/model/simpelarr.h"
#include "platform/prompter.h"

namespace kq::cli {

const char kModelUsage[] =
    "usage: kq model show FILE.ktd [--lang N]\n"
    "  Prints the grid (# clue cell, . empty cell, else the letter), then one line per slot\n"
    "  in slot-list order: x y len dir text (0-based; dir 0 across, 1 down; . empty cell).\n"
    "  --lang N picks the alphabet that decides letters of a picture-form file (default 2).\n";

namespace {

int Usage(const std::string& error) {
  return UsageError(kModelUsage, error);
}

// A cell or slot character for the terminal: '.' for an empty cell.
std::string Shown(char c) {
  return c == ' ' || c == '\0' ? "." : ForTerminal(std::string(1, c));
}

int Show(const std::string& path, int language) {
  StderrPrompter prompter;
  Alphabet alphabet;
  alphabet.SetLanguage(language, prompter);
  Samling model;
  std::string problem;
  if (!ReadModelFile(path, model, alphabet, prompter, &problem)) {
    std::fprintf(stderr, "kq: cannot read the model: %s\n", problem.c_str());
    return 1;
  }

  std::printf("%d x %d\n", model.width(), model.height());
  Simpelarr grid = ProjectWithLetters(model);
  for (int y = 0; y < grid.height(); ++y) {
    std::string line;
    for (char c : grid.Row(y)) line += c == '#' ? "#" : Shown(c);
    std::printf("%s\n", line.c_str());
  }
  grid.BuildSlots();
  std::printf("slots: %zu\n", grid.slots().size());
  for (const EtOrd& s : grid.slots()) {
    std::string text;
    for (const char* p = s.text; *p != 0; ++p) text += Shown(*p);
    std::printf("%d %d %d %d %s\n", s.x, s.y, s.len, s.dir, text.c_str());
  }
  return 0;
}

}  // namespace

int RunModelCommand(const Argv& argv) {
  Args args(argv, {"--lang"});
  if (!args.ok()) return Usage(args.error());
  const auto unknown = args.UnknownFlags({});
  if (!unknown.empty()) return Usage("unknown option " + unknown[0]);
  const long long language = args.Int("--lang", lang::kGerman);
  if (!args.ok()) return Usage(args.error());
  const auto& pos = args.positional();
  if (pos.size() != 2 || pos[0] != "show") return Usage("");
  // Any number SetLanguage does not know means English, also one beyond int.
  const bool fits = language >= -1000000 && language <= 1000000;
  return Show(pos[1], fits ? static_cast<int>(language) : lang::kEnglish);
}

}  // namespace kq::cli
