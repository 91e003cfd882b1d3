// kq generate: make raw crosswords from a template, as the builder's simple menu does.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "builder/cli/args.h"
#include "builder/cli/cache_option.h"
#include "builder/cli/commands.h"
#include "builder/cli/finisher.h"
#include "builder/cli/interrupt.h"
#include "builder/cli/score_output.h"
#include "builder/cli/text_checks.h"
#include "builder/cli/usage.h"
#include "builder/generator/forced_words.h"
#include "builder/generator/run.h"
#include "builder/generator/run_parallel.h"
#include "builder/generator/search_parameters.h"
#include "builder/generator/walk.h"
#include "builder/model/model_file.h"
#include "builder/shell/app_state.h"
#include "builder/shell/folders.h"
#include "builder/shell/paths.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/file_info.h"
#include "platform/key_poll.h"
#include "platform/profile.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/text_file.h"

namespace kq::cli {

const char kGenerateUsage[] =
    "usage: kq generate TEMPLATE [-n N] [-o DIR] [--seed S] [--with-letters] [--jobs J]\n"
    "                   [--strategy walk|propagate] [--forced FILE | --word-file FILE --draw N]\n"
    "                   [--min-score N] [--time-limit SECONDS] [--quiet] [--no-cache]\n"
    "                   [--finish pdf|svg|ipuz]\n"
    "  loads the template (.skb) with its model, dictionary, walk and parameters, makes N raw\n"
    "  crosswords (default 1) and writes them under their names x<w>_<nnn>.<hhh> into DIR, or\n"
    "  into the template's output folder (relative to the folder kq runs in); DIR is created\n"
    "  when missing. A TEMPLATE without a folder is looked for in the current folder, then\n"
    "  in the bundled data.\n"
    "  --with-letters keeps the model's letters; --forced puts the words of FILE (one a line)\n"
    "  into every crossword; --word-file draws N words from FILE before every fifth attempt;\n"
    "  --jobs runs J attempts side by side. --strategy chooses the fill (default: the one the\n"
    "  template names, else walk, the search along the template's walk; propagate needs no\n"
    "  walk). --min-score N leaves out the words scored below N (default: the template's\n"
    "  MindstePoint, else 0); each raw crossword's mean and lowest score go to stderr.\n"
    "  Ctrl-C, SIGTERM, SIGHUP or --time-limit end the run after the crossword in hand, with\n"
    "  the summary. On a terminal, progress shows on stderr. --finish writes a finished puzzle\n"
    "  beside each raw crossword (its name plus .pdf, .svg or .ipuz), as kq finish "
    "does.\n" KQ_NO_CACHE_HELP;

namespace {

int Usage(const std::string& error) {
  return UsageError(kGenerateUsage, error);
}

// Prints every raw crossword as it is written, the reason when one cannot be, and (on a
// terminal only) a progress line on stderr.
class PrintingHost : public RunHost, public FillProgress {
 public:
  PrintingHost(bool quiet, const Alphabet& alphabet, const WordScores* scores)
      : quiet_(quiet), alphabet_(alphabet), scores_(scores), progress_(::isatty(2) == 1) {}
  ~PrintingHost() override { ClearProgress(); }
  void RawCrosswordWritten(const std::string& path, const Simpelarr& grid) override {
    ClearProgress();
    PrintScores(path, grid, alphabet_, scores_);
    {
      const std::lock_guard<std::mutex> lock(written_mutex_);
      written_.push_back(path);
    }
    if (quiet_) return;
    std::printf("%s\n%d\t%d\n", path.c_str(), grid.width(), grid.height());
    for (int y = 0; y < grid.height(); ++y) {
      std::printf("%s\n", ForTerminal(std::string(grid.Row(y))).c_str());
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  bool ReportWriteFailure(const std::string& reason) override {
    ClearProgress();
    std::fprintf(stderr, "kq: %s\n", reason.c_str());
    return true;
  }
  void DrawCounts(int produced, int tries, std::time_t /*attempt_start*/) override {
    ShowProgress(produced, tries);
  }
  // While an attempt runs: at most twice a second.
  void Draw(const ProgressSnapshot& snapshot) override {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_shown_ < std::chrono::milliseconds(500)) return;
    ShowProgress(snapshot.produced, snapshot.tries);
  }
  // Whether progress shows: only when stderr is a terminal.
  bool shows_progress() const { return progress_; }
  void ClearProgress() {
    if (!shown_) return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    shown_ = false;
  }

  // The raw crosswords written so far (with --jobs, attempts report from their threads).
  std::vector<std::string> Written() {
    const std::lock_guard<std::mutex> lock(written_mutex_);
    return written_;
  }

 private:
  void ShowProgress(int produced, int tries) {
    if (!progress_) return;
    last_shown_ = std::chrono::steady_clock::now();
    std::fprintf(stderr, "\rkq: attempt %d, %d made, %.0f s\033[K", tries, produced,
                 std::chrono::duration<double>(last_shown_ - start_).count());
    std::fflush(stderr);
    shown_ = true;
  }

  bool quiet_;
  const Alphabet& alphabet_;
  const WordScores* scores_;
  std::mutex written_mutex_;
  std::vector<std::string> written_;
  bool progress_;
  std::chrono::steady_clock::time_point last_shown_{};
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// kq's prompter for a run: the builder's messages as "caption: text", except the question
// whether to go on after an interruption, which kq answers No without a word (its summary
// says why the run ended). While deferring, messages are kept back instead (a template load
// whose failure kq explains better itself).
class RunPrompter : public Prompter {
 public:
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override {
    if (caption == "Wünschen Sie mehrere?") return MsgAnswer::kNo;
    if (deferring_) {
      kept_.push_back({std::string(text), std::string(caption), icon, buttons});
      return DefaultAnswer(buttons);
    }
    return out_.Show(text, caption, icon, buttons);
  }
  void Defer() { deferring_ = true; }
  // Shows what was kept back (when show) and shows messages at once again.
  void Release(bool show) {
    deferring_ = false;
    if (show) {
      for (const auto& m : kept_) out_.Show(m.text, m.caption, m.icon, m.buttons);
    }
    kept_.clear();
  }

 private:
  struct Kept {
    std::string text, caption;
    MsgIcon icon;
    MsgButtons buttons;
  };
  StderrPrompter out_;
  bool deferring_ = false;
  std::vector<Kept> kept_;
};

// Why the template at tpl cannot give a run, naming the key and file: "" when every file it
// names (relative to folder) can be read. The walk only counts for the walk strategy.
std::string TemplateProblem(const std::string& tpl, const std::string& folder, bool needs_walk) {
  const Profile profile(tpl, "Skabelon");
  struct Key {
    const char* name;
    const char* fallback;
  };
  const Key keys[] = {{"Model", "PuslFlad.ktd"},
                      {"Trie", "dksort.dic"},
                      {"Vej", "Puslflad.vej"},
                      {"Parametre", "Default.par"}};
  for (const Key& key : keys) {
    if (std::string(key.name) == "Vej" && !needs_walk) continue;
    const std::string value = profile.GetString(key.name, key.fallback, kMaxPath);
    const std::string native = NativePath(value);
    const std::string path =
        !native.empty() && native[0] == '/' ? native : JoinPath(folder, native);
    std::string why = ReadObstacle(path);
    if (why.empty()) {
      // Readable: what its reader finds wrong with it, by file and line.
      std::string problem;
      const std::string name = key.name;
      if (name == "Model") {
        Samling model;
        Alphabet alphabet;
        StderrPrompter quiet(true);
        ReadModelFile(path, model, alphabet, quiet, &problem);
      } else if (name == "Vej") {
        Walk walk;
        ReadWalkFile(path, walk, &problem);
      } else if (name == "Parametre") {
        SearchParameters parameters;
        StderrPrompter quiet(true);
        ReadParameterFile(path, parameters, quiet, &problem);
      }
      if (problem.empty()) continue;
      return std::string(key.name) + "=" + PrintableText(value) + ": " + problem;
    }
    // "PATH does not exist" reads better with the name the template gives.
    const std::string head = path + " ";
    if (why.compare(0, head.size(), head) == 0) why = why.substr(head.size());
    std::string said = std::string(key.name) + "=" + PrintableText(value);
    if (!profile.HasKey(key.name))
      said += " (the default: the template names no " + std::string(key.name) + ")";
    return said + " " + why;
  }
  return "";
}

// A file of forced words or of words to draw: readable and holding words. Answers false after
// saying what is wrong.
bool CheckWordFile(const std::string& option, const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, &bytes)) {
    ReportReadFailure((option + " file").c_str(), path);
    return false;
  }
  const bool utf16 = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                           (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
  const bool nul = bytes.find('\0') != std::string::npos;
  bool any = false;
  for (char c : bytes) any = any || static_cast<unsigned char>(c) > ' ';
  if (!any || utf16 || nul) {
    std::fprintf(
        stderr, "kq: %s holds no words%s\n", path.c_str(),
        utf16 || nul ? " (UTF-16? words must be one a line, in UTF-8 or code page 1252)" : "");
    return false;
  }
  return true;
}

std::string Absolute(const std::string& path, const std::string& base) {
  std::string native = NativePath(path);
  if (!native.empty() && native[0] == '/') return native;
  return JoinPath(base, native);
}

}  // namespace

int RunGenerateCommand(const Argv& argv) {
  Args args(argv, {"-n", "-o", "--seed", "--jobs", "--forced", "--word-file", "--draw",
                   "--strategy", "--min-score", "--finish", "--time-limit"});
  const long long count = args.Int("-n", 1);
  const long long seed = args.Int("--seed", static_cast<long long>(std::time(nullptr)));
  const long long jobs = args.Int("--jobs", 1);
  const long long draw = args.Int("--draw", 6);
  const long long min_score = args.Int("--min-score", -1);
  const long long time_limit = args.Int("--time-limit", 0);
  if (!args.ok()) return Usage(args.error());
  if (args.Value("--min-score") && (min_score < 0 || min_score > kMaxScore)) {
    return Usage("--min-score is 0 to 100");
  }
  if (time_limit < 0 || time_limit > 100000000) {
    return Usage("--time-limit must be between 0 (none) and 100000000 seconds");
  }
  if (args.Value("--draw") && (draw < 1 || draw > 100)) {
    return Usage("--draw must be between 1 and 100");
  }
  const auto unknown = args.UnknownFlags({"--with-letters", "--quiet", kNoCacheFlag});
  if (!unknown.empty()) return Usage("unknown option " + unknown[0]);
  if (args.positional().size() != 1) return Usage("");
  if (count < 1 || count > 1000000) return Usage("-n must be between 1 and 1000000");
  if (jobs < 1 || jobs > 256) return Usage("--jobs must be between 1 and 256");
  const auto forced = args.Value("--forced");
  const auto word_file = args.Value("--word-file");
  if (forced && word_file) return Usage("--forced and --word-file exclude each other");
  if (args.Value("--draw") && !word_file) return Usage("--draw needs --word-file");
  if ((forced || word_file) && jobs > 1) {
    return Usage("--jobs works without forced words only (each attempt rebuilds the walk)");
  }
  const auto finish = args.Value("--finish");
  if (finish && *finish != "pdf" && *finish != "svg" && *finish != "ipuz") {
    return Usage("--finish takes pdf, svg or ipuz, not " + *finish);
  }
  if (finish && *finish != "ipuz" && !CanTypeset()) {
    return Usage("this kq was built without the typesetting (Qt): --finish ipuz only");
  }
  const bool with_letters = args.Flag("--with-letters");
  const bool quiet = args.Flag("--quiet");
  std::optional<FillStrategy> strategy;
  if (const auto name = args.Value("--strategy")) {
    FillStrategy s;
    if (!ParseFillStrategy(*name, &s)) {
      return Usage("unknown strategy " + *name + " (walk or propagate)");
    }
    strategy = s;
  }

  RunPrompter prompter;
  // Ctrl-C, SIGTERM, SIGHUP and the time limit are Esc; the question whether to go on is
  // answered No on the command line.
  SystemClock clock;
  EscapeFlag escape;
  InterruptAsEscape interrupt(escape, static_cast<unsigned>(time_limit));
  Registry registry(Registry::DefaultPath());
  StoreCachePlace cache_place;
  AppState app(AppServices{prompter, clock, escape, registry, WorkingFolder(),
                           StoreCacheFor(args, &cache_place)},
               static_cast<uint32_t>(seed));

  const std::string home = app.config().start_folder();
  const std::string tpl = Absolute(app.ResolveTemplateName(args.positional()[0]), home);
  if (!CanOpenForReading(tpl)) {
    ReportReadFailure("template", tpl);
    return 1;
  }
  // The bundled templates name their files relative to their own folder: load them from
  // there. The output folder, like every path given on this command line, is relative to
  // `home`.
  const std::string tpl_folder = tpl.substr(0, tpl.rfind('/') + 1);
  prompter.Defer();
  const bool loaded = app.LoadTemplate(tpl, tpl_folder);
  if (strategy) app.work().set_strategy(*strategy);
  if (min_score >= 0) app.work().set_min_score(static_cast<int>(min_score));
  if (!loaded || !app.template_complete()) {
    const std::string problem =
        TemplateProblem(tpl, tpl_folder, app.work().strategy() == FillStrategy::kWalk);
    prompter.Release(problem.empty());
    if (!problem.empty()) {
      std::fprintf(stderr, "kq: %s: %s\n", tpl.c_str(), problem.c_str());
    } else {
      std::fprintf(stderr, "kq: the template %s could not be loaded\n", tpl.c_str());
    }
    return 1;
  }
  prompter.Release(true);
  // Loaded, but a reader stopped early or skipped a line: say where.
  if (const std::string problem =
          TemplateProblem(tpl, tpl_folder, app.work().strategy() == FillStrategy::kWalk);
      !problem.empty()) {
    std::fprintf(stderr, "kq: warning: %s: %s\n", tpl.c_str(), problem.c_str());
  }
  if (const auto& store = app.work().dictionary(); store != nullptr) {
    const std::string list = NativePath(app.config().record(FileKind::kDictionary).file_name);
    const std::string path = !list.empty() && list[0] == '/' ? list : JoinPath(tpl_folder, list);
    if (ReportEmptyOrDroppedList(path, *store)) return 1;
  }
  AppConfig& config = app.config();
  if (const auto out = args.Value("-o")) config.set_output_folder(*out);
  // Named as given (the summary says it so); the run writes into its canonical form.
  const std::string out_folder = config.folders().OutputAbsolute();
  // Checked before any work: a run that could write nothing should not find out after
  // seconds of searching.
  const PreparedFolder prepared = PrepareOutputFolder(config.folders());
  if (prepared.problem == FolderProblem::kNotMade) {
    std::fprintf(stderr, "kq: cannot create the output folder %s\n", out_folder.c_str());
    return 1;
  }
  if (!prepared.ok()) {
    std::fprintf(stderr, "kq: cannot write into the output folder: %s\n", prepared.reason.c_str());
    return 1;
  }
  if (forced && !CheckWordFile("--forced", Absolute(*forced, home))) return 1;
  if (word_file) {
    const std::string path = Absolute(*word_file, home);
    if (!CheckWordFile("--word-file", path)) return 1;
    const WordFileSummary summary = ReadWordFile(
        path, app.document().model(), &app.work().alphabet(), app.work().dictionary().get());
    if (summary.kept.empty()) {
      std::fprintf(stderr,
                   "kq: no word of %s can be drawn: %d word(s) read, none with the length of a "
                   "slot of the model%s\n",
                   path.c_str(), summary.lines,
                   summary.dropped > 0
                       ? (" and letters of the language (" + std::to_string(summary.dropped) +
                          " dropped for other characters)")
                             .c_str()
                       : "");
      return 1;
    }
    if (summary.dropped > 0 && !quiet) {
      std::fprintf(stderr, "kq: %s: %d word(s) dropped for characters that are no letters\n",
                   path.c_str(), summary.dropped);
    }
  }
  config.set_output_folder(prepared.folder);
  app.modes().simple_menu = true;
  LoadedWork& work = app.work();
  work.run().produced = 0;
  work.run().target = static_cast<int>(count);

  PrintingHost host(quiet, work.alphabet(), work.scores().get());
  const auto start = std::chrono::steady_clock::now();
  bool ran;
  if (jobs > 1) {
    ParallelRunSetup setup{.dictionary = work.FillDictionary(),
                           .alphabet = work.alphabet(),
                           .walk = work.walk(),
                           .parameters = work.parameters(),
                           .model = app.document().model(),
                           .clock = clock,
                           .keys = escape,
                           .prompter = prompter,
                           .host = host,
                           .run = work.run(),
                           .output_folder = prepared.folder,
                           .with_letters = with_letters,
                           .jobs = static_cast<int>(jobs),
                           .seed = static_cast<uint32_t>(seed),
                           .strategy = work.strategy(),
                           .scores = work.scores()};
    ran = RunParallel(setup);
  } else {
    std::unique_ptr<Filler> filler = app.MakeFiller(host.shows_progress() ? &host : nullptr);
    RunContext ctx = app.MakeRunContext(*filler, host);
    if (forced || word_file) {
      ForcedWordSettings& settings = config.forced_word_settings();
      settings.use_word_file = word_file.has_value();
      if (forced) settings.typed_words_file = Absolute(*forced, home);
      if (word_file) settings.word_file = Absolute(*word_file, home);
      settings.draw_count = static_cast<int>(draw);
      ran = RunForcedWords(ctx, settings, work.forced_words());
    } else {
      ran = RunGeneration(ctx, with_letters);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  host.ClearProgress();
  if (!ran) return 1;
  int finish_code = 0;
  if (finish) {
    // Each raw crossword written, finished beside it: the same name plus the extension.
    FinishSettings settings;
    settings.language = app.work().language();
    settings.seed = static_cast<std::uint64_t>(seed);
    Finisher finisher(std::move(settings));
    for (const std::string& raw : host.Written()) {
      finish_code = std::max(finish_code, finisher.Finish(raw, raw + "." + *finish));
    }
  }
  const int made = work.run().produced;
  std::fprintf(quiet ? stderr : stdout,
               "made %d raw crossword%s in %d attempts, %.2f s (%.1f per minute), in %s\n", made,
               made == 1 ? "" : "s", work.run().tries, seconds,
               seconds > 0 ? made * 60.0 / seconds : 0.0, out_folder.c_str());
  if (made < count && interrupt.ended_by() != 0) {
    std::fprintf(stderr, "kq: %s\n",
                 interrupt.ended_by() == SIGALRM ? "the time limit ended the run"
                                                 : "the run was stopped by a signal");
  }
  return made >= count && finish_code == 0 ? 0 : 1;
}

}  // namespace kq::cli
