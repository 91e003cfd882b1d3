// The forced-word command over a scripted port: the dialog's opening and OK ("tvang.txt" read
// and written, the settings), and the command's walk check and run hook.
#include "builder/shell/forced_word_commands.h"

#include <gtest/gtest.h>

#include "command_world.h"

namespace kq::test {
namespace {

TEST(ForcedWordCommandsTest, OpeningReadsTheTypedWordsAndTheSettings) {
  CommandWorld w;
  ForcedWordSettings& s = w.app().config().forced_word_settings();
  EXPECT_EQ(OpenForcedWordsForm(s), (ForcedWordsForm{"", true, "6", ""}));  // no "tvang.txt"
  w.Write("tvang.txt",
          "abc  \r\n\r\nxyz\t\r\n   \r\n\xC6"
          "ble\r\n");
  s.word_file = "/data/words.txt";
  EXPECT_EQ(OpenForcedWordsForm(s),
            (ForcedWordsForm{"ABC\nXYZ\nÆBLE", true, "6", "/data/words.txt"}));
}

TEST(ForcedWordCommandsTest, OkWritesTheFileAndStoresTheSettings) {
  struct Case {
    std::string count;
    int stored;
  };
  for (const Case& c : {Case{"4 words", 4}, Case{"  12", 12}, Case{"x", 0}, Case{"-3", -3},
                        Case{"99999999999", 2147483647}}) {
    SCOPED_TRACE(c.count);
    CommandWorld w;
    ForcedWordSettings& s = w.app().config().forced_word_settings();
    const std::string typed_file = s.typed_words_file;
    AcceptForcedWordsForm(w.port, {"HAUS\nÄrger", false, c.count, w.Path("list.txt")}, s);
    EXPECT_EQ(w.Read("tvang.txt"), "HAUS\r\n\xC4rger\r\n");
    EXPECT_FALSE(s.use_word_file);
    EXPECT_EQ(s.draw_count, c.stored);
    EXPECT_EQ(s.word_file, w.Path("list.txt"));
    EXPECT_EQ(s.typed_words_file, typed_file);
    EXPECT_TRUE(w.Messages().empty());
  }
}

TEST(ForcedWordCommandsTest, UnwritableFileKeepsTheSettings) {
  CommandWorld w;
  ForcedWordSettings& s = w.app().config().forced_word_settings();
  s.typed_words_file = w.Path("no/such/folder/tvang.txt");
  AcceptForcedWordsForm(w.port, {"", true, "3", ""}, s);
  EXPECT_EQ(w.Messages(), std::vector<std::string>(
                              {"FEJL: Kunne ikke finde/åbne filen Tvang.txt\nDin opsætning er "
                               "IKKE ændret"}));
  EXPECT_EQ(s.draw_count, 6);
}

TEST(ForcedWordCommandsTest, CommandChecksTheWalkThenRunsThroughTheHook) {
  CommandWorld w;
  int shown = 0;
  bool answer = false;
  auto show = [&](ForcedWordSettings& s) {
    EXPECT_EQ(&s, &w.app().config().forced_word_settings());
    ++shown;
    return answer;
  };
  int runs = 0;
  ForcedRunHook hook = [&](RunBody) {
    ++runs;
    return true;
  };
  ForcedWordsCommand(w.port, w.app(), show, hook);  // no walk: no dialog
  EXPECT_EQ(w.Messages(), std::vector<std::string>(
                              {"Noch einmal: Sie müssen einen passenden Weg\n Durch das Rätsel "
                               "holen oder schaffen\nBevor Sie autogenerieren können"}));
  EXPECT_EQ(shown, 0);

  w.app().work().walk().stops.push_back(BuiltEndMarker());
  ForcedWordsCommand(w.port, w.app(), show, hook);  // Cancel
  EXPECT_EQ(std::pair(shown, runs), std::pair(1, 0));
  answer = true;
  ForcedWordsCommand(w.port, w.app(), show, hook);
  EXPECT_EQ(std::pair(shown, runs), std::pair(2, 1));
  ForcedWordsCommand(w.port, w.app(), show, nullptr);  // no run machinery: nothing starts
  EXPECT_EQ(w.Messages().size(), 1u);
}

}  // namespace
}  // namespace kq::test
