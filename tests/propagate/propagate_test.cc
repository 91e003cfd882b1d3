// The propagating filler: valid and repeatable fills, given words and letters, refusals,
// grids without a fill, stopping, and a parallel batch on one shared index.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "builder/dictionary/dictionary_file.h"
#include "builder/dictionary/word_scores.h"
#include "builder/generator/propagate_filler.h"
#include "builder/generator/propagate_index.h"
#include "builder/model/model_file.h"
#include "tests/generator/gen_fixture.h"

namespace kq {
namespace {

using testing_gen::CheckFilled;
using testing_gen::MakeDictionary;
using testing_gen::MakeGrid;
using testing_gen::Rows;

// A clock that moves on by one millisecond every time it is read.
class TickingClock : public Clock {
 public:
  uint32_t TickMs() override { return ++ticks_; }
  std::time_t Now() override { return 0; }
  uint32_t ticks() const { return ticks_; }

 private:
  uint32_t ticks_ = 0;
};

// Every word of the store in display characters, read through the store's own enumeration
// (not through the filler's index).
std::set<std::string> WordsOf(const BogPoint& store, const Alphabet& alphabet) {
  std::set<std::string> words;
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    for (int k = 0; k < kLetterCount; ++k) {
      store.ForEachInChain(len, 0, k, [&](const uint8_t* codes, int n) {
        words.insert(alphabet.ToDisplay(std::string_view(reinterpret_cast<const char*>(codes), n)));
        return Receive::kContinue;
      });
    }
  }
  return words;
}

class PropagateTest : public ::testing::Test {
 protected:
  void SetUp() override { alphabet_.SetLanguage(lang::kGerman, prompter_); }

  void UseWords(const std::vector<std::string>& words) {
    store_ = MakeDictionary(words, alphabet_);
    index_ = std::make_unique<PropagateIndex>(*store_);
  }
  void UseList(const std::string& name) {
    store_ = std::make_unique<BogPoint>(110000);
    ASSERT_TRUE(LoadDictionary(*store_, std::string(KQ_SOURCE_DATA_DIR) + "/" + name, alphabet_,
                               prompter_));
    index_ = std::make_unique<PropagateIndex>(*store_);
  }
  Simpelarr Model(const std::string& path) {
    Samling model;
    EXPECT_TRUE(ReadModelFile(path, model, alphabet_, prompter_)) << path;
    return ProjectWithoutLetters(model);
  }
  PropagateResult Fill(Simpelarr& grid, uint32_t seed, PropagateLimits limits = {}) {
    PropagateFiller filler(*index_, alphabet_);
    Random random(seed);
    return filler.Fill(grid, random, limits);
  }

  RecordingPrompter prompter_;
  Alphabet alphabet_;
  std::unique_ptr<BogPoint> store_;
  std::unique_ptr<PropagateIndex> index_;
};

TEST_F(PropagateTest, IndexHoldsEveryWordOnceAndNoticesChanges) {
  UseWords({"AB", "BA", "ABC", "CAB", "BCA", "ABCD"});
  const PropagateIndex::Strip& three = index_->StripFor(3);
  ASSERT_EQ(three.count(), 3);
  std::set<std::string> seen;
  for (int w = 0; w < three.count(); ++w) {
    std::string word;
    for (int p = 0; p < 3; ++p) word.push_back(alphabet_.Display(0x40 | three.Letter(w, p)));
    seen.insert(word);
    // The word's bit stands in exactly its own letters' bitsets.
    for (int p = 0; p < 3; ++p) {
      for (int k = 0; k < kLetterCount; ++k) {
        const bool set = (three.Bits(p, k)[w >> 6] >> (w & 63)) & 1;
        EXPECT_EQ(set, k == three.Letter(w, p)) << word << " " << p << " " << k;
      }
    }
  }
  EXPECT_EQ(seen, (std::set<std::string>{"ABC", "CAB", "BCA"}));
  EXPECT_EQ(index_->StripFor(5).count(), 0);

  EXPECT_TRUE(index_->Describes(*store_));
  store_->InsertWord("ACB", alphabet_, prompter_);
  EXPECT_FALSE(index_->Describes(*store_));
  PropagateIndex fresh(*store_);
  store_->RemoveWord("CAB", alphabet_, prompter_);
  EXPECT_FALSE(fresh.Describes(*store_));
}

// Filled grids of every shape the fill meets, each checked run by run against the store.
TEST_F(PropagateTest, FillsGridsValidly) {
  UseList("mid_143.dic");
  const std::set<std::string> words = WordsOf(*store_, alphabet_);
  std::vector<Simpelarr> grids;
  for (int n = 1; n <= 6; ++n) {
    grids.push_back(Model(std::string(KQ_SOURCE_DATA_DIR) + "/model" + std::to_string(n) + ".ktd"));
  }
  grids.push_back(Model(std::string(KQ_BENCH_GRIDS) + "/g18x15.ktd"));
  // Two-letter runs and runs a walk along the long slots would leave to the crossings.
  grids.push_back(MakeGrid({"   #   ", "  #  # ", "#     #", " #   # ", "   #   "}));
  for (size_t g = 0; g < grids.size(); ++g) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      Simpelarr grid = grids[g];
      const auto before = Rows(grid);
      const PropagateResult r = Fill(grid, seed);
      ASSERT_EQ(r.outcome, PropagateOutcome::kFilled) << "grid " << g << ": " << r.message;
      EXPECT_EQ(CheckFilled(before, Rows(grid), words), "") << "grid " << g << " seed " << seed;
    }
  }
}

