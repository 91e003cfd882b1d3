// Fill hot paths: one whole deterministic fill, and the candidate lookup of one slot.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_file.h"
#include "builder/generator/engine.h"
#include "builder/generator/walk_builder.h"
#include "builder/model/model_file.h"

namespace {

// The German list of the fill benchmark scripts and their 10x13 grid, loaded once.
struct Fixture {
  kq::RecordingPrompter prompter;
  kq::Alphabet alphabet;
  std::shared_ptr<kq::BogPoint> dictionary;
  kq::Samling model;
  kq::Walk walk;
  bool ok = false;

  Fixture() {
    alphabet.SetLanguage(kq::lang::kGerman, prompter);
    dictionary = std::make_shared<kq::BogPoint>(110000);
    ok = kq::LoadDictionary(*dictionary, std::string(KQ_SOURCE_DATA_DIR) + "/mid_143.dic", alphabet,
                            prompter) &&
         kq::ReadModelFile(std::string(KQ_SOURCE_DATA_DIR) + "/../bench/grids/g10x13.ktd", model,
                           alphabet, prompter);
    kq::AutoWalk(model, walk, prompter);
  }
};

Fixture& Shared() {
  static Fixture fixture;  // read-only after construction
  return fixture;
}

// One attempt from seed 3 with the start parameters and a clock that stands still (no timed
// back-jumps): the same search every time. Reports the stop visits of the attempt and stop
// visits per second.
void BM_FillG10x13(benchmark::State& state) {
  Fixture& f = Shared();
  if (!f.ok) {
    state.SkipWithError("data/mid_143.dic or bench/grids/g10x13.ktd missing");
    return;
  }
  kq::SearchParameters parameters;
  uint64_t visits = 0;
  for (auto _ : state) {
    uint32_t rotation = kq::kInitialRotation;
    kq::Random random(3);
    kq::FakeClock clock;
    kq::NoKeys keys;
    const kq::FillContext context{.dictionary = f.dictionary,
                                  .alphabet = f.alphabet,
                                  .walk = f.walk,
                                  .parameters = parameters,
                                  .rotation = rotation,
                                  .random = random,
                                  .clock = clock,
                                  .keys = keys,
                                  .prompter = f.prompter};
    kq::FillState fill_state;
    kq::FillEngine engine(context, fill_state);
    kq::Simpelarr grid = kq::ProjectWithoutLetters(f.model);
    benchmark::DoNotOptimize(engine.Fill(grid, true));
    visits += fill_state.visits;
  }
  state.counters["visits"] = benchmark::Counter(double(visits), benchmark::Counter::kAvgIterations);
  state.counters["visits/s"] = benchmark::Counter(double(visits), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillG10x13)->Unit(benchmark::kMillisecond);

// The lookup of the grid's top across word with its first letter given.
void BM_LookupOneSlot(benchmark::State& state) {
  Fixture& f = Shared();
  if (!f.ok) {
    state.SkipWithError("data/mid_143.dic or bench/grids/g10x13.ktd missing");
    return;
  }
  kq::SearchParameters parameters;
  uint32_t rotation = kq::kInitialRotation;
  kq::Random random(1);
  kq::Simpelarr grid = kq::ProjectWithoutLetters(f.model);
  grid.BuildSlots();
  kq::EtOrd* slot = grid.FindSlot(0, 1, kq::OrdBase::kAcross, f.prompter);
  slot->text[0] = 'S';
  grid.WriteSlot(*slot, f.prompter);
  kq::DB_Klasse query;
  kq::GrepPak package;
  const kq::LookupContext context{*f.dictionary, f.alphabet, parameters, rotation, random};
  for (auto _ : state) {
    grid.ReadSlot(*slot);
    query.slot = slot;
    query.length = slot->len;
    std::snprintf(query.pattern, sizeof query.pattern, "%.27s", slot->text);
    for (int i = 0; i < slot->len; ++i)
      kq::DescribeCrossing(grid, query, kq::OrdBase::kDown, i, slot->x + i, slot->y, f.prompter);
    benchmark::DoNotOptimize(kq::LookupCandidates(query, package, context));
  }
}
BENCHMARK(BM_LookupOneSlot);

}  // namespace

BENCHMARK_MAIN();
