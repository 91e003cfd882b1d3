// Candidate lookup: crossing letter sets, the bounded package and its refreshes.
#include "builder/generator/lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/generator/gen_fixture.h"

namespace kq {
namespace {

using testing_gen::MakeDictionary;
using testing_gen::MakeGrid;

class LookupTest : public ::testing::Test {
 protected:
  // Describes the across slot starting at (0, row) and looks up its candidates.
  bool Lookup(Simpelarr& grid, int row, const BogPoint& dict, std::vector<std::string>* out) {
    grid.BuildSlots();
    EtOrd* slot = grid.FindSlot(0, row, OrdBase::kAcross, prompter_);
    grid.ReadSlot(*slot);
    query_.slot = slot;
    query_.length = slot->len;
    const size_t n = std::min(std::strlen(slot->text), sizeof query_.pattern - 1);
    std::memcpy(query_.pattern, slot->text, n);
    query_.pattern[n] = '\0';
    for (int i = 0; i < slot->len; ++i)
      DescribeCrossing(grid, query_, OrdBase::kDown, i, slot->x + i, slot->y, prompter_);
    const LookupContext context{dict, alphabet_, params_, rotation_, random_};
    const bool found = LookupCandidates(query_, package_, context);
    char text[EtOrd::kMaxText + 1];
    out->clear();
    while (package_.Next(text, alphabet_)) out->push_back(text);
    return found;
  }

