// kq generate: make raw crosswords from a template, as the builder's simple menu does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "builder/cli/args.h"
#include "builder/cli/cache_option.h"
#include "builder/cli/commands.h"
#include "builder/cli/finisher.h"
#include "builder/cli/interrupt.h"
#include "builder/cli/usage.h"
#include "builder/generator/forced_words.h"
#include "builder/generator/run.h"
#include "builder/generator/run_parallel.h"
#include "builder/shell/app_state.h"
#include "builder/shell/paths.h"
#include "platform/clock.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/registry.h"

namespace kq::cli {

const char kGenerateUsage[] =
    "usage: kq generate TEMPLATE [-n N] [-o DIR] [--seed S] [--with-letters] [--jobs J]\n"
    "                   [--strategy walk|propagate] [--forced FILE | --word-file FILE --draw N]\n"
    "                   [--quiet] [--no-cache] [--finish pdf|svg|ipuz]\n"
    "  loads the template (.skb) with its model, dictionary, walk and parameters, makes N raw\n"
    "  crosswords (default 1) and writes them under their names x<w>_<nnn>.<hhh> into DIR, or\n"
    "  into the template's output folder (relative to the folder kq runs in); DIR is created\n"
    "  when missing. A TEMPLATE without a folder is looked for in the current folder, then\n"
    "  in the bundled data.\n"
    "  --with-letters keeps the model's letters; --forced puts the words of FILE (one a line)\n"
    "  into every crossword; --word-file draws N words from FILE before every fifth attempt;\n"
    "  --jobs runs J attempts side by side. --strategy chooses the fill (default: the one the\n"
    "  template names, else walk, the search along the template's walk; propagate needs no\n"
    "  walk). Ctrl-C stops the run. --finish writes a finished puzzle beside each raw\n"
    "  crossword (its name plus .pdf, .svg or .ipuz), as kq finish does.\n" KQ_NO_CACHE_HELP;

namespace {

int Usage(const std::string& error) {
  return UsageError(kGenerateUsage, error);
}

// Prints every raw crossword as it is written.
class PrintingHost : public RunHost {
 public:
  explicit PrintingHost(bool quiet) : quiet_(quiet) {}
  void RawCrosswordWritten(const std::string& path, const Simpelarr& grid) override {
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

  // The raw crosswords written so far (with --jobs, attempts report from their threads).
  std::vector<std::string> Written() {
    const std::lock_guard<std::mutex> lock(written_mutex_);
    return written_;
  }

 private:
  bool quiet_;
  std::mutex written_mutex_;
  std::vector<std::string> written_;
};

std::string Absolute(const std::string& path, const std::string& base) {
  std::string native = NativePath(path);
  if (!native.empty() && native[0] == '/') return native;
  return JoinPath(base, native);
}

}  // namespace

int RunGenerateCommand(const Argv& argv) {
  Args args(argv, {"-n", "-o", "--seed", "--jobs", "--forced", "--word-file", "--draw",
                   "--strategy", "--finish"});
  const long long count = args.Int("-n", 1);
  const long long seed = args.Int("--seed", static_cast<long long>(std::time(nullptr)));
  const long long jobs = args.Int("--jobs", 1);
  const long long draw = args.Int("--draw", 6);
  if (!args.ok()) return Usage(args.error());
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

  StderrPrompter prompter;
  // Ctrl-C is Esc; the question whether to go on is answered No on the command line.
  prompter.set_question_answer(MsgAnswer::kNo);
  SystemClock clock;
  EscapeFlag escape;
  InterruptAsEscape interrupt(escape);
  Registry registry(Registry::DefaultPath());
  StoreCachePlace cache_place;
  AppState app(
      AppServices{prompter, clock, escape, registry, {}, StoreCacheFor(args, &cache_place)},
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
  const bool loaded = app.LoadTemplate(tpl, tpl_folder);
  if (strategy) app.work().set_strategy(*strategy);
  if (!loaded || !app.template_complete()) {
    std::fprintf(stderr, "kq: the template %s could not be loaded\n", tpl.c_str());
    return 1;
  }
  AppConfig& config = app.config();
  if (const auto out = args.Value("-o")) config.set_output_folder(Absolute(*out, home));
  if (config.output_folder().empty()) config.set_output_folder(home);
  const std::string out_folder = Absolute(config.output_folder(), home);
  if (!MakeFolders(out_folder)) {
    std::fprintf(stderr, "kq: cannot create the output folder %s\n", out_folder.c_str());
    return 1;
  }
  config.set_output_folder(out_folder);
  app.modes().simple_menu = true;
  LoadedWork& work = app.work();
  work.run().produced = 0;
  work.run().target = static_cast<int>(count);

  PrintingHost host(quiet);
  const auto start = std::chrono::steady_clock::now();
  bool ran;
  if (jobs > 1) {
    ParallelRunSetup setup{.dictionary = work.dictionary(),
                           .alphabet = work.alphabet(),
                           .walk = work.walk(),
                           .parameters = work.parameters(),
                           .model = app.document().model(),
                           .clock = clock,
                           .keys = escape,
                           .prompter = prompter,
                           .host = host,
                           .run = work.run(),
                           .output_folder = out_folder,
                           .with_letters = with_letters,
                           .jobs = static_cast<int>(jobs),
                           .seed = static_cast<uint32_t>(seed),
                           .strategy = work.strategy()};
    ran = RunParallel(setup);
  } else {
    std::unique_ptr<Filler> filler = app.MakeFiller();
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
  return made >= count && finish_code == 0 ? 0 : 1;
}

}  // namespace kq::cli
