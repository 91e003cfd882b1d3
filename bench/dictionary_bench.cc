// Word store benchmarks: loading the largest bundled dictionary, and the lookups the fill
// calls (MatchExists, LettersAt, ForEachMatchInSets) on patterns with 0..4 fixed letters,
// next to a plain scan of the same words as the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_file.h"
#include "builder/dictionary/dictionary_maintenance.h"
#include "platform/prompter.h"
#include "platform/random.h"
#include "platform/text_file.h"

namespace {

constexpr int kLength = 7;  // the strip the lookups work on
constexpr int kPatterns = 512;

std::string DictionaryPath() {
  const char* env = std::getenv("KQ_BENCH_DICT");
  return env ? env : std::string(KQ_SOURCE_DATA_DIR) + "/Grosse.dic";
}

struct Loaded {
  kq::Alphabet alphabet;
  std::unique_ptr<kq::BogPoint> store;
  std::vector<std::string> words;  // codes of every word of kLength, in file order
};

const Loaded& Store() {
  static const Loaded* loaded = [] {
    auto* l = new Loaded;
    kq::StderrPrompter prompter(true);
    l->alphabet.SetLanguage(kq::lang::kGerman, prompter);
    const std::string path = DictionaryPath();
    std::string raw;
    kq::ReadFileBytes(path, &raw);
    l->store =
        std::make_unique<kq::BogPoint>(kq::NewVocabularyTotal(static_cast<long long>(raw.size())));
    if (!kq::LoadDictionary(*l->store, path, l->alphabet, prompter)) std::abort();
    std::string text = kq::FromTextStream(raw);
    kq::DictionaryWords words(text, l->alphabet);
    for (std::string_view w; words.Next(&w);) {
      std::string codes = l->alphabet.ToCodes(w, prompter);
      if (codes.size() == kLength) l->words.push_back(codes);
    }
    return l;
  }();
  return *loaded;
}

// Patterns in codes: a random word of the strip with `fixed` random positions kept.
std::vector<std::string> Patterns(int fixed) {
  const Loaded& l = Store();
  kq::Random random(static_cast<uint32_t>(fixed + 1));
  std::vector<std::string> out;
  for (int i = 0; i < kPatterns; ++i) {
    const std::string& word =
        l.words[static_cast<size_t>(random.Rand() * 32768 + random.Rand()) % l.words.size()];
    std::string pattern(kLength, ' ');
    for (int k = 0; k < fixed;) {
      const int pos = random.Rand() % kLength;
      if (pattern[pos] != ' ') continue;
      pattern[pos] = word[pos];
      ++k;
    }
    out.push_back(pattern);
  }
  return out;
}

const uint8_t* U(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

void BM_LoadDictionary(benchmark::State& state) {
  const std::string path = DictionaryPath();
  kq::StderrPrompter prompter(true);
  kq::Alphabet alphabet;
  alphabet.SetLanguage(kq::lang::kGerman, prompter);
  std::string raw;
  kq::ReadFileBytes(path, &raw);
  for (auto _ : state) {
    kq::BogPoint store(kq::NewVocabularyTotal(static_cast<long long>(raw.size())));
    benchmark::DoNotOptimize(kq::LoadDictionary(store, path, alphabet, prompter));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw.size()));
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

void BM_ReadFileOnly(benchmark::State& state) {
  const std::string path = DictionaryPath();
  std::string text;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kq::ReadTextStream(path, &text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFileOnly)->Unit(benchmark::kMillisecond);

void BM_MatchExists(benchmark::State& state) {
  const auto& store = *Store().store;
  const auto patterns = Patterns(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.MatchExists(kLength, U(patterns[i++ % kPatterns])));
  }
}
BENCHMARK(BM_MatchExists)->DenseRange(0, 4);

void BM_LettersAt(benchmark::State& state) {
  const auto& store = *Store().store;
  const auto patterns = Patterns(static_cast<int>(state.range(0)));
  std::vector<kq::CrossingQuery> queries(kPatterns);
  for (int k = 0; k < kPatterns; ++k) {
    kq::CrossingQuery& q = queries[k];
    q = kq::CrossingQuery{};
    patterns[k].copy(q.pattern, kLength);
    q.length = kLength;
    q.asked = 0;
    while (q.asked < kLength - 1 && q.pattern[q.asked] != ' ') ++q.asked;
    q.letter = q.pattern[q.asked];
  }
  size_t i = 0;
  for (auto _ : state) {
    kq::CrossingQuery& q = queries[i++ % kPatterns];
    q.letters = 0;
    benchmark::DoNotOptimize(store.LettersAt(kLength, q));
  }
}
BENCHMARK(BM_LettersAt)->DenseRange(0, 4);

// Enumerates every match (sets allow everything but one letter at each open position), as a
// lookup with a large candidate list does.
void BM_ForEachMatchInSets(benchmark::State& state) {
  const auto& store = *Store().store;
  const auto patterns = Patterns(static_cast<int>(state.range(0)));
  kq::LetterSet sets[kLength];
  for (auto& s : sets) s = kq::kAllLetters & ~(kq::LetterSet{1} << 5);
  uint32_t rotation = kq::kInitialRotation;
  size_t i = 0;
  int64_t words = 0;
  for (auto _ : state) {
    int n = 0;
    store.ForEachMatchInSetsCodes(kLength, U(patterns[i++ % kPatterns]), sets, rotation,
                                  [&](const uint8_t*, int) {
                                    ++n;
                                    return kq::Receive::kContinue;
                                  });
    words += n;
    benchmark::DoNotOptimize(n);
  }
  state.counters["words/call"] =
      benchmark::Counter(static_cast<double>(words) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ForEachMatchInSets)->DenseRange(0, 4);

// The floor for the enumeration: one pass over the strip's words comparing every letter.
void BM_LinearScan(benchmark::State& state) {
  const Loaded& l = Store();
  const auto patterns = Patterns(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    const std::string& p = patterns[i++ % kPatterns];
    int n = 0;
    for (const std::string& w : l.words) {
      bool match = true;
      for (int k = 0; k < kLength; ++k) {
        if (p[k] != ' ' && p[k] != w[k]) {
          match = false;
          break;
        }
      }
      n += match;
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_LinearScan)->DenseRange(0, 4);

}  // namespace

BENCHMARK_MAIN();
