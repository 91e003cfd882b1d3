// kq finish: a raw crossword (or a puzzle saved as ipuz) finished without a person: clues,
// clue cells with arrows, a solution word; written as PDF, SVG or ipuz.
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "builder/cli/args.h"
#include "builder/cli/commands.h"
#include "builder/cli/finisher.h"
#include "builder/cli/usage.h"
#include "builder/clues/clue_library.h"
#include "builder/clues/finish.h"
#include "builder/clues/ipuz.h"
#include "builder/clues/raw_reader.h"
#include "builder/shell/paths.h"
#include "drawer/typeset/module.h"
#include "platform/file_info.h"
#include "platform/file_system.h"
#include "platform/safe_write.h"
#include "platform/text_file.h"

namespace kq::cli {

const char kFinishUsage[] =
    "usage: kq finish RAW|PUZZLE.ipuz -o OUT.pdf|OUT.svg|OUT.ipuz [--lang N] [--clues FILE]\n"
    "                 [--solution-word WORT] [--seed S]\n"
    "  finishes a raw crossword (or a puzzle saved as ipuz): every word gets a clue from the\n"
    "  language's clue database and the person's clue file (when one fits), a clue cell next\n"
    "  to its first letter with its arrow, and the grid a solution word (WORT, else one\n"
    "  chosen). The output's extension says the format: .pdf (puzzle page and solution page),\n"
    "  .svg (the puzzle page; the solution page beside it as OUT-loesung.svg) or .ipuz.\n"
    "  Prints one line: words, clued automatically, left open, bent arrows, solution word.\n"
    "  --clues FILE is the person's clue file (\"WORT<TAB>Hinweis\" lines, UTF-8; default\n"
    "  $XDG_DATA_HOME/kq/hinweise.txt). Words left without a clue are no failure (blank in\n"
    "  print); a word that gets no clue cell fails (exit 1) and is named.\n";

namespace {

int Usage(const std::string& error) {
  return UsageError(kFinishUsage, error);
}

bool EndsWith(const std::string& text, const char* tail) {
  const std::string t = tail;
  if (text.size() < t.size()) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = text[text.size() - t.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c + 32 : c) != t[i]) return false;
  }
  return true;
}

// The bundled data's clue databases: the clues/ folder of the first data folder that holds
// the language's database (else the first data folder's, for the error message).
std::string ClueDataFolder(int language) {
  const std::string name = clues::ClueDatabaseName(language);
  const std::vector<std::string> folders = BundledDataFolders();
  for (const std::string& folder : folders) {
    const std::string clue_folder = JoinPath(folder, "clues");
    if (!name.empty() && CanOpenForReading(JoinPath(clue_folder, name))) return clue_folder;
  }
  return folders.empty() ? "clues" : JoinPath(folders.back(), "clues");
}

// The places of the typesetting module: beside kq (the build tree), else ../lib/kq.
std::vector<std::string> ModulePlaces() {
  std::vector<std::string> places;
  const std::string self = ProgramPath();
  if (self.empty()) return places;
  const std::string dir = self.substr(0, self.rfind('/'));
  places.push_back(JoinPath(dir, typeset::kModuleFile));
  places.push_back(JoinPath(dir, std::string("../lib/kq/") + typeset::kModuleFile));
  return places;
}

// The typesetting module (Qt), loaded on the first PDF or SVG and kept for the process.
typeset::ModuleExport LoadTypesetting(std::string* error) {
  std::string tried;
  for (const std::string& place : ModulePlaces()) {
    if (!CanOpenForReading(place)) {
      tried += (tried.empty() ? "" : ", ") + place;
      continue;
    }
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      *error = std::string("cannot load the typesetting ") + place + ": " + dlerror();
      return nullptr;
    }
    auto entry = reinterpret_cast<typeset::ModuleExport>(dlsym(handle, typeset::kModuleEntry));
    if (entry == nullptr) {
      *error = "the typesetting " + place + " has no " + typeset::kModuleEntry;
      return nullptr;
    }
    return entry;  // stays loaded until the process ends
  }
  *error = "no typesetting (Qt) for PDF and SVG: " + std::string(typeset::kModuleFile) +
           " is not installed (looked for " + tried + "); .ipuz can be written";
  return nullptr;
}

}  // namespace

bool FinishOutputFormat(const std::string& path, FinishFormat* format) {
  if (EndsWith(path, ".pdf")) {
    *format = FinishFormat::kPdf;
  } else if (EndsWith(path, ".svg")) {
    *format = FinishFormat::kSvg;
  } else if (EndsWith(path, ".ipuz")) {
    *format = FinishFormat::kIpuz;
  } else {
    return false;
  }
  return true;
}

bool CanTypeset() {
  for (const std::string& place : ModulePlaces()) {
    if (CanOpenForReading(place)) return true;
  }
  return false;
}

struct Finisher::Impl {
  FinishSettings settings;
  std::unique_ptr<clues::ClueLibrary> library;
  bool library_tried = false;
  bool library_usable = false;  // opened, or no database for the language (words open)
  typeset::ModuleExport typeset = nullptr;
};

Finisher::Finisher(FinishSettings settings) : impl_(std::make_unique<Impl>()) {
  impl_->settings = std::move(settings);
}
Finisher::~Finisher() = default;

