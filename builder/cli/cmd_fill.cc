// kq walk and kq fill: build a walk for a model, fill a model with words of a dictionary.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "builder/cli/args.h"
#include "builder/cli/cache_option.h"
#include "builder/cli/commands.h"
#include "builder/cli/interrupt.h"
#include "builder/cli/score_output.h"
#include "builder/cli/text_checks.h"
#include "builder/cli/usage.h"
#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_file.h"
#include "builder/dictionary/word_scores.h"
#include "builder/generator/filler.h"
#include "builder/generator/propagate_filler.h"
#include "builder/generator/propagate_index.h"
#include "builder/generator/propagate_strategy.h"
#include "builder/generator/search_parameters.h"
#include "builder/generator/walk.h"
#include "builder/generator/walk_builder.h"
#include "builder/model/model_file.h"
#include "builder/model/samling.h"
#include "builder/model/simpelarr.h"
#include "builder/shell/paths.h"
#include "platform/clock.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace kq::cli {

const char kWalkUsage[] =
    "usage: kq walk build MODEL.ktd -o WALK.vej [--no-optimise] [--lang N]\n"
    "  builds a walk for the model (longest slot first, then the most constrained) and, unless\n"
    "  --no-optimise, removes repeated stops, sets the back-jump counts and adds a check stop\n"
    "  for every word the walk fills only through crossing words\n";
const char kFillUsage[] =
    "usage: kq fill MODEL.ktd --dict FILE [--strategy walk|propagate] [--walk WALK.vej]\n"
    "               [--par FILE.par] [--seed S] [--lang N] [--attempts N] [--time-limit SEC]\n"
    "               [--cpu-limit SEC] [--with-letters] [--min-score N] [--quiet] [--no-cache]\n"
    "  prints one filled grid: width TAB height, then one line per row, '#' for clue cells.\n"
    "  --strategy walk (the default) searches along a walk: without --walk one is built and\n"
    "  optimised for the model; each attempt plants two random seed letters (none with\n"
    "  --with-letters, which keeps the model's letters); --attempts (default 10) bounds the\n"
    "  attempts. --strategy propagate needs no walk and no parameters: one search, with\n"
    "  restarts, that ends filled, with a proof that no fill exists, or at its time limit,\n"
    "  and then names the slot that ran out of words. Ctrl-C, or a time limit (wall clock or\n"
    "  processor time), stops the fill as Esc does. A summary goes to stderr: the attempts,\n"
    "  stop visits (propagate: decisions and conflicts), and the wall and processor time.\n"
    "  Without --par the parameters are those a template gets by default: Default.par in the\n"
    "  current folder, else the bundled one (5 60 999 3 1 0 199).\n"
    "  Scores: a list's lines may read WORT;SCORE (0 to 100, default 50); a coded NAME.dic\n"
    "  takes them from NAME.scores.txt beside it. --min-score N leaves out the words scored\n"
    "  below N; the propagate strategy prefers higher scores. A filled grid's mean and lowest\n"
    "  score go to stderr (kq score: ...).\n" KQ_NO_CACHE_HELP;

