// Walk files, numbering and transposing.
#include "builder/generator/walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/random.h"
#include "platform/text_file.h"
#include "tests/generator/gen_fixture.h"

namespace kq {
namespace {

using testing_gen::MakeStop;

class WalkFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
  }
  void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

TEST_F(WalkFileTest, RoundTripKeepsStopsAndSeedsInTheFixedLayout) {
  Walk walk;
  walk.stops = {MakeStop(0, 0, 0), MakeStop(0, 0, 1, 0, 2), MakeStop(2, 1, 0, 3, 1),
                BuiltEndMarker(), BuiltEndMarker()};
  walk.seeds = {0, 0, 0, -1, 0, 0};
  const std::string path = Path("three.vej");
  ASSERT_TRUE(WriteWalkFile(path, walk));

  std::string raw;
  ASSERT_TRUE(ReadFileBytes(path, &raw));
  EXPECT_EQ(raw,
            "-2 0 0 0 -1 0 0\r\n0 0 0 0 0 \r\n0 0 1 0 2 \r\n2 1 0 3 1 \r\n-1 1 1 0 0 \r\n"
            "-1 -1 0 0 \r\n");

  Walk back;
  back.seeds = {7, 7, 7, 7, 7, 7};
  ASSERT_TRUE(ReadWalkFile(path, back));
  EXPECT_EQ(back.seeds, walk.seeds);
  ASSERT_EQ(back.End(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.stops[i].x, walk.stops[i].x);
    EXPECT_EQ(back.stops[i].y, walk.stops[i].y);
    EXPECT_EQ(back.stops[i].dir, walk.stops[i].dir);
    EXPECT_EQ(back.stops[i].rc, walk.stops[i].rc);
    EXPECT_EQ(back.stops[i].type, walk.stops[i].type);
    EXPECT_EQ(back.stops[i].nr, int(i + 1));
    EXPECT_EQ(back.stops[i].len, -1);
  }
  // The written end marker and the closing line come back as stops with x = -1, followed by
  // the reader's own two blank end markers.
  ASSERT_EQ(back.stops.size(), 7u);
  for (size_t i = 3; i < 7; ++i) EXPECT_LT(back.stops[i].x, 0);
  // Writing what was read gives the same file again.
  EXPECT_EQ(WalkFileText(back), WalkFileText(walk));
}

TEST_F(WalkFileTest, MissingHeaderTakesTheFirstStopAsSeedAndNoSecondSeed) {
  const std::string path = Path("noheader.vej");
  WriteRaw(path, "2 0 0 0 0 \r\n0 1 1 0 0 \r\n-1 -1 0 0 \r\n");
  Walk walk;
  walk.seeds = {9, 9, 9, 9, 5, 6};
  ASSERT_TRUE(ReadWalkFile(path, walk));
  EXPECT_EQ(walk.seeds, (std::array<int, 6>{2, 0, 0, -1, 5, 6}));
  EXPECT_EQ(walk.End(), 2u);
}

TEST_F(WalkFileTest, ShortLinesEndTheWalk) {
  struct Case {
    const char* text;
    size_t stops;
  };
  const Case cases[] = {
      {"-2 0 0 0 -1 0 0\n1 0 0 0 0 \n5\n2 0 0 0 0 \n", 1},  // a single number ends it
      {"-2 0 0 0 -1 0 0\n1 0 0 0 0 \n\n2 0 0 0 0 \n", 1},   // so does an empty line
      {"", 0},                                              // nothing at all: no stops
      {"1 2\n3 4 1 9 9 9 9\n", 2},                          // two numbers suffice
  };
  for (const Case& c : cases) {
    const std::string path = Path("short.vej");
    WriteRaw(path, c.text);
    Walk walk;
    ASSERT_TRUE(ReadWalkFile(path, walk)) << c.text;
    EXPECT_EQ(walk.End(), c.stops) << c.text;
    EXPECT_GE(walk.stops.size(), c.stops + 2) << c.text;
  }
}

TEST_F(WalkFileTest, OverlongLineIsReadInPiecesAndNeverOverruns) {
  // 89 characters are read at a time: the tail of a long line is read as the next line.
  std::string line = "1 2 0 0 0" + std::string(80, ' ') + "3 4\n";
  const std::string path = Path("long.vej");
  WriteRaw(path, "-2 0 0 0 -1 0 0\n" + line);
  Walk walk;
  ASSERT_TRUE(ReadWalkFile(path, walk));
  ASSERT_EQ(walk.End(), 2u);
  EXPECT_EQ(walk.stops[1].x, 3);
  EXPECT_EQ(walk.stops[1].y, 4);
}

TEST_F(WalkFileTest, UnreadableFileLeavesWalkAndSeeds) {
  Walk walk;
  walk.stops = {MakeStop(1, 1, 0), BuiltEndMarker()};
  walk.seeds = {1, 2, 3, 4, 5, 6};
  EXPECT_FALSE(ReadWalkFile(Path("absent/none.vej"), walk));
  EXPECT_EQ(walk.stops.size(), 2u);
  EXPECT_EQ(walk.seeds, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(WriteWalkFile(Path("absent/none.vej"), walk));
}

TEST(WalkTest, TransposeTwiceRestoresAndLeavesEndMarkers) {
  Walk walk;
  Vejstop a;
  a.x = 2, a.y = 0, a.dir = 0;
  Vejstop b;
  b.x = 0, b.y = 3, b.dir = 1;
  walk.stops = {a, b, BuiltEndMarker(), b};
  TransposeWalk(walk);
  EXPECT_EQ(walk.stops[0].x, 0);
  EXPECT_EQ(walk.stops[0].y, 2);
  EXPECT_EQ(walk.stops[0].dir, 1);
  EXPECT_EQ(walk.stops[1].x, 3);
  EXPECT_EQ(walk.stops[1].dir, 0);
  EXPECT_EQ(walk.stops[2].x, -1);  // the end marker and what follows it stay
  EXPECT_EQ(walk.stops[3].x, 0);
  TransposeWalk(walk);
  EXPECT_EQ(walk.stops[0].x, 2);
  EXPECT_EQ(walk.stops[1].y, 3);
  EXPECT_EQ(walk.stops[1].dir, 1);

  NumberStops(walk);
  EXPECT_EQ(walk.stops[0].nr, 1);
  EXPECT_EQ(walk.stops[2].nr, 3);
  EXPECT_EQ(walk.stops[3].nr, 0);  // the last stop has no successor
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

TEST(WalkFileHostileTest, AnyBytesEndCleanly) {
  // Random bytes, long digit runs and stray end-of-text marks: every read ends, and a walk
  // read from anything still has its end marker.
  Random random(7);
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "hostile.vej").string();
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const int n = random.Rand() % 400;
    for (int i = 0; i < n; ++i) {
      const int kind = random.Rand() % 4;
      bytes.push_back(kind == 0   ? static_cast<char>(random.Rand() & 0xFF)
                      : kind == 1 ? "-2 \n\r9"[random.Rand() % 7]
                                  : static_cast<char>('0' + random.Rand() % 10));
    }
    std::ofstream(path, std::ios::binary) << bytes;
    Walk walk;
    ASSERT_TRUE(ReadWalkFile(path, walk));
    EXPECT_LT(walk.End(), walk.stops.size());
  }
}

}  // namespace
}  // namespace kq