bool Finisher::OpenLibrary(int language) {
  Impl& d = *impl_;
  if (d.library_tried) return d.library_usable;
  d.library_tried = true;
  d.library_usable = false;
  clues::ClueLibraryPlaces places;
  places.data_folder = ClueDataFolder(language);
  places.user_clue_file =
      d.settings.clue_file.empty() ? clues::DefaultUserClueFile() : d.settings.clue_file;
  places.hunspell_folder = "/usr/share/hunspell";
  if (!d.settings.clue_file.empty() && !CanOpenForReading(d.settings.clue_file)) {
    ReportReadFailure("clue file", d.settings.clue_file);
    return false;
  }
  std::string error;
  d.library = clues::ClueLibrary::Open(places, language, &error);
  if (!d.library) {
    const std::string name = clues::ClueDatabaseName(language);
    if (name.empty() || !CanOpenForReading(JoinPath(places.data_folder, name))) {
      // No clue database for the language: every word stays open, the puzzle is finished.
      std::fprintf(stderr, "kq: no clue database for language %d (%s): words are left open\n",
                   language, name.empty() ? "none" : JoinPath(places.data_folder, name).c_str());
      d.library_usable = true;
      return true;
    }
    std::fprintf(stderr, "kq: %s\n", error.c_str());
    return false;
  }
  for (const std::string& warning : d.library->user_clue_warnings()) {
    std::fprintf(stderr, "kq: %s\n", warning.c_str());
  }
  d.library_usable = true;
  return true;
}

int Finisher::Finish(const std::string& in, const std::string& out) {
  Impl& d = *impl_;
  FinishFormat format;
  if (!FinishOutputFormat(out, &format)) {
    std::fprintf(stderr, "kq: %s: the output's extension must be .pdf, .svg or .ipuz\n",
                 out.c_str());
    return 2;
  }
  if (format != FinishFormat::kIpuz && d.typeset == nullptr) {
    std::string why;
    d.typeset = LoadTypesetting(&why);
    if (d.typeset == nullptr) {
      std::fprintf(stderr, "kq: cannot write %s: %s\n", out.c_str(), why.c_str());
      return 1;
    }
  }

  clues::Puzzle puzzle;
  std::string error;
  if (EndsWith(in, ".ipuz")) {
    std::string json;
    if (!ReadFileBytes(in, &json)) {
      ReportReadFailure("puzzle", in);
      return 1;
    }
    if (!clues::ReadIpuz(json, &puzzle, &error)) {
      std::fprintf(stderr, "kq: cannot read the puzzle %s: %s\n", in.c_str(), error.c_str());
      return 1;
    }
  } else if (!clues::ReadRawCrossword(in, &puzzle, &error)) {
    std::fprintf(stderr, "kq: cannot read the raw crossword: %s\n", error.c_str());
    return 1;
  }
  if (d.settings.language_given || !EndsWith(in, ".ipuz")) puzzle.language = d.settings.language;
  if (!OpenLibrary(puzzle.language)) return 1;

  clues::FinishOptions options;
  options.language = puzzle.language;
  options.seed = d.settings.seed;
  options.solution_word = d.settings.solution_word;
  clues::FinishSummary summary;
  clues::LayoutResult layout;
  if (!clues::FinishPuzzle(puzzle, d.library.get(), options, &summary, &layout, &error)) {
    std::fprintf(stderr, "kq: %s cannot be finished:\n%s\n", in.c_str(), error.c_str());
    return 1;
  }
  if (format == FinishFormat::kIpuz) {
    std::string reason;
    if (!WriteFileSafely(FileSystem::Real(), out, clues::WriteIpuz(puzzle), &reason)) {
      ReportWriteFailure("puzzle", out, reason);
      return 1;
    }
  } else {
    char why[1024] = "";
    if (d.typeset(&puzzle, out.c_str(),
                  format == FinishFormat::kPdf ? typeset::kModulePdf : typeset::kModuleSvg, why,
                  sizeof why) != 1) {
      std::fprintf(stderr, "kq: %s\n", why);
      return 1;
    }
  }
  // The summary once the file is written: a failed write reports no figures.
  std::printf("%s: words %d, clued automatically %d, left open %d", out.c_str(), summary.words,
              summary.clued_automatically, summary.left_open);
  if (summary.marked > 0) std::printf(" (%d with a proposal to check)", summary.marked);
  std::printf(", bent arrows %d, solution word %s\n", summary.bent_arrows,
              summary.solution_word.empty() ? "none" : summary.solution_word.c_str());
  return 0;
}

int RunFinishCommand(const Argv& argv) {
  Args args(argv, {"-o", "--lang", "--clues", "--solution-word", "--seed"});
  FinishSettings settings;
  settings.language = static_cast<int>(args.Int("--lang", 2));
  settings.language_given = args.Value("--lang").has_value();
  settings.seed = static_cast<std::uint64_t>(args.Int("--seed", 1));
  if (!args.ok()) return Usage(args.error());
  const auto unknown = args.UnknownFlags({});
  if (!unknown.empty()) return Usage("unknown option " + unknown[0]);
  if (args.positional().size() != 1) return Usage("");
  const auto out = args.Value("-o");
  if (!out) return Usage("-o OUT is needed");
  FinishFormat format;
  if (!FinishOutputFormat(*out, &format)) {
    return Usage("the output's extension must be .pdf, .svg or .ipuz");
  }
  settings.clue_file = args.Value("--clues").value_or("");
  settings.solution_word = args.Value("--solution-word").value_or("");  // UTF-8, as typed
  Finisher finisher(std::move(settings));
  return finisher.Finish(args.positional()[0], *out);
}

}  // namespace kq::cli
