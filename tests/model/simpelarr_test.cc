// The character grid: cell stores, slot derivation and order, lookup, reading, writing, duplicates.
#include "builder/model/simpelarr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/random.h"

namespace kq {
namespace {

Simpelarr Grid(const std::vector<std::string>& rows) {
  Simpelarr g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      g.At(static_cast<int>(x), static_cast<int>(y)) = rows[y][x];
  return g;
}

std::string Describe(const EtOrd& s) {
  return std::to_string(s.x) + "," + std::to_string(s.y) + (s.dir ? "v" : "h") +
         std::to_string(s.len) + ":" + s.text;
}

std::vector<std::string> Describe(const std::vector<EtOrd>& slots) {
  std::vector<std::string> out;
  for (const EtOrd& s : slots) out.push_back(Describe(s));
  return out;
}

TEST(SimpelarrTest, NewGridIsBlankAndPutGuardsItsRange) {
  Simpelarr g(3, 2);
  EXPECT_EQ(g.Row(0), "   ");
  EXPECT_TRUE(g.slots().empty());
  RecordingPrompter p;
  g.Put('A', 2, 1, p);
  g.Put('\0', 0, 0, p);
  g.Put('B', 100, 100, p);  // silently ignored when c is 0, reported otherwise
  g.Put('\0', -1, 0, p);
  g.Put('C', 3, 0, p);
  g.Put('D', 0, -1, p);
  EXPECT_EQ(g.Row(0), "   ");
  EXPECT_EQ(g.Row(1), "  A");
  ASSERT_EQ(p.messages().size(), 3u);
  EXPECT_EQ(p.messages()[0].text, "Ruffehler in  simpelarr::put");
  EXPECT_EQ(p.messages()[0].caption, "ERROR");
}

TEST(SimpelarrTest, SlotsAreEveryRunInReverseOrderOfDiscovery) {
  Simpelarr g = Grid({"A#BC#", "DE#F#"});
  g.BuildSlots();
  EXPECT_EQ(Describe(g.slots()),
            (std::vector<std::string>{"3,0v2:CF", "2,0v1:B", "1,1v1:E", "0,0v2:AD", "3,1h1:F",
                                      "0,1h2:DE", "2,0h2:BC", "0,0h1:A"}));
  // Rebuilding replaces the list.
  g.At(1, 0) = 'X';
  g.BuildSlots();
  EXPECT_EQ(Describe(g.slots().back()), "0,0h4:AXBC");
}

TEST(SimpelarrTest, GridWithoutBlocksHasOneSlotPerRowAndColumn) {
  Simpelarr g = Grid({"AB ", "CDE"});
  g.BuildSlots();
  EXPECT_EQ(Describe(g.slots()), (std::vector<std::string>{"2,0v2: E", "1,0v2:BD", "0,0v2:AC",
                                                           "0,1h3:CDE", "0,0h3:AB "}));
}

TEST(SimpelarrTest, RunsLongerThanTheTextKeepTheirLengthAndFirstCells) {
  std::string row;
  for (int i = 0; i < 50; ++i) row.push_back(static_cast<char>('A' + i % 26));
  Simpelarr g = Grid({row});
  g.BuildSlots();
  const EtOrd& across = g.slots().back();
  EXPECT_EQ(across.len, 50);
  EXPECT_EQ(std::string(across.text), row.substr(0, EtOrd::kMaxText));
  EtOrd copy = across;
  copy.x = 45;
  g.ReadSlot(copy);
  EXPECT_EQ(copy.x, 0);
  EXPECT_EQ(copy.len, 50);
  EXPECT_EQ(std::string(copy.text), row.substr(0, EtOrd::kMaxText));
}

// Runs of one to three cells in both directions, with blocks on the edges and inside.
Simpelarr FourByFour() {
  Simpelarr g = Grid({"#AB#", "C#DE", "FG#H", "#IJK"});
  g.BuildSlots();
  return g;
}

TEST(SimpelarrTest, FindSlotLooksUpTheRunThroughACell) {
  Simpelarr g = FourByFour();
  RecordingPrompter p;
  struct Case {
    int x, y;
    uint8_t dir;
    std::string slot;
  };
  const Case cases[] = {
      {1, 0, 0, "1,0h2:AB"},  {2, 0, 0, "1,0h2:AB"},  // start and inside the run
      {3, 1, 0, "2,1h2:DE"},  {3, 3, 1, "3,1v3:EHK"},
      {2, 3, 1, "2,3v1:J"},   {3, 0, 0, "1,0h2:AB"},  // a '#' after a run walks back into that run
      {9, 9, 1, "3,1v3:EHK"},                         // clamped to the last cell
      {0, 2, 1, "0,1v2:CF"},
  };
  for (const Case& c : cases) {
    EtOrd* s = g.FindSlot(c.x, c.y, c.dir, p);
    ASSERT_NE(s, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(Describe(*s), c.slot) << c.x << "," << c.y;
  }
  EXPECT_TRUE(p.messages().empty());
}

TEST(SimpelarrTest, FindSlotFallsBackToTheFirstOpenDiagonalCell) {
  Simpelarr g = FourByFour();
  RecordingPrompter p;
  // (0, 0) down: a '#' with nothing above it lies in no run. Of the diagonal cells (1,1),
  // (2,2) and (3,3) the first that is no '#' is (3,3), whose across run is IJK.
  EtOrd* s = g.FindSlot(0, 0, OrdBase::kDown, p);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Describe(*s), "1,3h3:IJK");
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_EQ(p.messages()[0].text, "Weg und Modell passen nicht zusammen");
  EXPECT_EQ(p.messages()[0].caption, "Den Weg korrigieren");
  EXPECT_EQ(p.messages()[0].icon, MsgIcon::kError);

  // No open diagonal cell at all: nothing is found.
  Simpelarr blocked = Grid({"##", "##"});
  blocked.BuildSlots();
  p.Clear();
  EXPECT_EQ(blocked.FindSlot(0, 0, OrdBase::kAcross, p), nullptr);
  EXPECT_EQ(p.messages().size(), 1u);
}

// Straight search over the list, as a reference for the indexed lookup.
const EtOrd* Reference(const Simpelarr& g, int x, int y, uint8_t dir) {
  for (const EtOrd& s : g.slots())
    if (s.x == x && s.y == y && s.dir == dir) return &s;
  x = std::min(x, g.width() - 1);
  y = std::min(y, g.height() - 1);
  if (dir) {
    while (y > 0 && g.At(x, y - 1) != '#') --y;
  } else {
    while (x > 0 && g.At(x - 1, y) != '#') --x;
  }
  for (const EtOrd& s : g.slots())
    if (s.x == x && s.y == y && s.dir == dir) return &s;
  return nullptr;
}

TEST(SimpelarrTest, FindSlotMatchesAStraightSearchOnRandomGrids) {
  Random r(11);
  for (int round = 0; round < 30; ++round) {
    Simpelarr g(3 + r.Rand() % 12, 3 + r.Rand() % 12);
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x) g.At(x, y) = r.Rand() % 4 == 0 ? '#' : 'a' + r.Rand() % 3;
    g.BuildSlots();
    RecordingPrompter p;
    for (int y = 0; y < g.height(); ++y) {
      for (int x = 0; x < g.width(); ++x) {
        for (uint8_t dir : {OrdBase::kAcross, OrdBase::kDown}) {
          const EtOrd* want = Reference(g, x, y, dir);
          if (want == nullptr) continue;
          EXPECT_EQ(g.FindSlot(x, y, dir, p), want);
        }
      }
    }
    EXPECT_TRUE(p.messages().empty());
  }
}

TEST(SimpelarrTest, ReadSlotMovesToTheRunStartAndCopiesTheCells) {
  Simpelarr g = Grid({"#AB ", "C#D#", "EF G"});
  EtOrd s;
  s.x = 3, s.y = 0, s.dir = OrdBase::kAcross;
  g.ReadSlot(s);
  EXPECT_EQ(Describe(s), "1,0h3:AB ");
  s.x = 2, s.y = 2, s.dir = OrdBase::kDown;
  g.ReadSlot(s);
  EXPECT_EQ(Describe(s), "2,0v3:BD ");
  s.x = 0, s.y = 2, s.dir = OrdBase::kDown;
  g.ReadSlot(s);
  EXPECT_EQ(Describe(s), "0,1v2:CE");
}

TEST(SimpelarrTest, WriteSlotStoresTheTextOrRefusesAWordPastTheEdge) {
  Simpelarr g = Grid({"   #", "    ", "#   "});
  RecordingPrompter p;
  EtOrd s;
  s.x = 0, s.y = 0, s.len = 3, s.dir = OrdBase::kAcross;
  std::strcpy(s.text, "ABC");
  g.WriteSlot(s, p);
  s.x = 1, s.y = 0, s.len = 3, s.dir = OrdBase::kDown;
  std::strcpy(s.text, "BXY");
  g.WriteSlot(s, p);
  EXPECT_EQ(g.Row(0), "ABC#");
  EXPECT_EQ(g.Row(1), " X  ");
  EXPECT_EQ(g.Row(2), "#Y  ");
  EXPECT_TRUE(p.messages().empty());

  const std::string before = std::string(g.Row(0)) + std::string(g.Row(1)) + std::string(g.Row(2));
  s.x = 2, s.y = 1, s.len = 3, s.dir = OrdBase::kDown;
  std::strcpy(s.text, "L\xC6N");  // cp1252 Æ
  g.WriteSlot(s, p);
  s.x = 2, s.y = 1, s.len = 3, s.dir = OrdBase::kAcross;
  g.WriteSlot(s, p);
  s.x = -1, s.y = 0, s.len = 1, s.dir = OrdBase::kAcross;
  g.WriteSlot(s, p);
  EXPECT_EQ(std::string(g.Row(0)) + std::string(g.Row(1)) + std::string(g.Row(2)), before);
  ASSERT_EQ(p.messages().size(), 3u);
  EXPECT_EQ(p.messages()[0].text, "LÆN");
  EXPECT_EQ(p.messages()[0].caption, "Zu langes Wort im Rätsel eingesetzt");
}

TEST(SimpelarrTest, IsDuplicateComparesOtherSlotsByLengthAndText) {
  Simpelarr g = Grid({"AB#", "B##", "#AB"});
  g.BuildSlots();
  // AB occurs across in rows 0 and 2 and down in column 0.
  RecordingPrompter p;
  const EtOrd* first = g.FindSlot(0, 0, OrdBase::kAcross, p);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(g.IsDuplicate(*first));
  EtOrd outside;
  outside.len = 2;
  std::strcpy(outside.text, "BA");
  EXPECT_FALSE(g.IsDuplicate(outside));
  std::strcpy(outside.text, "AB");
  EXPECT_TRUE(g.IsDuplicate(outside));
  outside.len = 3;
  EXPECT_FALSE(g.IsDuplicate(outside));
  // A slot whose text is unique is no duplicate of itself.
  Simpelarr single = Grid({"XY"});
  single.BuildSlots();
  EXPECT_FALSE(single.IsDuplicate(single.slots().back()));
}

TEST(SimpelarrTest, CopyTakesTheCellsButNotTheSlots) {
  Simpelarr g = Grid({"A#", "BC"});
  g.BuildSlots();
  Simpelarr c(g);
  EXPECT_EQ(c.Row(1), "BC");
  EXPECT_TRUE(c.slots().empty());
  Simpelarr d(1, 1);
  d = g;
  EXPECT_EQ(d.Row(0), "A#");
  EXPECT_TRUE(d.slots().empty());
  RecordingPrompter p;
  EXPECT_EQ(d.FindSlot(0, 0, OrdBase::kAcross, p), nullptr);
}

}  // namespace
}  // namespace kq
