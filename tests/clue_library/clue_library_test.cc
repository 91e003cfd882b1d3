// Tests of the clue library: crossword spelling and stems, the database file, ranking, the
// user's clue file and choosing clues for a puzzle.
#include "builder/clues/clue_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "builder/clues/clue_text.h"
#include "platform/file_system.h"

namespace kq::clues {

void PrintTo(const ClueProposal& p, std::ostream* os) {
  *os << "{\"" << p.text << "\", " << static_cast<int>(p.origin) << "}";
}
void PrintTo(const Clue& c, std::ostream* os) {
  *os << "{\"" << c.text << "\", " << static_cast<int>(c.origin) << "}";
}

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A clue database of the given word lines (sorted by the caller), with a correct header.
std::string Database(int language, const std::vector<std::string>& lines,
                     const std::string& solution = "LAMPE\tHEBEN") {
  std::string body;
  for (const std::string& line : lines) body += line + "\n";
  return "KQCLUES\t1\t" + std::to_string(language) + "\t" + std::to_string(lines.size()) + "\t" +
         std::to_string(body.size()) + "\n" + solution + "\n" + body;
}

// A small German library: HEBEN with clues of every class (and two the library must drop),
// HEBST pointing at its base HEBEN, LAMPE with one clue, and the bare word ZUG.
const std::vector<std::string> kGermanLines = {
    "AERGERN\t0reizen",
    "HEBEN\t4Bewegung\t2wuppen\t0stemmen\t0hieven\t0Hebung\t0heben\t1in die Höhe\t3auf etwas",
    "HEBST\t>3EN",
    "HOB\t>0HEBEN",
    "LAMPE\t0Leuchte",
    "LEUCHTE\t0Lampe",
    "ZUG",
};

class ClueLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("clue_library_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "clues");
    places_.data_folder = (dir_ / "clues").string();
    places_.user_clue_file = (dir_ / "user" / "kq" / "hinweise.txt").string();
    WriteAll(places_.data_folder + "/de.kqclues", Database(2, kGermanLines));
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<ClueLibrary> OpenGerman() {
    std::string error;
    auto library = ClueLibrary::Open(places_, 2, &error);
    EXPECT_TRUE(library) << error;
    return library;
  }

  fs::path dir_;
  ClueLibraryPlaces places_;
};

TEST(CrosswordSpellingTest, FollowsEachLanguagesAlphabet) {
  struct Case {
    int language;
    const char* word;
    const char* spelling;
  };
  const Case cases[] = {
      {2, "Müller", "MUELLER"},  {2, "Straße", "STRASSE"}, {2, "Ärger", "AERGER"},
      {2, "Café", "CAFE"},       {2, "zwei Wörter", ""},   {2, "A4", ""},
      {0, "bjørn", "BJØRN"},     {0, "Bär", "BÅR"},        {0, "Öl", "ØL"},
      {3, "Bär", "BÄR"},         {3, "Øl", "ÖL"},          {9, "año", "AÑO"},
      {9, "canción", "CANCION"}, {10, "naïve", ""},        {10, "Über", "UBER"},
      {5, "Þór", "ÞÓR"},         {5, "cello", ""},         {2, "\xC3", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrosswordSpelling(c.language, c.word), c.spelling) << c.language << " " << c.word;
  }
}

TEST(SharesStemTest, CatchesCommonStemsOnly) {
  struct Case {
    std::vector<std::string> stems;
    const char* clue;
    bool shares;
  };
  const Case cases[] = {
      {{"HEBEN"}, "Hebung", true},   // same root after the ending
      {{"HEBEN"}, "anheben", true},  // holds the stem
      {{"HEBEN"}, "heben", true},    // the word itself
      {{"HEBEN"}, "hieven", false},
      {{"ROT"}, "Absolutrot", true},  // ends with a short stem
      {{"ROT"}, "rostig", false},
      {{"HAUSTUER"}, "Tür", true},  // held by the word
      {{"HAUSTUER"}, "Eingang", false},
      {{"GRUBT", "GRABEN"}, "Grube", true},          // through the word itself
      {{"GRUBT", "GRABEN"}, "Gräben ziehen", true},  // through a base form, any word of the clue
      {{"GRUBT", "GRABEN"}, "schaufelte", false},
      {{"ES"}, "Esel", true},  // a short word: all of it
      {{"ES"}, "Pronomen", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SharesStem(c.stems, ClueTokens(2, c.clue)), c.shares) << c.stems[0] << " " << c.clue;
  }
}

TEST_F(ClueLibraryTest, RanksUserCluesThenSynonymsThenMarkedThenBroaderShorterFirst) {
  WriteAll(places_.data_folder + "/../hinweise.txt",
           "HEBEN\tlupfen\nHEBEN\tanheben\nHEBEN\thob\nHEBEN\thieven\n");
  places_.user_clue_file = places_.data_folder + "/../hinweise.txt";
  auto library = OpenGerman();
  ASSERT_TRUE(library);
  using O = ClueOrigin;
  struct Case {
    const char* answer;
    std::vector<ClueProposal> expected;
  };
  const Case cases[] = {
      // The user's clue first (anheben shares the letters of the stem, hob its base form in the
      // stem table; hieven is not offered twice); then plain
      // synonyms shorter first, the usage-marked, the broader; never Hebung or heben.
      {"HEBEN",
       {{"lupfen", O::kUserFile},
        {"hieven", O::kUserFile},
        {"stemmen", O::kThesaurus},
        {"in die Höhe", O::kThesaurus},
        {"wuppen", O::kThesaurus},
        {"auf etwas", O::kThesaurus},
        {"Bewegung", O::kThesaurus}}},
      // An inflected form: its base form's clues, marked.
      {"HEBST",
       {{"hieven", O::kProposal},
        {"stemmen", O::kProposal},
        {"in die Höhe", O::kProposal},
        {"wuppen", O::kProposal},
        {"auf etwas", O::kProposal},
        {"Bewegung", O::kProposal}}},
      {"LAMPE", {{"Leuchte", O::kThesaurus}}},
      {"ZUG", {}},
      {"UNBEKANNT", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(library->Proposals(c.answer), c.expected) << c.answer;
  }
  EXPECT_EQ(library->SolutionWordCandidates(), (std::vector<std::string>{"LAMPE", "HEBEN"}));
}

TEST_F(ClueLibraryTest, UserClueFileKeepsAddedCluesAndSkipsDamagedLines) {
  fs::create_directories(dir_ / "user" / "kq");
  WriteAll(places_.user_clue_file,
           "# meine Hinweise\r\n"
           "Lampe\tLicht\r\n"
           "kein Tab hier\n"
           "\n"
           "Zug 2\tBahn\n"
           "ZUG\t \n"
           "ZUG\tBahn");  // no line end at the very end
  auto library = OpenGerman();
  ASSERT_TRUE(library);
  EXPECT_EQ(library->user_clue_warnings().size(), 3u);
  EXPECT_NE(library->user_clue_warnings()[0].find("hinweise.txt:3:"), std::string::npos);
  EXPECT_EQ(library->Proposals("LAMPE")[0], (ClueProposal{"Licht", ClueOrigin::kUserFile}));

  std::string error;
  ASSERT_TRUE(library->AddUserClue("ZUG", "Eisenbahn", &error)) << error;
  ASSERT_TRUE(library->AddUserClue("Ärger", "Verdruss", &error)) << error;
  EXPECT_TRUE(library->AddUserClue("ZUG", "Eisenbahn", &error));  // already there: not again
  EXPECT_EQ(library->Proposals("ZUG"),
            (std::vector<ClueProposal>{{"Bahn", ClueOrigin::kUserFile},
                                       {"Eisenbahn", ClueOrigin::kUserFile}}));
  const std::string text = ReadAll(places_.user_clue_file);
  EXPECT_TRUE(text.ends_with("ZUG\tBahn\nZUG\tEisenbahn\nAERGER\tVerdruss\n")) << text;

  auto reopened = OpenGerman();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->Proposals("AERGER"),
            (std::vector<ClueProposal>{{"Verdruss", ClueOrigin::kUserFile}}));

  for (auto [word, clue] : {std::pair{"ZUG", ""},
                            {"ZUG", "mit\tTab"},
                            {"", "leer"},
                            {"A B", "Leerzeichen"},
                            {"ZUG", "zwei\nZeilen"}}) {
    EXPECT_FALSE(library->AddUserClue(word, clue, &error)) << word << " " << clue;
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(ClueLibraryTest, AddUserClueMakesFileAndFolderAndKeepsOldFileOnFailedWrite) {
  auto library = OpenGerman();
  ASSERT_TRUE(library);
  std::string error;
  ASSERT_TRUE(library->AddUserClue("LAMPE", "Licht", &error)) << error;
  EXPECT_EQ(ReadAll(places_.user_clue_file), "LAMPE\tLicht\n");

  FaultInjectingFileSystem faulty(FileSystem::Real());
  faulty.FailRename(ENOSPC);
  faulty.FailWriteAfter(3, ENOSPC);
  EXPECT_FALSE(library->AddUserClue("LAMPE", "Funzel", faulty, &error));
  EXPECT_NE(error.find("hinweise.txt"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(places_.user_clue_file), "LAMPE\tLicht\n");
  // The failed clue is not offered as if it were kept.
  EXPECT_EQ(library->Proposals("LAMPE")[1], (ClueProposal{"Leuchte", ClueOrigin::kThesaurus}));

  ClueLibraryPlaces no_file = places_;
  no_file.user_clue_file.clear();
  auto without = ClueLibrary::Open(no_file, 2, &error);
  ASSERT_TRUE(without);
  EXPECT_FALSE(without->AddUserClue("LAMPE", "Licht", &error));
}

TEST_F(ClueLibraryTest, DamagedDatabaseGivesClearErrorNamingTheFile) {
  const std::string good = Database(2, kGermanLines);
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "de.kqclues"},
      {"not a database", "hello\nworld\n", "header"},
      {"other language", Database(0, kGermanLines), "language 0"},
      {"cut off", good.substr(0, good.size() - 10), "bytes"},
      {"no header end", "KQCLUES", "header"},
      {"version", "KQCLUES\t2\t2\t0\t0\n\n", "version"},
  };
  for (const Case& c : cases) {
    WriteAll(places_.data_folder + "/de.kqclues", c.bytes);
    std::string error;
    EXPECT_FALSE(ClueLibrary::Open(places_, 2, &error)) << c.what;
    EXPECT_NE(error.find("de.kqclues"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(ClueLibrary::Open(places_, 7, &error));
  EXPECT_NE(error.find("language 7"), std::string::npos) << error;
  fs::remove(places_.data_folder + "/de.kqclues");
  EXPECT_FALSE(ClueLibrary::Open(places_, 2, &error));
  EXPECT_NE(error.find("de.kqclues"), std::string::npos) << error;
}

TEST_F(ClueLibraryTest, DamagedFieldsAreSkipped) {
  WriteAll(places_.data_folder + "/de.kqclues",
           Database(2, {"HEBEN\t0hieven", "HEBST\t>99X\t>\t9neun\tX\t0stemmen", "LAMPE"}));
  auto library = OpenGerman();
  ASSERT_TRUE(library);
  EXPECT_EQ(library->Proposals("HEBST"),
            (std::vector<ClueProposal>{{"stemmen", ClueOrigin::kThesaurus}}));

  // Lines out of order, empty or without a word: every search ends inside the file.
  WriteAll(places_.data_folder + "/de.kqclues",
           Database(2, {"ZUG\t0Bahn", "", "\t\t0x", "ABER\t>9", "LAMPE\t0Licht", "A"}));
  auto shuffled = OpenGerman();
  ASSERT_TRUE(shuffled);
  for (const char* word : {"A", "ABER", "LAMPE", "ZUG", "ZZZZ", "AAAA", "M"}) {
    for (const ClueProposal& p : shuffled->Proposals(word)) EXPECT_FALSE(p.text.empty()) << word;
  }
}

TEST_F(ClueLibraryTest, StemsFromHunspellForWordsTheTableLacks) {
  places_.hunspell_folder = KQ_TEST_FIXTURES "/hunspell";
  auto library = OpenGerman();
  ASSERT_TRUE(library);
  // Not in the table: Hunspell gives heben and (through the AE reading) ärgern.
  EXPECT_EQ(library->Proposals("HEBT"), std::vector<ClueProposal>{});  // no rule for -t
  EXPECT_EQ(library->Proposals("AERGERST"),
            (std::vector<ClueProposal>{{"reizen", ClueOrigin::kProposal}}));
  ASSERT_FALSE(library->Proposals("HEBST").empty());
  EXPECT_EQ(library->Proposals("HEBST")[0], (ClueProposal{"hieven", ClueOrigin::kProposal}));

  // A folder without the dictionary: no stems, no failure.
  places_.hunspell_folder = (dir_ / "nowhere").string();
  auto without = OpenGerman();
  ASSERT_TRUE(without);
  EXPECT_TRUE(without->Proposals("AERGERST").empty());
}

Puzzle TwoWords(const std::string& a, const std::string& b) {
  Puzzle puzzle;
  puzzle.language = 2;
  PuzzleWord first, second;
  first.answer = a;
  second.answer = b;
  puzzle.words = {first, second};
  return puzzle;
}

TEST_F(ClueLibraryTest, ChooseCluesFitsFormsNeverRepeatsAndIsDeterministic) {
  WriteAll(places_.data_folder + "/de.kqclues",
           Database(2, {"DAMPF\t0Nebel\t0Dunst", "HEBEN\t0hieven\t0wuchten", "HEBST\t>3EN",
                        "NEBEL\t0Dunst", "RAUCH\t0Dunst\t0Qualm"}));
  auto library = OpenGerman();
  ASSERT_TRUE(library);

  // NEBEL has only Dunst and chooses first; DAMPF takes Nebel; RAUCH finds Dunst and the typed
  // Qualm taken and stays open.
  Puzzle puzzle;
  puzzle.language = 2;
  for (const char* answer : {"DAMPF", "RAUCH", "NEBEL", "HEBST", "ZUG"}) {
    PuzzleWord w;
    w.answer = answer;
    puzzle.words.push_back(w);
  }
  puzzle.words[4].clue = Clue{"Qualm", ClueOrigin::kTyped};  // kept, and not used again
  ChooseClues(puzzle, *library, 7);
  EXPECT_EQ(puzzle.words[0].clue, (Clue{"Nebel", ClueOrigin::kThesaurus}));
  EXPECT_EQ(puzzle.words[1].clue, (Clue{}));  // Dunst and Qualm are taken
  EXPECT_EQ(puzzle.words[2].clue, (Clue{"Dunst", ClueOrigin::kThesaurus}));
  EXPECT_EQ(puzzle.words[3].clue.origin, ClueOrigin::kProposal);  // marked, via HEBEN
  EXPECT_EQ(puzzle.words[4].clue, (Clue{"Qualm", ClueOrigin::kTyped}));

  // Ties (DAMPF: Nebel and Dunst, both plain and of five letters) are broken by the seed, the
  // same way every time.
  std::set<std::string> chosen;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Puzzle once = TwoWords("DAMPF", "HEBEN"), again = TwoWords("DAMPF", "HEBEN");
    ChooseClues(once, *library, seed);
    ChooseClues(again, *library, seed);
    EXPECT_EQ(once, again);
    EXPECT_EQ(once.words[1].clue, (Clue{"hieven", ClueOrigin::kThesaurus}));
    chosen.insert(once.words[0].clue.text);
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"Nebel", "Dunst"}));
}

// The bundled German database: it opens, offers fitting clues for base and inflected forms, and
// keeps the word and its stem out.
TEST(BundledCluesTest, GermanDatabaseOffersFittingClues) {
  ClueLibraryPlaces places;
  places.data_folder = KQ_SOURCE_DATA_DIR "/clues";
  std::string error;
  auto library = ClueLibrary::Open(places, 2, &error);
  ASSERT_TRUE(library) << error;
  for (const char* answer : {"HAUS", "GEHE", "VIKARS", "ARZT", "ROTE"}) {
    const auto proposals = library->Proposals(answer);
    ASSERT_FALSE(proposals.empty()) << answer;
    EXPECT_EQ(proposals[0].origin, ClueOrigin::kThesaurus) << answer;
    for (const ClueProposal& p : proposals) {
      EXPECT_FALSE(SharesStem({answer}, ClueTokens(2, p.text))) << answer << " " << p.text;
      EXPECT_LE(p.text.size(), 2u * 20) << p.text;
    }
  }
  // KAU has no clue of its own form: its base form's clues, marked.
  const auto kau = library->Proposals("KAU");
  ASSERT_FALSE(kau.empty());
  for (const ClueProposal& p : kau) EXPECT_EQ(p.origin, ClueOrigin::kProposal) << p.text;
  const auto candidates = library->SolutionWordCandidates();
  ASSERT_GT(candidates.size(), 100u);
  for (const std::string& word : candidates) {
    EXPECT_TRUE(word.size() >= 5 && word.size() <= 12) << word;
  }
}

}  // namespace
}  // namespace kq::clues