TEST_F(PropagateTest, SameSeedSameCrosswordOtherSeedsOthers) {
  UseList("mid_143.dic");
  const Simpelarr model = Model(std::string(KQ_SOURCE_DATA_DIR) + "/model4.ktd");
  std::set<std::vector<std::string>> distinct;
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    Simpelarr a = model, b = model;
    ASSERT_EQ(Fill(a, seed).outcome, PropagateOutcome::kFilled);
    ASSERT_EQ(Fill(b, seed).outcome, PropagateOutcome::kFilled);
    EXPECT_EQ(Rows(a), Rows(b)) << "seed " << seed;
    distinct.insert(Rows(a));
  }
  EXPECT_EQ(distinct.size(), 5u);

  // One filler used for several fills answers as a fresh one does.
  PropagateFiller filler(*index_, alphabet_);
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    Simpelarr reused = model, fresh = model;
    Random random(seed);
    ASSERT_EQ(filler.Fill(reused, random, {}).outcome, PropagateOutcome::kFilled);
    ASSERT_EQ(Fill(fresh, seed).outcome, PropagateOutcome::kFilled);
    EXPECT_EQ(Rows(reused), Rows(fresh));
  }
}

// With scores the filler prefers better words; with a floor no word below it is used.
TEST_F(PropagateTest, ScoresRaiseTheMeanAndTheFloorHolds) {
  const std::string list = std::string(KQ_SOURCE_DATA_DIR) + "/mid_143.dic";
  auto full = std::make_shared<BogPoint>(110000);
  ASSERT_TRUE(LoadDictionary(*full, list, alphabet_, prompter_));
  auto scores = std::make_shared<WordScores>();
  ASSERT_TRUE(LoadWordScores(list, alphabet_, scores.get()));
  ASSERT_FALSE(scores->empty());
  const Simpelarr model = Model(std::string(KQ_SOURCE_DATA_DIR) + "/model4.ktd");

  auto mean_of = [&](const PropagateIndex& index, int floor) {
    double sum = 0;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      PropagateFiller filler(index, alphabet_);
      Simpelarr grid = model;
      Random random(seed);
      EXPECT_EQ(filler.Fill(grid, random, {}).outcome, PropagateOutcome::kFilled);
      const auto words = GridWordScores(grid, alphabet_, *scores);
      for (const ScoredWord& w : words) EXPECT_GE(w.score, floor) << w.word;
      sum += SummarizeScores(words).mean;
    }
    return sum / 5;
  };
  const PropagateIndex plain(full);
  const PropagateIndex scored(full, scores);
  const double without = mean_of(plain, 0);
  const double with = mean_of(scored, 0);
  EXPECT_GT(with, without + 2) << without << " " << with;

  for (int floor : {50, 60}) {
    const PropagateIndex floored(StoreWithMinScore(*full, *scores, floor), scores);
    EXPECT_GE(mean_of(floored, floor), floor);
  }
}