namespace {

// The store size a template gives its dictionary.
constexpr int kFillDictionaryTotal = 110000;

int Usage(const char* usage, const std::string& error) {
  return UsageError(usage, error);
}

constexpr char kDefaultParameterFile[] = "Default.par";
// The values of the bundled Default.par, for a program installed without it: with the
// start values' jumps at 0 a fill that gets stuck would never jump back.
constexpr SearchParameters kDefaultParameters{5, 60, 999, 3, 1, 0, 199};

// The parameter file a template names by default, looked up as kq looks up its templates'
// files: the current folder, then the bundled data. "" when there is none.
std::string DefaultParameterFile() {
  if (CanOpenForReading(kDefaultParameterFile)) return kDefaultParameterFile;
  return FindBundledFile(kDefaultParameterFile);
}

bool ReadModel(const std::string& path, Samling& model, const Alphabet& alphabet,
               Prompter& prompter) {
  std::string problem;
  if (ReadModelFile(path, model, alphabet, prompter, &problem)) return true;
  std::fprintf(stderr, "kq: cannot read the model: %s\n", problem.c_str());
  return false;
}

// When propagating the given letters between the slots shows that no fill of grid can exist:
// "no combination of words fits the slots crossing (x,y)" with the first cell of the slot
// whose words ran out; "" when that proves nothing.
std::string NoFillProof(const std::shared_ptr<const BogPoint>& dictionary, const Alphabet& alphabet,
                        const Simpelarr& grid) {
  const PropagateIndex index(dictionary);
  PropagateFiller filler(index, alphabet);
  if (filler.Refusal(grid).empty()) return "";
  int x = 0, y = 0;
  if (!filler.WipedCell(&x, &y)) return "";
  return "no combination of words fits the slots crossing (" + std::to_string(x) + "," +
         std::to_string(y) + ")";
}

double Seconds(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Milliseconds of the process's processor time, for the propagate strategy's own limit.
class ProcessCpuClock : public Clock {
 public:
  uint32_t TickMs() override {
    return static_cast<uint32_t>(Seconds(CLOCK_PROCESS_CPUTIME_ID) * 1000.0);
  }
  std::time_t Now() override { return std::time(nullptr); }
};

void PrintGrid(const Simpelarr& grid) {
  std::printf("%d\t%d\n", grid.width(), grid.height());
  for (int y = 0; y < grid.height(); ++y) {
    std::printf("%s\n", ForTerminal(std::string(grid.Row(y))).c_str());
  }
}

}  // namespace

int RunWalkCommand(const Argv& argv) {
  Args args(argv, {"-o", "--lang"});
  if (!args.ok()) return Usage(kWalkUsage, args.error());
  const auto unknown = args.UnknownFlags({"--no-optimise"});
  if (!unknown.empty()) return Usage(kWalkUsage, "unknown option " + unknown[0]);
  const auto& pos = args.positional();
  const auto out = args.Value("-o");
  if (pos.size() != 2 || pos[0] != "build" || !out) return Usage(kWalkUsage, "");

  StderrPrompter prompter;
  Alphabet alphabet;
  const long long lang = args.Int("--lang", lang::kGerman);
  if (!args.ok()) return Usage(kWalkUsage, args.error());
  alphabet.SetLanguage(static_cast<int>(lang), prompter);
  Samling model;
  if (!ReadModel(pos[1], model, alphabet, prompter)) return 1;
  Walk walk;
  if (args.Flag("--no-optimise")) {
    Simpelarr grid = ProjectWithoutLetters(model);
    BuildWalk(grid, walk, prompter);
  } else {
    AutoWalk(model, walk, prompter);
  }
  if (!WriteWalkFile(*out, walk)) {
    ReportWriteFailure("walk", *out);
    return 1;
  }
  std::printf("%zu stops written to %s\n", walk.End(), out->c_str());
  return 0;
}

int RunFillCommand(const Argv& argv) {
  Args args(argv, {"--dict", "--walk", "--par", "--seed", "--lang", "--attempts", "--time-limit",
                   "--cpu-limit", "--strategy", "--min-score"});
  const long long lang = args.Int("--lang", lang::kGerman);
  const long long seed = args.Int("--seed", static_cast<long long>(std::time(nullptr)));
  const long long attempts = args.Int("--attempts", 10);
  const long long time_limit = args.Int("--time-limit", 0);
  const long long cpu_limit = args.Int("--cpu-limit", 0);
  const long long min_score = args.Int("--min-score", 0);
  if (!args.ok()) return Usage(kFillUsage, args.error());
  if (min_score < 0 || min_score > kMaxScore) return Usage(kFillUsage, "--min-score is 0 to 100");
  const auto unknown = args.UnknownFlags({"--with-letters", "--quiet", kNoCacheFlag});
  if (!unknown.empty()) return Usage(kFillUsage, "unknown option " + unknown[0]);
  const auto dict_path = args.Value("--dict");
  if (args.positional().size() != 1 || !dict_path) return Usage(kFillUsage, "");
  if (attempts < 1) return Usage(kFillUsage, "--attempts must be at least 1");
  if (time_limit < 0 || time_limit > 1000000 || cpu_limit < 0 || cpu_limit > 1000000) {
    return Usage(kFillUsage, "time limits are 0 to 1000000 seconds");
  }
  const bool quiet = args.Flag("--quiet");
  FillStrategy strategy = FillStrategy::kWalk;
  if (const auto name = args.Value("--strategy"); name && !ParseFillStrategy(*name, &strategy)) {
    return Usage(kFillUsage, "unknown strategy " + *name + " (walk or propagate)");
  }
  const bool propagate = strategy == FillStrategy::kPropagate;
  if (propagate && (args.Value("--walk") || args.Value("--par"))) {
    return Usage(kFillUsage, "--walk and --par belong to --strategy walk");
  }

  StderrPrompter prompter;
  Alphabet alphabet;
  alphabet.SetLanguage(static_cast<int>(lang), prompter);

  Samling model;
  if (!ReadModel(args.positional()[0], model, alphabet, prompter)) return 1;

  auto dictionary = std::make_shared<BogPoint>(kFillDictionaryTotal);
  StoreCachePlace cache_place;
  if (!LoadDictionary(*dictionary, *dict_path, alphabet, prompter, nullptr,
                      StoreCacheFor(args, &cache_place))) {
    ReportReadFailure("dictionary", *dict_path);
    return 1;
  }
  if (ReportEmptyOrDroppedList(*dict_path, *dictionary)) return 1;
  std::shared_ptr<const WordScores> scores;
  if (!LoadScoresForFill(*dict_path, alphabet, prompter, &scores)) return 1;
  std::shared_ptr<const BogPoint> fill_dictionary = dictionary;
  if (min_score > 0) {
    fill_dictionary = StoreWithMinScore(*dictionary, *scores, static_cast<int>(min_score));
  }

  Walk walk;
  if (propagate) {
    // No walk to follow.
  } else if (const auto walk_path = args.Value("--walk")) {
    std::string problem;
    if (!ReadWalkFile(*walk_path, walk, &problem)) {
      ReportReadFailure("walk", *walk_path);
      return 1;
    }
    if (!problem.empty()) {
      std::fprintf(stderr, "kq: %s\n", problem.c_str());
      return 1;
    }
  } else {
    AutoWalk(model, walk, prompter);
  }

  SearchParameters parameters = kDefaultParameters;
  const std::string par_path = args.Value("--par").value_or(DefaultParameterFile());
  std::string par_problem;
  if (!par_path.empty() && !ReadParameterFile(par_path, parameters, prompter, &par_problem)) {
    if (par_problem.find(" line ") == std::string::npos) {
      ReportReadFailure("parameters", par_path);
    } else {
      std::fprintf(stderr, "kq: %s\n", par_problem.c_str());
    }
    return 1;
  }
  if (!par_problem.empty()) std::fprintf(stderr, "kq: warning: %s\n", par_problem.c_str());

  uint32_t rotation = kInitialRotation;
  Random random(static_cast<uint32_t>(seed));
  SystemClock clock;
  ProcessCpuClock cpu_clock;
  EscapeFlag escape;
  // The propagate strategy keeps one limit itself, so that it can say where it got stuck:
  // the processor-time limit when there is one, else the wall-clock limit.
  const bool own_cpu_limit = propagate && cpu_limit > 0;
  const bool own_wall_limit = propagate && cpu_limit == 0 && time_limit > 0;
  InterruptAsEscape interrupt(escape, own_wall_limit ? 0 : static_cast<unsigned>(time_limit),
                              own_cpu_limit ? 0 : static_cast<unsigned>(cpu_limit));
  const FillContext context{.dictionary = fill_dictionary,
                            .alphabet = alphabet,
                            .walk = walk,
                            .parameters = parameters,
                            .rotation = rotation,
                            .random = random,
                            .clock = own_cpu_limit ? static_cast<Clock&>(cpu_clock) : clock,
                            .keys = escape,
                            .prompter = prompter,
                            .scores = scores};
  FillState state;
  std::unique_ptr<Filler> filler = MakeFiller(strategy, context, state);
  if (own_cpu_limit || own_wall_limit) {
    static_cast<PropagateStrategy&>(*filler).set_time_limit_ms(
        static_cast<uint32_t>((own_cpu_limit ? cpu_limit : time_limit) * 1000));
  }

  const bool with_letters = args.Flag("--with-letters");
  const Simpelarr start = ProjectForFill(model, with_letters);
  if (!filler->Ready() || !filler->CanFill(start)) return 1;
  const double wall0 = Seconds(CLOCK_MONOTONIC);
  const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  FillResult result;
  long long attempt = 0;
  Simpelarr grid = start;
  while (attempt < attempts) {
    ++attempt;
    state.tries = static_cast<int>(attempt);
    state.attempt_start = clock.Now();
    grid = start;
    result = filler->Fill(grid, !with_letters);
    // A back-jump that went past the first stop ends only this attempt; the propagate
    // strategy's one search ends only at its limit.
    if (result.outcome != FillOutcome::kNoSolution || propagate) break;
  }
  const double wall = Seconds(CLOCK_MONOTONIC) - wall0;
  const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
  if (!quiet) {
    std::fprintf(stderr,
                 "kq fill: %s after %lld attempt(s), %llu stop visits, %.3f s, cpu %.3f s\n",
                 FillOutcomeName(result.outcome), attempt,
                 static_cast<unsigned long long>(state.visits), wall, cpu);
  }
  if (result.filled()) {
    if (!quiet) PrintScores("", grid, alphabet, scores.get());
    PrintGrid(grid);
    return 0;
  }
  // A fill that ended without a crossword (not stopped, nor refused by the walk search):
  // when propagating the letters proves that none exists, say where.
  const std::string proof = result.stopped() || (result.refused() && !propagate)
                                ? std::string()
                                : NoFillProof(dictionary, alphabet, start);
  if (result.stopped()) {
    std::fprintf(stderr, "kq: the fill was interrupted\n");
  } else if (!proof.empty()) {
    std::fprintf(stderr, "kq: no fill exists: %s\n", proof.c_str());
  } else if (result.refused()) {
    std::fprintf(stderr, propagate
                             ? "kq: the model cannot be filled with this dictionary\n"
                             : "kq: the model cannot be filled with this walk and dictionary\n");
  } else if (propagate) {
    std::fprintf(stderr, "kq: no fill found within the time limit\n");
  } else {
    std::fprintf(stderr,
                 "kq: no fill found in %lld attempt(s); try another --seed or more --attempts\n",
                 attempt);
  }
  return 1;
}

}  // namespace kq::cli
