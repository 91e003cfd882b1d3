// Windows name patterns: the clean-up wizard's counts rest on them.
#include "platform/file_match.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(FileMatchTest, WindowsPatternRules) {
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"x10_???.010", "x10_001.010", true},
      {"x10_???.010", "x10_1234.010", false},
      {"x10_???.010", "x10_01.010", true},   // a trailing '?' may stand for nothing
      {"x10_???.010", "x1_001.010", false},  // elsewhere it stands for one character
      {"x10_???.010", "x10_001.013", false},
      {"*.0??", "x10_001.010", true},
      {"*.0??", "x10_001.0", true},  // trailing '?' may match nothing
      {"*.0??", "x10_001.110", false},
      {"*.0??", "notes.txt", false},
      {"*.*", "anything", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowsNameMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

}  // namespace
}  // namespace kq