TEST_F(PropagateTest, KeepsGivenLettersAndWords) {
  // QQQ is no word but stands as given; the open row may not repeat the given word ABC.
  UseWords({"ABC", "DEF", "AD", "BE", "CF", "ADX", "XYZ"});
  {
    Simpelarr grid = MakeGrid({"ABC", "   "});
    const PropagateResult r = Fill(grid, 1);
    ASSERT_EQ(r.outcome, PropagateOutcome::kFilled) << r.message;
    EXPECT_EQ(Rows(grid), (std::vector<std::string>{"ABC", "DEF"}));
  }
  {
    // The given word ABC is the only word that fits the second row.
    Simpelarr grid = MakeGrid({"ABC", "###", "A C"});
    const PropagateResult r = Fill(grid, 1);
    EXPECT_EQ(r.outcome, PropagateOutcome::kNoFill);
    EXPECT_NE(r.message.find("(0,2) waagerecht"), std::string::npos) << r.message;
    EXPECT_EQ(Rows(grid), (std::vector<std::string>{"ABC", "###", "A C"}));
  }
  {
    // A given word that is no dictionary word is exempt; a model letter stays put.
    Simpelarr grid = MakeGrid({"QQQ", "###", "X  "});
    const PropagateResult r = Fill(grid, 1);
    ASSERT_EQ(r.outcome, PropagateOutcome::kFilled) << r.message;
    EXPECT_EQ(Rows(grid), (std::vector<std::string>{"QQQ", "###", "XYZ"}));
  }
  // On a real grid: a forced word in one slot and scattered model letters survive the fill,
  // and the forced word appears once only.
  UseList("mid_143.dic");
  std::set<std::string> words = WordsOf(*store_, alphabet_);
  Simpelarr grid = Model(std::string(KQ_SOURCE_DATA_DIR) + "/model4.ktd");
  grid.BuildSlots();
  const EtOrd* five = nullptr;
  for (const EtOrd& s : grid.slots()) {
    if (s.len == 5 && s.dir == OrdBase::kAcross) five = &s;
  }
  ASSERT_NE(five, nullptr);
  for (int i = 0; i < 5; ++i) grid.At(five->x + i, five->y) = "HAUSE"[i];
  int planted = 0;
  for (int y = 0; y < grid.height() && planted < 4; y += 4) {
    for (int x = 1; x < grid.width() && planted < 4; x += 5) {
      if (grid.At(x, y) == ' ') {
        grid.At(x, y) = 'E';
        ++planted;
      }
    }
  }
  words.insert("HAUSE");
  for (uint32_t seed : {1u, 2u}) {
    Simpelarr filled = grid;
    const PropagateResult r = Fill(filled, seed);
    ASSERT_EQ(r.outcome, PropagateOutcome::kFilled) << r.message;
    EXPECT_EQ(CheckFilled(Rows(grid), Rows(filled), words), "");
  }
}

TEST_F(PropagateTest, RefusesCellsInNoWordAndOverlongRuns) {
  UseWords({"AB", "BA"});
  struct Case {
    std::vector<std::string> rows;
    std::string says;
  };
  const Case cases[] = {
      {{"AB#", "## ", "AB#"}, "(2,1) gehört zu keinem Wort"},
      {{std::string(26, ' ')}, "(0,0) hat 26 Felder"},
  };
  for (const Case& c : cases) {
    Simpelarr grid = MakeGrid(c.rows);
    const PropagateResult r = Fill(grid, 1);
    EXPECT_EQ(r.outcome, PropagateOutcome::kRefused);
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_EQ(Rows(grid), c.rows);
  }
  // A complete run longer than any word stands as given.
  Simpelarr full = MakeGrid({std::string(26, 'A')});
  EXPECT_EQ(Fill(full, 1).outcome, PropagateOutcome::kFilled);
}

