// Generation on several threads: independent attempts on one shared, read-only dictionary,
// with naming and writing serialized so the names stay unique and consecutive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "builder/generator/run.h"

namespace kq {

// What a parallel run reads (shared, never changed while it runs) and where it reports.
struct ParallelRunSetup {
  std::shared_ptr<const BogPoint> dictionary;
  const Alphabet& alphabet;
  const Walk& walk;
  const SearchParameters& parameters;
  const Samling& model;  // projected afresh for every attempt; not changed
  Clock& clock;          // must be safe to read from several threads (SystemClock is)
  KeyPoll& keys;         // the front end's keys (kq: Ctrl-C as Esc), read by the calling thread
  Prompter& prompter;    // every message, from whichever thread, is shown one at a time
  RunHost& host;         // RawCrosswordWritten is called one at a time, under the lock
  RunState& run;         // produced, tries, name counter, last_raw; target is the stop
  std::string output_folder;  // absolute
  bool with_letters = false;
  int jobs = 2;
  uint32_t seed = 1;  // job j draws from its own source, seeded from seed and j
  FillStrategy strategy = FillStrategy::kWalk;
  const StopFlag* stop = nullptr;  // raised by the front end: the run ends without a question
  std::shared_ptr<const WordScores> scores = nullptr;  // the propagate strategy's preference
};

// Runs attempts on `jobs` threads until run.produced reaches run.target, the stop flag is
// raised, a filler refuses, or a key is pressed and the user answers No to "Wünschen Sie
// mehrere?". Each thread has its own filler, search state and random source. The model
// keeps its letters (raw crosswords are not copied into it). Same refusals as RunGeneration;
// answers false when nothing ran. Threads: call from one thread, which watches the keys.
bool RunParallel(ParallelRunSetup& setup);

// The seed of job j's random source.
uint32_t JobSeed(uint32_t seed, int job);

}  // namespace kq
