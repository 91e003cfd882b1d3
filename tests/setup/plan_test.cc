// Tests of the installation choices: setup types, languages, space figures, folder texts, plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "setup/choices.h"
#include "setup/file_plan.h"
#include "setup/install_run.h"

namespace kq::setup {
namespace {

// Fresh choices with a setup type applied. Type 0 turns on all parts but the compact solver, type
// 1 follows the boxes, and type 2 turns on all four.
InstallChoices Choices(int type) {
  InstallChoices c;
  ApplySetupType(c, type);
  return c;
}

TEST(Plan, RequiredMegabytesAndSizeText) {
  const SystemFacts modern;  // browser, CHM handler, DCOM
  SystemFacts no_browser;
  // Only the HTML open command is missing, which is enough to need the platform updates.
  no_browser.html_open_command = false;
  InstallChoices builder_only = Choices(0);
  ApplyBuilderOnly(builder_only);
  InstallChoices nothing = Choices(1);
  nothing.boxes = {false, false, false, false};
  // The type is applied again so that the parts follow the cleared boxes.
  ApplySetupType(nothing, 1);

  struct Case {
    InstallChoices choices;
    SystemFacts facts;
    double megabytes;
    const char* text;
  } cases[] = {
      {Choices(0), modern, 271, "271 Mb"}, {Choices(0), no_browser, 431, "431 Mb"},
      {Choices(2), modern, 186, "186 Mb"}, {builder_only, modern, 23, "23 Mb"},
      {nothing, no_browser, 0, "0 Kb"},
  };
  // Worked figures: the typical setup needs 271 MB on the modern machine and 431 MB without a
  // browser, 160 more; builder only needs 23 MB; nothing needs 0, shown as "0 Kb".
  for (const auto& k : cases) {
    EXPECT_DOUBLE_EQ(RequiredMegabytes(k.choices, k.facts), k.megabytes) << k.text;
    EXPECT_EQ(SizeText(RequiredMegabytes(k.choices, k.facts)), k.text);
  }
  // 1.5 MB is shown as 1.5 × 1024 = 1536 Kb; 2.4 MB is shown as whole megabytes, "2 Mb".
  EXPECT_EQ(SizeText(1.5), "1536 Kb");
  EXPECT_EQ(SizeText(2.4), "2 Mb");
}

TEST(Plan, PlatformUpdatesOnlyWhereTheMachineLacksSomething) {
  struct Case {
    SystemFacts facts;
    bool needs;
    std::vector<std::string> started;  // program names, in order
  } cases[] = {
      {{false, true, true, true}, false, {}},
      // Not Windows 95 with a browser: never the 160 megabytes, whatever CHM and DCOM say,
      // though the completion page still starts the HTML Help and DCOM packages.
      {{false, true, false, false}, false, {"HHUpd/de/hhupd.exe", "ie5/de/Dcom95.exe"}},
      {{true, true, false, true}, true, {"ie5/de/ie5setup.exe"}},
      {{true, true, false, false}, true, {"ie5/de/ie5setup.exe", "ie5/de/Dcom95.exe"}},
      {{true, true, true, false}, true, {"ie5/de/ie5setup.exe"}},
      {{false, false, true, true}, true, {"ie5/de/ie5setup.exe"}},
  };
  for (const auto& k : cases) {
    // needs is true exactly where ie5setup.exe is among the started programs; the second case
    // starts two programs and still needs nothing.
    EXPECT_EQ(NeedsPlatformUpdates(k.facts), k.needs);
    std::vector<std::string> started;
    for (const auto& argv : PlatformUpdates(k.facts, lang::kGerman, "/m/")) {
      // substr(3) removes the "/m/" medium prefix before the comparison.
      started.push_back(argv[0].substr(3));
      if (argv[0].find("Dcom95") != std::string::npos) {
        // Dcom95.exe is the one program that is started with an argument, "/c".
        EXPECT_EQ(argv, (std::vector<std::string>{"/m/ie5/de/Dcom95.exe", "/c"}));
      }
    }
    EXPECT_EQ(started, k.started);
  }
  // Default facts start nothing. Language code 33 takes the "en" folder.
  EXPECT_EQ(PlatformUpdates({}, 33, "/m/").size(), 0u);
  EXPECT_EQ(PlatformUpdates({false, false, true, true}, 33, "/m/")[0][0], "/m/ie5/en/ie5setup.exe");
}

TEST(Plan, FreeSpaceTextAndCheck) {
  // Up to 1000 MB the figure is shown; above that a word in the installer language is shown
  // instead, with code 9 getting the English word.
  EXPECT_EQ(FreeSpaceText(1000, lang::kGerman), "1000 Mb");
  EXPECT_EQ(FreeSpaceText(1001, lang::kGerman), "Genug");
  EXPECT_EQ(FreeSpaceText(1001, lang::kDanish), "Rigeligt");
  EXPECT_EQ(FreeSpaceText(1001, lang::kSpanish), "Suficiente");
  EXPECT_EQ(FreeSpaceText(5000, 9), "Enough");

  RecordingPrompter p;
  InstallChoices typical = Choices(0);
  // Exactly the 271 MB needed passes and 270 fails, so equal space is enough.
  EXPECT_TRUE(SpaceIsEnough(typical, {}, 271, p));
  EXPECT_TRUE(p.messages().empty());
  EXPECT_FALSE(SpaceIsEnough(typical, {}, 270, p));
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_EQ(p.messages()[0].caption, "KREUZWORTRÄTSEL");
  // rfind at position 0 checks that the text begins with the shortage sentence.
  EXPECT_EQ(p.messages()[0].text.rfind("Es gibt nicht genügend Speicherplatz", 0), 0u);
  // A drive that cannot be queried has 0 megabytes; nothing selected still passes there.
  InstallChoices nothing = Choices(1);
  nothing.boxes = {false, false, false, false};
  ApplySetupType(nothing, 1);
  EXPECT_TRUE(SpaceIsEnough(nothing, {}, FreeMegabytes(""), p));
  EXPECT_EQ(FreeMegabytes(""), 0);
  // A folder that does not exist yet still gets a positive figure, unlike the empty path.
  EXPECT_GT(FreeMegabytes(::testing::TempDir() + "/not/yet/made"), 0);
}

TEST(Plan, SetupTypesAndBuilderOnly) {
  InstallChoices c;
  c.boxes = {false, true, true, false};  // compact counts only with the solver box on
  ApplySetupType(c, 1);
  EXPECT_FALSE(c.solver);
  EXPECT_FALSE(c.solver_compact);
  EXPECT_TRUE(c.builder);
  EXPECT_FALSE(c.drawer);
  c.boxes = {true, true, false, true};
  ApplySetupType(c, 1);
  // The boxes stand for the solver, the compact solver, the builder and the drawer, in that order.
  EXPECT_TRUE(c.solver && c.solver_compact && !c.builder && c.drawer);
  ApplySetupType(c, 2);
  EXPECT_TRUE(c.solver && c.solver_compact && c.builder && c.drawer);
  ApplySetupType(c, 0);
  EXPECT_TRUE(c.solver && !c.solver_compact && c.builder && c.drawer);

  c.installer_language = lang::kSpanish;
  c.builder_language = c.drawer_language = c.solver_help_language = 9;
  // Builder only drops the other parts and copies the installer language into the builder, drawer
  // and solver help languages.
  ApplyBuilderOnly(c);
  EXPECT_TRUE(!c.solver && !c.solver_compact && c.builder && !c.drawer);
  EXPECT_EQ(c.builder_language, lang::kSpanish);
  EXPECT_EQ(c.drawer_language, lang::kSpanish);
  EXPECT_EQ(c.solver_help_language, lang::kSpanish);
}

TEST(Plan, LanguageLists) {
  const char* de[] = {"Deutsch", "Englisch", "Spanisch", "Dänisch"};
  const int de_codes[] = {7, 9, 10, 6};
  for (int i = 0; i < 4; ++i) {
    // The first argument picks the language of the list and the second the entry; the German list
    // is German, English, Spanish, Danish.
    EXPECT_STREQ(LanguageEntryName(7, i), de[i]);
    EXPECT_EQ(LanguageEntryCode(7, i), de_codes[i]);
  }
  EXPECT_STREQ(LanguageEntryName(6, 0), "Dansk");
  EXPECT_EQ(LanguageEntryCode(6, 2), 7);
  EXPECT_STREQ(LanguageEntryName(10, 1), "Inglés");
  EXPECT_EQ(LanguageEntryCode(10, 3), 6);
  // An unknown list language falls back to the English list, whose second entry is German.
  EXPECT_STREQ(LanguageEntryName(42, 0), "English");
  EXPECT_EQ(LanguageEntryCode(42, 1), 7);
  EXPECT_EQ(LanguageEntryCode(7, -1), 9);  // no entry chosen
}

TEST(Plan, ShortenPath) {
  struct Case {
    const char* base;
    const char* name;
    const char* shown;
  } cases[] = {
      {"C:\\Programme\\", "Rätsel NOVA", "C:\\Programme\\Rätsel NOVA"},
      {"C:\\Programme\\Spiele und Lernen\\", "Rätsel NOVA", "C:\\Programme\\...\\Rätsel NOVA"},
      {"/home/anna/.local/opt/", "Rätsel NOVA", "/home/.../Rätsel NOVA"},
      {"/srv/a-very-long-folder-name-without-more/", "Rätsel NOVA", "/srv/.../Rätsel NOVA"},
      // No separator at the fourth character or later: the base folder alone.
      {"C:\\AVeryLongFolderNameWithoutAnyBreak", "Rätsel NOVA",
       "C:\\AVeryLongFolderNameWithoutAnyBreak"},
  };
  // Above 30 characters, the base is kept up to its first separator at index 3 or later, then
  // "...", the separator and the name. For example, "C:\Programme\" is kept and "Spiele und
  // Lernen\" is replaced. The first case fits whole in 30.
  for (const auto& k : cases) EXPECT_EQ(ShortenPath(k.base, k.name, 30), k.shown) << k.base;
}

TEST(Plan, SetInstallFolder) {
  InstallChoices c;
  SetInstallFolder(c, "D:\\Spiele", "\\Rätsel NOVA\\", "/");
  // The drive comes from the base, which gains its trailing separator, and one separator is
  // stripped from each end of the name.
  EXPECT_EQ(c.install_drive, 'D');
  EXPECT_EQ(c.base_folder, "D:\\Spiele\\");
  EXPECT_EQ(c.install_folder_name, "Rätsel NOVA");
  // The relative base is resolved against the home folder, "opt/.." cancelling out, and the drive
  // falls back to 'c' when the base has no drive.
  SetInstallFolder(c, "opt/../games/", "/x/", "/home/anna");
  EXPECT_EQ(c.install_drive, 'c');
  EXPECT_EQ(c.base_folder, "/home/anna/games/");
  EXPECT_EQ(c.install_folder_name, "x");
  SetInstallFolder(c, "", "\\\\two\\\\", "/home/anna");  // only one separator goes at each end
  EXPECT_EQ(c.base_folder, "");
  EXPECT_EQ(c.install_folder_name, "\\two\\");
}

TEST(Plan, FilePlanTables) {
  // Spanish installer: the solver program is stored as Darorudu.exe, its help follows the
  // solver help language.
  EXPECT_EQ(SolverProgram(lang::kSpanish).target, "Darorudu.exe");
  EXPECT_EQ(SolverProgram(lang::kGerman).target, "lexomat.exe");
  EXPECT_EQ(SolverHelpFile(lang::kDanish), "Loser.chm");
  EXPECT_EQ(SolverHelpFile(3), "Lexomat.chm");
  // The builder always gets the same 23 template entries, whatever the language.
  EXPECT_EQ(BuilderTemplates().size(), 23u);
  const auto de = BuilderLanguageFiles(lang::kGerman);
  EXPECT_EQ(de.front().target, "kqde.exe");
  // The last German builder file is stored as kqde.in_ on the medium and copied to kqde.ini.
  EXPECT_EQ(de.back().source, "kqde.in_");
  EXPECT_EQ(de.back().target, "kqde.ini");
  EXPECT_EQ(BuilderIniFile(lang::kDanish), "kqdk.ini");
  EXPECT_EQ(BuilderIniFile(lang::kSpanish), "kqe.ini");
  // An unknown language code gets the kqus.ini file.
  EXPECT_EQ(BuilderIniFile(33), "kqus.ini");
  const auto dics = BuilderDictionaries(lang::kGerman);
  ASSERT_EQ(dics.size(), 6u);
  EXPECT_EQ(dics[2].source, "Grosse.dic");
  EXPECT_EQ(dics[2].target, "grosse.dic");
  EXPECT_EQ(BuilderFolders(lang::kDanish)[2].source, "DK/Lager/");
  EXPECT_EQ(DrawerPictureFolders(lang::kDanish)[0].target, "Billeder/A/");
  EXPECT_EQ(DrawerWordPair(lang::kGerman)[0], "ordfil.dat");
  EXPECT_EQ(DrawerWordPair(lang::kSpanish)[1], "palabras.idx");
  // The medium list names each path once and every folder with its '/'.
  const auto all = AllMediumPaths();
  // A set of the same paths has the same size only if no path appears twice.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
  EXPECT_NE(std::find(all.begin(), all.end(), "Es/Magasin/"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "diseñar.exe"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "HHUpd/da/hhupd.exe"), all.end());
}

TEST(Plan, InstallerTextsFollowTheFourWayRule) {
  // Code 7 gets German texts and code 6 Danish ones; code 5, outside the known codes, gets the
  // English caption.
  EXPECT_EQ(CopyErrorMessage(7, "a", "b").caption, "Warnung");
  EXPECT_EQ(CopyErrorMessage(6, "a", "b").text,
            "Installationen må desværre afbrydes, da det ikke er muligt at kopiere fra a til b.");
  EXPECT_EQ(CopyErrorMessage(5, "a", "b").caption, "Warning");
  EXPECT_EQ(DictionaryQuestion(7, BuilderQuestionText(7, "mid_135.dic")),
            "Möchten Sie die Änderungen für das Wörterbuch 'mid_135.dic' für den Generator "
            "überschreiben?");
  EXPECT_EQ(DictionaryQuestion(9, DrawerQuestionText(9)),
            "Do you want to overwrite the changes, that you have made to the dictionary for "
            "Drawer?");
}

}  // namespace
}  // namespace kq::setup