TEST_F(PropagateTest, NoFillNamesTheSlotThatRanOut) {
  // No four-letter word at all: the down slot of column 0 has nothing.
  UseWords({"ABC", "BCA", "CAB"});
  Simpelarr grid = MakeGrid({" ##", " ##", " ##", " ##"});
  PropagateResult r = Fill(grid, 1);
  EXPECT_EQ(r.outcome, PropagateOutcome::kNoFill);
  EXPECT_NE(r.message.find("(0,0) senkrecht mit 4 Feldern"), std::string::npos) << r.message;

  // Words exist for every slot, but not crossing each other: found only by searching.
  UseWords({"AB", "CD", "AC", "BE"});
  grid = MakeGrid({"  ", "  "});
  r = Fill(grid, 1);
  EXPECT_EQ(r.outcome, PropagateOutcome::kNoFill);
  EXPECT_NE(r.message.find("mit 2 Feldern"), std::string::npos) << r.message;
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"  ", "  "}));
}

TEST_F(PropagateTest, GivesUpAtItsLimitsAndStopsOnKeys) {
  // An open 7x7 square with the templates' list: no fill, and no quick proof of it.
  UseList("mid_143.dic");
  const Simpelarr square = MakeGrid(std::vector<std::string>(7, std::string(7, ' ')));

  TickingClock clock;
  PropagateLimits timed;
  timed.clock = &clock;
  timed.time_limit_ms = 40;
  Simpelarr grid = square;
  PropagateResult r = Fill(grid, 1, timed);
  EXPECT_EQ(r.outcome, PropagateOutcome::kLimit);
  EXPECT_NE(r.message.find("beim Wort bei ("), std::string::npos) << r.message;
  EXPECT_EQ(Rows(grid), Rows(square));
  EXPECT_LE(clock.ticks(), 45u);

  // The conflict budget, with a look at the search's decided letters at every check.
  PropagateLimits counted;
  counted.conflict_limit = 100;
  int checks = 0;
  int decided = 0;
  counted.on_check = [&](const PropagateFiller& filler) {
    Simpelarr shown = square;
    filler.Snapshot(shown);
    ++checks;
    for (const std::string& row : Rows(shown)) {
      decided +=
          static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != ' '; }));
    }
  };
  r = Fill(grid, 1, counted);
  EXPECT_EQ(r.outcome, PropagateOutcome::kLimit);
  EXPECT_LT(r.conflicts, 170u);
  EXPECT_GT(checks, 0);
  EXPECT_GT(decided, 0);

  for (int key : {keys::kEscape, keys::kDigit0 + 3, keys::kNumpad0 + 9}) {
    ScriptedKeys keys;
    keys.Push('A');  // not a stop key
    keys.Push(key);
    PropagateLimits by_key;
    by_key.keys = &keys;
    r = Fill(grid, 1, by_key);
    EXPECT_EQ(r.outcome, PropagateOutcome::kStopped) << key;
    EXPECT_EQ(r.message, "");
  }
  StopFlag stop;
  stop.Raise();
  PropagateLimits flagged;
  flagged.stop = &stop;
  EXPECT_EQ(Fill(grid, 1, flagged).outcome, PropagateOutcome::kStopped);
  EXPECT_EQ(Rows(grid), Rows(square));
}

TEST_F(PropagateTest, ParallelBatchOfTwoHundredIsValidAndDistinct) {
  UseList("mid_143.dic");
  const std::set<std::string> words = WordsOf(*store_, alphabet_);
  const Simpelarr model = Model(std::string(KQ_SOURCE_DATA_DIR) + "/model4.ktd");
  const auto before = Rows(model);
  constexpr int kCount = 200;
  std::vector<std::vector<std::string>> results(kCount);
  std::vector<PropagateOutcome> outcomes(kCount, PropagateOutcome::kNoFill);
  std::atomic<int> next{0};
  auto work = [&] {
    PropagateFiller filler(*index_, alphabet_);
    for (int i = next++; i < kCount; i = next++) {
      Simpelarr grid = model;
      Random random(static_cast<uint32_t>(1000 + i));
      outcomes[i] = filler.Fill(grid, random, {}).outcome;
      results[i] = Rows(grid);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  std::set<std::vector<std::string>> distinct;
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(outcomes[i], PropagateOutcome::kFilled) << i;
    ASSERT_EQ(CheckFilled(before, results[i], words), "") << i;
    distinct.insert(results[i]);
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kCount));
}

}  // namespace
}  // namespace kq
