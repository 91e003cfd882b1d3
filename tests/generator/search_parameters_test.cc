// Parameter files and the validation of typed values.
#include "builder/generator/search_parameters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/random.h"
#include "platform/text_file.h"

namespace kq {
namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::path(::testing::TempDir()) / name).string();
}

bool Same(const SearchParameters& a, const SearchParameters& b) {
  return a.accept_percent == b.accept_percent && a.list_max == b.list_max &&
         a.replace_budget == b.replace_budget && a.small_jump == b.small_jump &&
         a.jump_interval == b.jump_interval && a.small_before_big == b.small_before_big &&
         a.big_jump == b.big_jump;
}

TEST(ParameterFileTest, RoundTripInTheFixedLineFormats) {
  const SearchParameters p{17, 2500, 100000, 3, 20, 4, 9};
  const std::string path = TempPath("p.par");
  ASSERT_TRUE(WriteParameterFile(path, p));
  std::string raw;
  ASSERT_TRUE(ReadFileBytes(path, &raw));
  EXPECT_EQ(raw,
            "4\t// Versions nummer\r\n17\t// procent brug\r\n2500\t// saml max \r\n"
            "100000\t// blandt max\r\n3\t// AGrclille\r\n20\t// AGtidlille\r\n"
            "4\t// AGstortit\r\n9\t// AGantalrcstor\r\n");
  SearchParameters back;
  RecordingPrompter prompter;
  ASSERT_TRUE(ReadParameterFile(path, back, prompter));
  EXPECT_TRUE(Same(back, p));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST(ParameterFileTest, VersionCheck) {
  for (int version : {-1, 0, 1, 3, 5, 6}) {
    const std::string path = TempPath("v.par");
    std::ofstream(path, std::ios::binary) << version << "\t// v\r\n50\r\n";
    SearchParameters p;
    RecordingPrompter prompter;
    const bool known = version >= 1 && version <= 5;
    EXPECT_EQ(ReadParameterFile(path, p, prompter), known) << version;
    EXPECT_EQ(p.accept_percent, known ? 50 : 5) << version;
    if (!known) {
      ASSERT_EQ(prompter.messages().size(), 1u);
      EXPECT_EQ(prompter.messages()[0].text, "Unbekannte Versionsnummer");
      EXPECT_EQ(prompter.messages()[0].caption, std::to_string(version) + "\t// v");
    }
  }
}

TEST(ParameterFileTest, ShortFileChangesOnlyItsLinesAndUnopenableFileNothing) {
  const std::string path = TempPath("short.par");
  std::ofstream(path, std::ios::binary) << "4\r\n9\r\n2000\r\n";
  SearchParameters p;
  RecordingPrompter prompter;
  ASSERT_TRUE(ReadParameterFile(path, p, prompter));
  EXPECT_EQ(p.accept_percent, 9);
  EXPECT_EQ(p.list_max, 2000);  // out of the dialog's range, used as it is
  EXPECT_EQ(p.replace_budget, 999);

  const std::string missing = TempPath("no/such.par");
  EXPECT_FALSE(ReadParameterFile(missing, p, prompter));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "Mislungener Versuch\nEine Datei zu öffnen");
  EXPECT_EQ(prompter.messages()[0].caption, missing);
  EXPECT_EQ(p.accept_percent, 9);

  EXPECT_FALSE(WriteParameterFile(missing, p));
}

TEST(ValidateParametersTest, StoresInOrderAndStopsAtTheFirstValueOutOfRange) {
  struct Case {
    std::array<std::string, 7> fields;
    bool ok;
    const char* message;
    int stored;  // how many values were stored
  };
  const Case cases[] = {
      {{"50", "100", "500", "1", "1", "1", "1"}, true, "", 7},
      {{"0", "9", "500", "1", "1", "1", "1"},
       false,
       "Die Größe von Wieviel Prozent werden angewendet muss zwischen 1 und 100 liegen",
       1},
      {{"50", "9", "500", "1", "1", "1", "1"},
       false,
       "Die Größe von Wieviele Rätsel sollen gespeichert werden muss zwischen 10 und 1000 "
       "liegen",
       2},
      {{"50", "100", "200000", "1", "1", "1", "1"},
       false,
       "Die Größe von Wieviele Wörter zurück muss zwischen 10 und 1000000 liegen",
       3},
      {{"50", "100", "100000", "1", "1", "1", "0"},
       false,
       "Die Größe von Großer Sprung rückwärts muss zwischen 1 und 1000 liegen",
       7},
  };
  for (const Case& c : cases) {
    SearchParameters p{-7, -7, -7, -7, -7, -7, -7};
    RecordingPrompter prompter;
    OpTransport t;
    t.fields = c.fields;
    EXPECT_EQ(ValidateParameters(t, p, prompter), c.ok) << c.message;
    const int values[7] = {p.accept_percent, p.list_max,         p.replace_budget, p.small_jump,
                           p.jump_interval,  p.small_before_big, p.big_jump};
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(values[i] != -7, i < c.stored) << c.message << " field " << i;
    }
    if (c.ok) {
      EXPECT_TRUE(prompter.messages().empty());
    } else {
      ASSERT_EQ(prompter.messages().size(), 1u);
      EXPECT_EQ(prompter.messages()[0].text, c.message);
      EXPECT_EQ(prompter.messages()[0].caption, "Falsche Taste");
    }
  }
}

TEST(ValidateParametersTest, TransportOfStartValuesStopsAtTheFirstZeroJump) {
  // Restoring the start values (jumps 0) refuses at smallJump after storing what precedes it.
  SearchParameters start;
  SearchParameters p{1, 10, 10, 5, 5, 5, 5};
  RecordingPrompter prompter;
  EXPECT_FALSE(ValidateParameters(FillTransport(start), p, prompter));
  EXPECT_EQ(p.replace_budget, 999);
  EXPECT_EQ(p.small_jump, 0);
  EXPECT_EQ(p.jump_interval, 5);
  // Four-digit values survive the record unchanged.
  SearchParameters big{100, 1000, 100000, 1000, 1000, 1000, 1000};
  SearchParameters q;
  EXPECT_TRUE(ValidateParameters(FillTransport(big), q, prompter));
  EXPECT_TRUE(Same(q, big));
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

TEST(ParameterFileHostileTest, AnyBytesEndCleanly) {
  Random random(11);
  const std::string path = TempPath("hostile.par");
  for (int round = 0; round < 200; ++round) {
    std::string bytes = random.Rand() % 2 ? "4\n" : "";
    const int n = random.Rand() % 600;
    for (int i = 0; i < n; ++i) {
      bytes.push_back(random.Rand() % 3 ? static_cast<char>('0' + random.Rand() % 10)
                                        : static_cast<char>(random.Rand() & 0xFF));
    }
    std::ofstream(path, std::ios::binary) << bytes;
    SearchParameters p;
    RecordingPrompter prompter;
    ReadParameterFile(path, p, prompter);
  }
}

}  // namespace
}  // namespace kq