  Alphabet alphabet_;
  RecordingPrompter prompter_;
  SearchParameters params_;
  uint32_t rotation_ = kInitialRotation;
  Random random_{1};
  DB_Klasse query_;
  GrepPak package_;
};

const std::vector<std::string> kFiveWords = {"CAT", "CUT", "BAT", "CR", "TE"};

TEST_F(LookupTest, CrossingLetterSetsRestrictTheEmptyCells) {
  auto dict = MakeDictionary(kFiveWords, alphabet_);
  // Column 0 must read ?R (only CR), column 1 is a single cell, column 2 must read ?E (TE).
  Simpelarr grid = MakeGrid({"   ", "R#E"});
  std::vector<std::string> words;
  ASSERT_TRUE(Lookup(grid, 0, *dict, &words));
  EXPECT_EQ(words, (std::vector<std::string>{"CUT", "CAT"}));  // newest first
  EXPECT_EQ(query_.crossings[0].letters, LetterSet{1} << (alphabet_.Code('C') & 31));
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(LookupTest, CellsWithoutCrossingWordMatchOnFixedLettersAlone) {
  auto dict = MakeDictionary(kFiveWords, alphabet_);
  Simpelarr grid = MakeGrid({"B  "});
  std::vector<std::string> words;
  ASSERT_TRUE(Lookup(grid, 0, *dict, &words));
  EXPECT_EQ(words, (std::vector<std::string>{"BAT"}));
}

TEST_F(LookupTest, CrossingThatCannotBeCompletedEndsBeforeAnyEnumeration) {
  auto dict = MakeDictionary(kFiveWords, alphabet_);
  // Column 2 would read ?Q: no word. The row is completely open, so an enumeration of its
  // words would have moved the rotation counter.
  Simpelarr grid = MakeGrid({"   ", "R#Q"});
  std::vector<std::string> words;
  EXPECT_FALSE(Lookup(grid, 0, *dict, &words));
  EXPECT_TRUE(words.empty());
  EXPECT_EQ(rotation_, kInitialRotation);

  // The same open row without the dead crossing does enumerate.
  Simpelarr open = MakeGrid({"   ", "R#E"});
  EXPECT_TRUE(Lookup(open, 0, *dict, &words));
  EXPECT_NE(rotation_, kInitialRotation);
}

TEST_F(LookupTest, SingleCellPatternHasNoCandidate) {
  auto dict = MakeDictionary(kFiveWords, alphabet_);
  Simpelarr grid = MakeGrid({" #"});
  std::vector<std::string> words;
  EXPECT_FALSE(Lookup(grid, 0, *dict, &words));
}

// 100 words Q?? in a known enumeration order.
class RefreshTest : public LookupTest {
 protected:
  void SetUp() override {
    std::vector<std::string> words;
    for (char a = 'A'; a < 'A' + 10; ++a)
      for (char b = 'A'; b < 'A' + 10; ++b) words.push_back(std::string("Q") + a + b);
    dict_ = MakeDictionary(words, alphabet_);
    uint32_t rotation = 0;
    dict_->ForEachMatch("Q  ", alphabet_, rotation, [this](const uint8_t* codes, int) {
      order_.push_back(alphabet_.ToDisplay(reinterpret_cast<const char*>(codes)));
      return Receive::kContinue;
    });
    ASSERT_EQ(order_.size(), 100u);
  }
  int Rank(const std::string& w) {
    return int(std::find(order_.begin(), order_.end(), w) - order_.begin());
  }
  std::unique_ptr<BogPoint> dict_;
  std::vector<std::string> order_;
};

TEST_F(RefreshTest, ListMaxAndReplaceBudgetBoundTheCollection) {
  params_.list_max = 10;
  params_.accept_percent = 100;
  params_.replace_budget = 10;
  Simpelarr grid = MakeGrid({"Q  "});
  std::vector<std::string> words;
  ASSERT_TRUE(Lookup(grid, 0, *dict_, &words));
  ASSERT_EQ(words.size(), 10u);
  int max_rank = 0;
  for (const auto& w : words) max_rank = std::max(max_rank, Rank(w));
  EXPECT_GE(max_rank, 10);  // some come from beyond the first ten matches
  EXPECT_LT(max_rank, 20);  // ten replacements, then the enumeration stopped

  // Same seed, same candidates in the same order.
  std::vector<std::string> again;
  random_.Seed(1);
  ASSERT_TRUE(Lookup(grid, 0, *dict_, &again));
  EXPECT_EQ(again, words);
}

TEST_F(RefreshTest, LowAcceptPercentKeepsTheFirstMatches) {
  params_.list_max = 10;
  params_.accept_percent = 1;
  params_.replace_budget = 10;
  Simpelarr grid = MakeGrid({"Q  "});
  std::vector<std::string> words;
  ASSERT_TRUE(Lookup(grid, 0, *dict_, &words));
  ASSERT_EQ(words.size(), 10u);
  int kept = 0;
  for (int i = 0; i < 10; ++i) kept += words[i] == order_[i];
  EXPECT_GE(kept, 8);
}

TEST(GrepPakTest, ListNeverOutgrowsTheBuffer) {
  // A 20-byte buffer holds five 3-letter words whatever listMax says.
  GrepPak pak(20);
  SearchParameters p;
  p.list_max = 1000;
  p.replace_budget = 0;
  Random random(3);
  pak.StartCollecting(3, p, random);
  EXPECT_EQ(pak.list_limit(), 5);
  const uint8_t word[] = {0x41, 0x42, 0x43, 0};
  Receive last = Receive::kContinue;
  for (int i = 0; i < 10 && last == Receive::kContinue; ++i) last = pak.Add(word, 3);
  EXPECT_EQ(pak.count(), 5);
  EXPECT_EQ(last, Receive::kStop);

  // A listMax of 0 from a file keeps nothing and stops at once.
  p.list_max = 0;
  p.replace_budget = 50;
  pak.Empty();
  pak.StartCollecting(3, p, random);
  EXPECT_EQ(pak.Add(word, 3), Receive::kStop);
  EXPECT_EQ(pak.count(), 0);
}

TEST(GrepPakTest, CopyAndNext) {
  Alphabet alphabet;
  GrepPak pak;
  SearchParameters p;
  Random random(1);
  pak.StartCollecting(2, p, random);
  const uint8_t ab[] = {0x41, 0x42, 0}, cd[] = {0x43, 0x44, 0};
  pak.Add(ab, 2);
  pak.Add(cd, 2);
  pak.saved.x = 4;
  GrepPak copy(0);
  copy.CopyFrom(pak);
  EXPECT_EQ(copy.saved.x, 4);
  char text[8] = "keep";
  ASSERT_TRUE(copy.Next(text, alphabet));
  EXPECT_STREQ(text, "AB");
  ASSERT_TRUE(copy.Next(text, alphabet));
  EXPECT_STREQ(text, "CD");
  EXPECT_FALSE(copy.Next(text, alphabet));
  EXPECT_STREQ(text, "CD");   // unchanged after the last candidate
  EXPECT_EQ(pak.count(), 2);  // the original is untouched
}

// The memo reads a remembered slot by copying its cells; the crossing descriptions and the
// slot list it leaves must be those of FindSlot and ReadSlot, however the cells change
// between lookups (letters written, cells blanked again, a stop inside a run).
TEST(CrossingSlotsTest, RememberedSlotsReadAsReadSlotDoes) {
  RecordingPrompter prompter;
  Simpelarr plain = MakeGrid({"    #", "  # #", "#    ", "  # A"});
  Simpelarr memoised = plain;
  plain.BuildSlots();
  memoised.BuildSlots();
  CrossingSlots memo;
  memo.Reset(memoised);
  DB_Klasse a, b;
  struct Edit {
    int x, y;
    char c;
  };
  const std::vector<Edit> edits = {{0, 0, ' '}, {1, 0, 'B'}, {3, 2, 'C'}, {1, 2, 'D'},
                                   {1, 0, ' '}, {4, 2, 'E'}, {3, 2, ' '}};
  for (const Edit& edit : edits) {
    plain.At(edit.x, edit.y) = edit.c;
    memoised.At(edit.x, edit.y) = edit.c;
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        if (plain.At(x, y) == '#') continue;
        for (uint8_t dir : {OrdBase::kAcross, OrdBase::kDown}) {
          SCOPED_TRACE(testing::Message() << "edit (" << edit.x << "," << edit.y << ") cell (" << x
                                          << "," << y << ") dir " << int(dir));
          EXPECT_EQ(DescribeCrossing(plain, a, dir, 0, x, y, prompter),
                    DescribeCrossing(memoised, b, dir, 0, x, y, prompter, &memo));
          const CrossingQuery& qa = a.crossings[0];
          const CrossingQuery& qb = b.crossings[0];
          EXPECT_STREQ(qa.pattern, qb.pattern);
          EXPECT_EQ(qa.asked, qb.asked);
          EXPECT_EQ(qa.letter, qb.letter);
          EXPECT_EQ(qa.length, qb.length);
          for (size_t k = 0; k < plain.slots().size(); ++k) {
            const EtOrd& sa = plain.slots()[k];
            const EtOrd& sb = memoised.slots()[k];
            EXPECT_EQ(sa.x, sb.x);
            EXPECT_EQ(sa.y, sb.y);
            EXPECT_EQ(sa.len, sb.len);
            EXPECT_STREQ(sa.text, sb.text);
          }
        }
      }
    }
  }
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
}  // namespace kq
