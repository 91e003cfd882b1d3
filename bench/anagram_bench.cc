// Anagram search benchmark: the standard search on names and sentences, with the bundled
// German dictionary and with an English word list (language 10).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "builder/anagram/anagram_finder.h"
#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_file.h"
#include "platform/prompter.h"

namespace {

struct Dictionary {
  std::string name;
  kq::Alphabet alphabet;
  std::unique_ptr<kq::BogPoint> store;
};

struct Input {
  const char* label;
  const char* text;
};

// Loads a dictionary under a language; null when the file cannot be read.
std::unique_ptr<Dictionary> Load(const std::string& name, const std::string& path, int language,
                                 kq::Prompter& prompter) {
  auto d = std::make_unique<Dictionary>();
  d->name = name;
  d->alphabet.SetLanguage(language, prompter);
  d->store = std::make_unique<kq::BogPoint>(130000);
  if (!kq::LoadDictionary(*d->store, path, d->alphabet, prompter)) return nullptr;
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  kq::StderrPrompter prompter(/*quiet=*/true);
  const char* english = std::getenv("KQ_BENCH_ENGLISH");
  std::vector<std::unique_ptr<Dictionary>> dictionaries;
  dictionaries.push_back(
      Load("german", std::string(KQ_SOURCE_DATA_DIR) + "/Grosse.dic", kq::lang::kGerman, prompter));
  dictionaries.push_back(Load("english", english ? english : "/usr/share/dict/american-english",
                              kq::lang::kEnglish, prompter));
  const Input german[] = {{"short", "Otto Lilienthal"},
                          {"medium", "Johann Wolfgang von Goethe"},
                          {"sentence", "Der Fuchs springt ueber den faulen Hund"}};
  const Input english_inputs[] = {{"short", "Albert Einstein"},
                                  {"medium", "Florence Nightingale"},
                                  {"sentence", "the quick brown fox jumps over the lazy dog"}};

  const std::string dir =
      (std::filesystem::temp_directory_path() / ("kq_anagram_bench_" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(dir);
  for (const auto& d : dictionaries) {
    if (!d) {
      std::fprintf(stderr, "anagram_bench: a dictionary could not be read\n");
      return 1;
    }
    const Input* inputs = d->name == "german" ? german : english_inputs;
    for (int i = 0; i < 3; ++i) {
      const Input in = inputs[i];
      Dictionary* dict = d.get();
      benchmark::RegisterBenchmark(("FindAnagrams/" + d->name + "/" + in.label).c_str(),
                                   [dict, in, dir, &prompter](benchmark::State& state) {
                                     kq::AnagramFinder finder(prompter);
                                     finder.set_settings({3, 25, 2000, 3});
                                     finder.set_result_path(dir + "/anagram.txt");
                                     for (auto _ : state) {
                                       finder.FindAnagrams(*dict->store, dict->alphabet, in.text);
                                       benchmark::DoNotOptimize(finder.line_count());
                                     }
                                     state.counters["lines"] = finder.line_count();
                                   })
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
