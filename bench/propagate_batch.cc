// Batch benchmark of the propagating filler: one process loads a word list once, then fills a
// model with seeds 1..N (optionally on several threads sharing one index) and reports
// success, processor time per fill (median, 90th, 99th percentile) and fills per processor
// second. Every filled grid is checked against the word store before it counts.
//
//   propagate_batch MODEL.ktd WORDLIST [--seeds N] [--jobs J] [--lang L] [--limit-ms MS]
//                   [--dump DIR] [--min-score N|median] [--preference 0|1]
//
// The list's scores (its own, or NAME.scores.txt beside NAME.dic) steer the filler as in kq;
// --min-score leaves out the words below N (median: the median score of the list's words);
// --preference 0 fills without the scores (they are still used to rate the fills).
// The report adds the mean of the fills' mean scores and the lowest score of any fill.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_file.h"
#include "builder/dictionary/word_scores.h"
#include "builder/generator/propagate_filler.h"
#include "builder/generator/propagate_index.h"
#include "builder/model/model_file.h"
#include "builder/model/samling.h"
#include "builder/model/simpelarr.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace {

double Seconds(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Every run of two or more cells a word of the store, none twice, no empty cell, the given
// letters kept.
bool Valid(const kq::Simpelarr& start, const kq::Simpelarr& g, const kq::BogPoint& d,
           const kq::Alphabet& a, std::string* why) {
  std::set<std::string> seen;
  kq::StderrPrompter quiet(true);
  auto take = [&](const std::string& run) {
    if (run.size() < 2) return true;
    uint8_t codes[64];
    if (run.size() > 25 || a.ToCodes(run, codes, quiet) != static_cast<int>(run.size()) ||
        !d.ContainsCodes(codes, static_cast<int>(run.size()))) {
      *why = "not a word: " + run;
      return false;
    }
    if (!seen.insert(run).second) {
      *why = "twice: " + run;
      return false;
    }
    return true;
  };
  for (int y = 0; y < g.height(); ++y) {
    for (int x = 0; x < g.width(); ++x) {
      if (g.At(x, y) == ' ') {
        *why = "empty cell";
        return false;
      }
      if (start.At(x, y) != ' ' && start.At(x, y) != g.At(x, y)) {
        *why = "given letter changed";
        return false;
      }
    }
  }
  for (int dir = 0; dir < 2; ++dir) {
    const int lines = dir == 0 ? g.height() : g.width();
    const int along = dir == 0 ? g.width() : g.height();
    for (int l = 0; l < lines; ++l) {
      std::string run;
      for (int i = 0; i <= along; ++i) {
        const char c = i == along ? '#' : (dir == 0 ? g.At(i, l) : g.At(l, i));
        if (c != '#') {
          run.push_back(c);
        } else {
          if (!take(run)) return false;
          run.clear();
        }
      }
    }
  }
  return true;
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: propagate_batch MODEL.ktd WORDLIST [--seeds N] [--jobs J] [--lang L] "
                 "[--limit-ms MS] [--dump DIR]\n");
    return 2;
  }
  int seeds = 20, jobs = 1, lang = kq::lang::kGerman, limit_ms = 10000;
  std::string dump;
  std::string min_score_arg;
  bool preference = true;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string k = argv[i];
    if (k == "--seeds")
      seeds = std::atoi(argv[i + 1]);
    else if (k == "--jobs")
      jobs = std::atoi(argv[i + 1]);
    else if (k == "--lang")
      lang = std::atoi(argv[i + 1]);
    else if (k == "--limit-ms")
      limit_ms = std::atoi(argv[i + 1]);
    else if (k == "--dump")
      dump = argv[i + 1];
    else if (k == "--min-score")
      min_score_arg = argv[i + 1];
    else if (k == "--preference")
      preference = std::atoi(argv[i + 1]) != 0;
  }
  kq::StderrPrompter prompter;
  kq::Alphabet alphabet;
  alphabet.SetLanguage(lang, prompter);
  kq::Samling model;
  if (!kq::ReadModelFile(argv[1], model, alphabet, prompter)) return 1;
  const double load0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  std::shared_ptr<const kq::BogPoint> dictionary;
  auto scores = std::make_shared<kq::WordScores>();
  int min_score = 0;
  {
    auto full = std::make_shared<kq::BogPoint>(110000);
    if (!kq::LoadDictionary(*full, argv[2], alphabet, prompter)) return 1;
    if (!kq::LoadWordScores(argv[2], alphabet, scores.get())) return 1;
    if (min_score_arg == "median") {
      std::vector<int> all;
      for (int len = kq::kMinWordLength; len <= kq::kMaxWordLength; ++len) {
        for (int k = 0; k < kq::kLetterCount; ++k) {
          full->ForEachInChain(len, 0, k, [&](const uint8_t* codes, int n) {
            all.push_back(scores->Score(codes, n));
            return kq::Receive::kContinue;
          });
        }
      }
      std::sort(all.begin(), all.end());
      min_score = all.empty() ? 0 : all[all.size() / 2];
    } else if (!min_score_arg.empty()) {
      min_score = std::atoi(min_score_arg.c_str());
    }
    dictionary = min_score > 0 ? kq::StoreWithMinScore(*full, *scores, min_score) : full;
  }
  const double load = Seconds(CLOCK_PROCESS_CPUTIME_ID) - load0;
  const kq::Simpelarr start = kq::ProjectWithoutLetters(model);

  kq::PropagateIndex index(dictionary, preference ? scores : nullptr);
  const double index0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int len = 2; len <= 25; ++len) {
    bool needed = false;
    for (int y = 0; y < start.height() && !needed; ++y) {
      for (int x = 0; x < start.width() && !needed; ++x) {
        // Cheap over-approximation: every length up to the grid's side.
        needed = len <= std::max(start.width(), start.height());
      }
    }
    if (needed) index.StripFor(len);
  }
  const double index_s = Seconds(CLOCK_PROCESS_CPUTIME_ID) - index0;

  struct Outcome {
    bool filled = false;
    double cpu = 0;
    uint64_t decisions = 0, conflicts = 0;
    std::string grid;
    double mean_score = 0;
    int lowest_score = 0;
  };
  std::vector<Outcome> out(static_cast<size_t>(seeds));
  std::atomic<int> next{0};
  std::atomic<int> invalid{0};
  const double batch_wall0 = Seconds(CLOCK_MONOTONIC);
  const double batch_cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  auto work = [&] {
    kq::PropagateFiller filler(index, alphabet);
    kq::SystemClock clock;
    for (int i = next++; i < seeds; i = next++) {
      kq::Simpelarr grid = start;
      kq::Random random(static_cast<uint32_t>(i + 1));
      kq::PropagateLimits limits;
      limits.clock = &clock;
      limits.time_limit_ms = static_cast<uint32_t>(limit_ms);
      const double c0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
      const kq::PropagateResult r = filler.Fill(grid, random, limits);
      Outcome& o = out[static_cast<size_t>(i)];
      o.cpu = Seconds(CLOCK_THREAD_CPUTIME_ID) - c0;
      o.decisions = r.decisions;
      o.conflicts = r.conflicts;
      o.filled = r.outcome == kq::PropagateOutcome::kFilled;
      if (!o.filled && i < 3) std::fprintf(stderr, "seed %d: %s\n", i + 1, r.message.c_str());
      if (o.filled) {
        std::string why;
        if (!Valid(start, grid, *dictionary, alphabet, &why)) {
          std::fprintf(stderr, "seed %d: INVALID %s\n", i + 1, why.c_str());
          ++invalid;
          o.filled = false;
        }
        for (int y = 0; y < grid.height(); ++y) o.grid += std::string(grid.Row(y)) + "\n";
        const kq::ScoreFigures f = kq::SummarizeScores(kq::GridWordScores(grid, alphabet, *scores));
        o.mean_score = f.mean;
        o.lowest_score = f.lowest;
      }
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  const double batch_cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - batch_cpu0;
  const double batch_wall = Seconds(CLOCK_MONOTONIC) - batch_wall0;

  std::vector<double> times;
  int filled = 0;
  uint64_t decisions = 0, conflicts = 0;
  std::set<std::string> distinct;
  double score_sum = 0;
  int lowest = kq::kMaxScore;
  for (const Outcome& o : out) {
    if (o.filled) {
      score_sum += o.mean_score;
      lowest = std::min(lowest, o.lowest_score);
    }
    times.push_back(o.cpu);
    filled += o.filled;
    decisions += o.decisions;
    conflicts += o.conflicts;
    if (o.filled) distinct.insert(o.grid);
  }
  if (!dump.empty()) {
    for (size_t i = 0; i < out.size(); ++i) {
      if (!out[i].filled) continue;
      const std::string path = dump + "/seed" + std::to_string(i + 1) + ".txt";
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "%d\t%d\r\n", start.width(), start.height());
        std::string g = out[i].grid;
        for (size_t p = 0; (p = g.find('\n', p)) != std::string::npos; p += 2)
          g.replace(p, 1, "\r\n");
        std::fputs(g.c_str(), f);
        std::fclose(f);
      }
    }
  }
  std::printf(
      "filled %d/%d distinct %zu invalid %d | cpu per fill ms: median %.3f p90 %.3f p99 %.3f "
      "max %.3f | batch: %.1f fills per cpu s, wall %.3f s | load %.3f s index %.3f s | "
      "decisions %.1f conflicts %.1f per fill\n",
      filled, seeds, distinct.size(), invalid.load(), Percentile(times, 0.5) * 1e3,
      Percentile(times, 0.9) * 1e3, Percentile(times, 0.99) * 1e3, Percentile(times, 1.0) * 1e3,
      seeds / batch_cpu, batch_wall, load, index_s, double(decisions) / seeds,
      double(conflicts) / seeds);
  std::printf("scores: floor %d, preference %d, mean %.1f, lowest %d, words %d\n", min_score,
              preference ? 1 : 0, filled ? score_sum / filled : 0.0, filled ? lowest : 0,
              dictionary->TotalWords());
  return filled == seeds && invalid == 0 ? 0 : 1;
}
