// Tests of the installation run against a small medium: files and their order in the log,
// registry values, INI lines, desktop entries, fonts, dictionary questions, stops, uninstall.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp1252.h"
#include "platform/install_files.h"
#include "setup/file_plan.h"
#include "setup/install_run.h"
#include "setup/run_guard.h"
#include "setup/system_paths.h"
#include "setup/uninstall.h"

namespace kq::setup {
namespace {

namespace fs = std::filesystem;

class FakeUi : public InstallUi {
 public:
  struct Message {
    std::string caption, text;
  };
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon,
                 MsgButtons buttons) override {
    messages.push_back({std::string(caption), std::string(text)});
    if (buttons == MsgButtons::kYesNo && !box_answers.empty()) {
      MsgAnswer a = box_answers.front();
      box_answers.erase(box_answers.begin());
      return a;
    }
    return DefaultAnswer(buttons);
  }
  void SetProgress(int p) override { progress.push_back(p); }
  bool AskGermanConfirmation(const std::string& question) override {
    questions.push_back(question);
    if (german_answers.empty()) return true;
    bool a = german_answers.front();
    german_answers.erase(german_answers.begin());
    return a;
  }
  std::vector<Message> messages;
  std::vector<std::string> questions;
  std::vector<bool> german_answers;
  std::vector<MsgAnswer> box_answers;
  std::vector<int> progress;
};

class FakeCommands : public SystemCommands {
 public:
  int RunAndWait(const std::vector<std::string>& argv) override {
    waited.push_back(argv);
    return 0;
  }
  bool StartDetached(const std::vector<std::string>& argv) override {
    started.push_back(argv);
    return false;
  }
  std::vector<std::vector<std::string>> waited, started;
};

std::string Read(const std::string& path) {
  std::string text;
  ReadWholeFile(path, &text);
  return text;
}

std::string Cp(const std::string& utf8) {
  std::string out;
  Utf8ToCp1252(utf8, &out);
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = (fs::temp_directory_path() /
             ("kq_setup_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
    fs::remove_all(root_);
    medium_ = root_ + "/medium/";
    for (const auto& p : AllMediumPaths()) {
      if (p.back() == '/') {
        fs::create_directories(medium_ + p);
        continue;
      }
      fs::create_directories(fs::path(medium_ + p).parent_path());
      std::ofstream(medium_ + p) << (p.find(".in_") != std::string::npos ? "[Opsat]\r\n"
                                                                         : "medium " + p + "\n");
    }
    std::ofstream(medium_ + "Skabelon/model1.ktd") << "model";
    std::ofstream(medium_ + "Walk/model1.vej") << "walk";
    saved_home_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", (root_ + "/home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    registry_path_ = root_ + "/registry";
  }
  void TearDown() override {
    setenv("HOME", saved_home_.c_str(), 1);
    fs::remove_all(root_);
  }

  InstallChoices BuilderOnly(int language = 7) {
    Registry r(registry_path_);
    InstallChoices c = StartChoices(language, r);
    SetInstallFolder(c, root_ + "/inst", "Rätsel NOVA", "/");
    c.programs_folder = ProgramsFolder(r);
    ApplyBuilderOnly(c);
    return c;
  }
  InstallChoices Typical() {
    InstallChoices c = BuilderOnly();
    ApplySetupType(c, 0);
    return c;
  }
  RunEnd Install(const InstallChoices& c) {
    Registry r(registry_path_);
    InstallRun run(c, medium_, r, ui_, commands_);
    return run.Run();
  }
  std::string Default(RegRoot root, const std::string& key, const std::string& name = "") {
    Registry r(registry_path_);
    RegValue v;
    if (r.GetValue(root, key, name, &v) != reg::kOk) return "<none>";
    return v.type == RegType::kDword ? std::to_string(v.AsDword()) : v.data;
  }
  std::string Home() const { return root_ + "/home"; }

  std::string root_, medium_, registry_path_, saved_home_;
  FakeUi ui_;
  FakeCommands commands_;
};

TEST_F(RunTest, BuilderAloneInstallsItsFilesInOrderAndWritesItsSettings) {
  const InstallChoices c = BuilderOnly();
  const std::string inst = c.InstallFolder();
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(ui_.questions.empty());  // nothing installed before: no question

  const auto log = Lines(Read(inst + "UnInst.inf"));
  const std::string b = inst + "Builder/";
  ASSERT_GT(log.size(), 60u);
  EXPECT_EQ(log[0], inst + "UnInst.exe");
  EXPECT_EQ(log[1], b + "10d.skb");
  EXPECT_EQ(log[23], b + "10facil.skb");
  EXPECT_EQ(log[24], b + "kqde.exe");
  EXPECT_EQ(log[31], b + "kqde.ini");
  EXPECT_EQ(log[32], b + "kq");
  EXPECT_EQ(log.back(), inst + "Dic/Umlaud.dic");
  EXPECT_NE(std::find(log.begin(), log.end(), b + "Skabelon/model1.ktd"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), inst + "Dic/grosse.dic"), log.end());
  EXPECT_TRUE(IsFolder(inst + "Lagern"));
  EXPECT_FALSE(PathExists(inst + "Lexomat"));
  EXPECT_FALSE(PathExists(inst + "Draw"));
  // Progress: one step at the start, one per file but none for the templates, one per folder,
  // one at the end of the builder (1 + 1 + 8 + 35 + 3 + 6 + 1), then the end position.
  ASSERT_GE(ui_.progress.size(), 26u);
  EXPECT_EQ(ui_.progress[0], 1);
  EXPECT_EQ(std::count(ui_.progress.begin(), ui_.progress.end(), 2), 24);
  EXPECT_EQ(ui_.progress[ui_.progress.size() - 2], 55);
  EXPECT_EQ(ui_.progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(ui_.progress.begin(), ui_.progress.end()));

  // Registry: the builder's folder defaults, CDROM values, removal information, uninstall.
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "kq.application\\Dictionary"), inst + "Dic");
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "Kq.Application\\Skabelon"), b + "Skabelon");
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "Kq.Application\\ModelOgVej"), b + "Walk");
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "Kq.Application\\Gemmested"), inst + "Lagern");
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "Kq.Application\\CDRom"),
            medium_.substr(0, medium_.size() - 1));
  EXPECT_EQ(Default(RegRoot::kLocalMachine, "SOFTWARE\\CrossWord NOVA\\CDROM\\Install", "Path"),
            medium_);
  EXPECT_EQ(
      Default(RegRoot::kLocalMachine, "SOFTWARE\\CrossWord NOVA\\CDROM\\Install", "VersionDate"),
      "2003-01-05");
  const std::string group = Home() + "/.local/share/applications/Rätsel/";
  EXPECT_EQ(Default(RegRoot::kLocalMachine, "SOFTWARE\\CrossWord NOVA\\Lexomat\\UnInstallInfo",
                    "FolderLocation"),
            group);
  EXPECT_EQ(Default(RegRoot::kLocalMachine, "SOFTWARE\\CrossWord NOVA\\Lexomat\\UnInstallInfo",
                    "InstalledTo"),
            inst);
  EXPECT_EQ(Default(RegRoot::kLocalMachine, kUninstallKey, "DisplayName"),
            "Kreuzworträtselprogrammen");
  EXPECT_EQ(Default(RegRoot::kLocalMachine, kUninstallKey, "UninstallString"), inst + "UnInst.exe");
  // The builder alone writes no solver values.
  EXPECT_EQ(Default(RegRoot::kLocalMachine, "SOFTWARE\\CrossWord NOVA\\Lexomat\\Language",
                    "MainLanguage"),
            "<none>");

  // INI lines after the copied content: CR LF, "CDRom=" with the medium "drive" (no colon on
  // this platform: the whole medium folder), ModelOgVej and Parametre alike.
  // Paths go into the INI file in its code page, cp1252.
  EXPECT_EQ(Read(b + "kqde.ini"),
            Cp("[Opsat]\r\n\r\nGemmested=" + inst + "Lagern\r\nSkabelon=" + b +
               "Skabelon\r\nCDRom=" + medium_ + "\r\nDictionary=" + inst +
               "Dic\r\nModelOgVej=" + b + "Walk\r\nParametre=" + b + "Walk\r\n"));

  // Shortcuts as desktop entries in the group folder, and the group in the menu.
  const std::string entry = Read(group + "Generator.desktop");
  EXPECT_NE(entry.find("Name=Generator\n"), std::string::npos);
  EXPECT_NE(entry.find("Exec=\"" + b + "kqde.exe\"\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Path=" + inst + "Builder\n"), std::string::npos);
  const std::string help = Read(group + "Hilfe für Generator.desktop");
  EXPECT_NE(help.find("Exec=xdg-open \"" + b + "bauern.html\"\n"), std::string::npos) << help;
  EXPECT_NE(help.find("Path=" + root_ + "/inst/Rätsel NOVA\n"), std::string::npos);
  const std::string menu = Read(Home() + "/.config/menus/applications-merged/kq-Rätsel.menu");
  EXPECT_NE(menu.find("<Filename>Rätsel-Generator.desktop</Filename>"), std::string::npos);
  EXPECT_TRUE(PathExists(Home() + "/.local/share/desktop-directories/kq-Rätsel.directory"));

  // Fonts into the user's font folder and the font cache refreshed; no platform update on a
  // machine that lacks nothing.
  EXPECT_EQ(Read(Home() + "/.local/share/fonts/techncln.ttf"), "medium Fonts/techncln.ttf\n");
  ASSERT_EQ(commands_.waited.size(), 1u);
  EXPECT_EQ(commands_.waited[0][0], "fc-cache");
  EXPECT_TRUE(PlatformUpdates(SystemFacts{}, 7, medium_).empty());
}

TEST_F(RunTest, TypicalInstallsAllThreeProgramsWithTheirSettings) {
  InstallChoices c = Typical();
  const std::string inst = c.InstallFolder();
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  const auto log = Lines(Read(inst + "UnInst.inf"));
  EXPECT_EQ(log[1], inst + "Lexomat/lexomat.exe");
  EXPECT_EQ(log[2], inst + "Lexomat/Raetsel.chm");
  EXPECT_EQ(log[8], inst + "Lexomat/d_cs1.ccf");
  EXPECT_EQ(log[9], inst + "Builder/10d.skb");
  EXPECT_EQ(log.back(), inst + "Bmps/bmps.ext");
  EXPECT_NE(std::find(log.begin(), log.end(), inst + "Draw/ordfil.idx"), log.end());
  EXPECT_EQ(Read(inst + "Draw/tegner.ini"), Cp("[Opsat]\r\n\r\nPix=" + inst + "Bmps\r\n"));
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "Didivo.Application\\Tegninger"), inst + "Bmps");
  const std::string lexomat = "SOFTWARE\\CrossWord NOVA\\Lexomat\\";
  EXPECT_EQ(Default(RegRoot::kLocalMachine, lexomat + "Dictionary", "DictionaryNo"), "1");
  EXPECT_EQ(Default(RegRoot::kLocalMachine, lexomat + "Language", "HelpLanguage"), "7");
  EXPECT_EQ(Default(RegRoot::kLocalMachine, lexomat + "Quickstart", "ShowQuickStart"), "Yes");
  EXPECT_EQ(Default(RegRoot::kLocalMachine, lexomat + "InstallDir", "Path"), medium_);
  const std::string group = Home() + "/.local/share/applications/Rätsel/";
  for (const char* name : {"Generator", "Hilfe für Generator", "Rivizari", "Hilfe für Rivizari",
                           "Löser", "Hilfe für Löser"}) {
    EXPECT_TRUE(PathExists(group + name + ".desktop")) << name;
  }
  EXPECT_NE(Read(group + "Löser.desktop").find("Comment=Wort finder\n"), std::string::npos);
}

TEST_F(RunTest, DanishBuilderAndCompactSolver) {
  InstallChoices c = BuilderOnly(lang::kDanish);
  c.solver = c.solver_compact = true;
  std::string inst = c.InstallFolder();
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  // Danish installer: the start picture even with the builder; the compact solver gets its
  // program and help but no word lists.
  const auto log = Lines(Read(inst + "UnInst.inf"));
  EXPECT_EQ(log[1], inst + "Startup.bmp");
  EXPECT_EQ(log[2], inst + "Lexomat/lexomat.exe");
  EXPECT_EQ(log[3], inst + "Lexomat/Loser.chm");
  EXPECT_EQ(log[4], inst + "Dozizo/10d.skb");
  const std::string ini = Read(inst + "Dozizo/kqdk.ini");
  inst = Cp(inst);
  EXPECT_NE(ini.find("\r\nSkabelon=" + inst + "Dozizo/Model\r\n"), std::string::npos);
  EXPECT_NE(ini.find("\r\nModelOgVej=" + inst + "Dozizo/Vej\r\n"), std::string::npos);
  EXPECT_NE(ini.find("\r\nGemmested=" + inst + "Lager\r\n"), std::string::npos);
  EXPECT_NE(ini.find("\r\nDictionary=" + inst + "Dic\r\n"), std::string::npos);
  EXPECT_TRUE(PathExists(c.InstallFolder() + "Dic/DkSort.dic"));
  EXPECT_EQ(Default(RegRoot::kLocalMachine, kUninstallKey, "DisplayName"),
            "Kryds og Tværs programmer");
}

TEST_F(RunTest, APresentFontAndFontNameStay) {
  const std::string fonts = Home() + "/.local/share/fonts/";
  fs::create_directories(fonts);
  std::ofstream(fonts + "techncln.ttf") << "mine";
  {
    Registry r(registry_path_);
    r.SetString(RegRoot::kLocalMachine, kFontsKey, "Technical (TrueType)", "other.ttf");
  }
  ASSERT_EQ(Install(BuilderOnly()), RunEnd::kCompleted);
  EXPECT_EQ(Read(fonts + "techncln.ttf"), "mine");
  EXPECT_EQ(Read(fonts + "techncli.ttf"), "medium Fonts/techncli.ttf\n");
  EXPECT_EQ(Default(RegRoot::kLocalMachine, kFontsKey, "Technical (TrueType)"), "other.ttf");
  EXPECT_EQ(Default(RegRoot::kLocalMachine, kFontsKey, "Technical Italic (TrueType)"),
            "techncli.ttf");
  // Fonts are not logged.
  EXPECT_EQ(Read(BuilderOnly().InstallFolder() + "UnInst.inf").find("techncl"), std::string::npos);
}

TEST_F(RunTest, SecondRunAsksOnlyAboutChangedDictionariesAndAppendsToTheLog) {
  const InstallChoices c = BuilderOnly();
  const std::string dic = c.InstallFolder() + "Dic/";
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  const size_t first_lines = Lines(Read(c.InstallFolder() + "UnInst.inf")).size();
  // mid_143: 128 more bytes, a whole block more: changed. Kleine: 10 more bytes, still the same
  // number of whole 128-byte blocks: counts as unchanged and is replaced without a question.
  std::ofstream(dic + "mid_143.dic", std::ios::app) << std::string(128, 'x');
  std::ofstream(dic + "Kleine.dic", std::ios::app) << std::string(10, 'x');
  std::ofstream(dic + "Mini.dic", std::ios::app) << std::string(300, 'x');
  ui_.german_answers = {false, true};
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  ASSERT_EQ(ui_.questions.size(), 2u);
  EXPECT_EQ(ui_.questions[0],
            "Möchten Sie die Änderungen für das Wörterbuch 'mid_143.dic' für den Generator "
            "überschreiben?");
  EXPECT_NE(ui_.questions[1].find("'Mini.dic'"), std::string::npos);
  EXPECT_EQ(Read(dic + "mid_143.dic"), "medium Dic/mid_143.dic\n" + std::string(128, 'x'));
  EXPECT_EQ(Read(dic + "Kleine.dic"), "medium Dic/Kleine.dic\n");
  EXPECT_EQ(Read(dic + "Mini.dic"), "medium Dic/Mini.dic\n");
  const auto log = Lines(Read(c.InstallFolder() + "UnInst.inf"));
  EXPECT_EQ(log.size(), 2 * first_lines - 1);  // the second run without mid_143.dic
  EXPECT_EQ(log[first_lines], c.InstallFolder() + "UnInst.exe");
}

TEST_F(RunTest, OtherLanguagesAskWithAMessageBox) {
  InstallChoices c = BuilderOnly(9);
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  std::ofstream(c.InstallFolder() + "Dic/UsGen.dic", std::ios::app) << std::string(200, 'x');
  ui_.box_answers = {MsgAnswer::kNo};
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  EXPECT_TRUE(ui_.questions.empty());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text,
            "Do you want to overwrite the changes, that you have made to the dictionary "
            "'UsGen.dic' for Builder?");
  EXPECT_NE(Read(c.InstallFolder() + "Dic/UsGen.dic").size(),
            std::string("medium Dic/UsGen.dic\n").size());
}

TEST_F(RunTest, DifferingLibraryEndsTheRunBeforeAnyCopyAndTakesBackTheValuesWritten) {
  const InstallChoices c = BuilderOnly();
  fs::create_directories(c.InstallFolder() + "Builder");
  std::ofstream(c.InstallFolder() + "Builder/Owl52.dll") << std::string(1000, 'o');
  Registry(registry_path_).SetString(RegRoot::kCurrentUser, "Software\\Other", "", "stays");
  const std::string registry_before = Read(registry_path_);
  ASSERT_EQ(Install(c), RunEnd::kStopped);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].caption, "Warnung");
  EXPECT_EQ(ui_.messages[0].text,
            "Die Installation muß leider abgebrochen werden, da ein Kopierfehler aufgetreten "
            "ist.");
  EXPECT_FALSE(PathExists(c.InstallFolder() + "UnInst.inf"));
  EXPECT_FALSE(PathExists(c.InstallFolder() + "UnInst.exe"));
  EXPECT_TRUE(PathExists(c.InstallFolder() + "Builder/Owl52.dll"));  // not the run's
  // The CDROM values written before the check are gone again; the rest is as it was.
  EXPECT_EQ(Read(registry_path_), registry_before);
}

TEST_F(RunTest, ARunThatFailsMidwayNamesTheFileAndWhyAndLeavesNothingBehind) {
  InstallChoices c = BuilderOnly(9);
  fs::remove(medium_ + "Model3.ktd");
  ASSERT_EQ(Install(c), RunEnd::kStopped);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text,
            "Setup has to stop. Unfortunately it is not possible to copy from " + medium_ +
                "Model3.ktd to " + c.InstallFolder() + "Builder/Model3.ktd.\n" +
                std::strerror(ENOENT));
  // Nothing of the run stays: no files, folders, entries, menu files or registry values.
  EXPECT_FALSE(PathExists(root_ + "/inst"));
  EXPECT_FALSE(PathExists(Home()));
  EXPECT_FALSE(PathExists(registry_path_));
}

TEST_F(RunTest, TheGermanCopyErrorNamesTheFilesAndTheReason) {
  const MessageText m = CopyErrorMessage(7, "/m/a.dic", "/i/a.dic", "No space left on device");
  EXPECT_EQ(m.text,
            "Die Installation muß leider abgebrochen werden, da ein Kopierfehler aufgetreten "
            "ist.\n\n/m/a.dic -> /i/a.dic:\nNo space left on device");
}

TEST_F(RunTest, ATargetThatCannotBeWrittenIsRefusedBeforeTheRun) {
  fs::create_directories(root_ + "/locked");
  std::ofstream(root_ + "/plain") << "a file";
  struct Case {
    std::string base;  // the install folder's parent
    std::string reason;
    bool needs_permissions;  // root writes anywhere, so that case needs another user
  };
  for (const Case& k : {Case{root_ + "/plain/sub", root_ + "/plain ist kein Ordner", false},
                        Case{root_ + "/locked/deeper",
                             "keine Schreibberechtigung für " + root_ + "/locked", true}}) {
    if (k.needs_permissions && ::geteuid() == 0) continue;
    fs::permissions(root_ + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    ui_.messages.clear();
    InstallChoices c = BuilderOnly();
    SetInstallFolder(c, k.base, "Rätsel NOVA", "/");
    EXPECT_EQ(WriteObstacle(c.InstallFolder()), k.reason);
    ASSERT_EQ(Install(c), RunEnd::kStopped);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "In den Ordner " + k.base + "/Rätsel NOVA kann nicht " +
                                        "installiert werden: " + k.reason +
                                        ".\n\nBitte wählen Sie einen anderen Ordner.");
    EXPECT_FALSE(PathExists(registry_path_)) << "nothing is written before the refusal";
    EXPECT_FALSE(PathExists(Home()));
    fs::permissions(root_ + "/locked", fs::perms::owner_all);
  }
  EXPECT_EQ(WriteObstacle(root_ + "/new/folder/"), "");
}

TEST_F(RunTest, FilesFromAReadOnlyMediumAreLeftWritable) {
  fs::permissions(medium_ + "kqde.exe", fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::others_read);
  fs::permissions(medium_ + "Skabelon/model1.ktd", fs::perms::owner_read);
  const InstallChoices c = BuilderOnly();
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  struct stat st;
  ASSERT_EQ(::stat((c.InstallFolder() + "Builder/kqde.exe").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0744u);  // writable by its owner, still executable
  ASSERT_EQ(::stat((c.InstallFolder() + "Builder/Skabelon/model1.ktd").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RunTest, EmptyProgramGroupPutsShortcutsIntoTheProgramsFolder) {
  InstallChoices c = BuilderOnly();
  c.program_group = "";
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  EXPECT_TRUE(PathExists(Home() + "/.local/share/applications/Generator.desktop"));
  EXPECT_FALSE(PathExists(Home() + "/.config/menus/applications-merged"));
}

TEST_F(RunTest, UninstallRemovesWhatTheLogNamesAndLeavesTheRest) {
  const InstallChoices c = Typical();
  ASSERT_EQ(Install(c), RunEnd::kCompleted);
  const std::string inst = c.InstallFolder();
  std::ofstream(inst + "Lagern/x10_000.001") << "a raw crossword of the user";
  const std::string group = Home() + "/.local/share/applications/Rätsel/";
  std::ofstream(group + "Other.desktop") << "[Desktop Entry]\nName=Other\n";

  Registry r(registry_path_);
  const UninstallReport report = Uninstall(inst + "UnInst.inf", r);
  EXPECT_TRUE(report.failed.empty());
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(root_ + "/inst")) {
    left.push_back(e.path().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{inst.substr(0, inst.size() - 1), inst + "Lagern",
                                            inst + "Lagern/x10_000.001"}));
  std::vector<std::string> shortcuts;
  ListFolderFiles(group, &shortcuts);
  EXPECT_EQ(shortcuts, std::vector<std::string>{"Other.desktop"});
  EXPECT_FALSE(PathExists(Home() + "/.config/menus/applications-merged/kq-Rätsel.menu"));
  EXPECT_EQ(Default(RegRoot::kLocalMachine, kUninstallKey, "DisplayName"), "<none>");
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "Kq.Application\\Dictionary"), "<none>");
  // Fonts are shared with other programs and stay.
  EXPECT_TRUE(PathExists(Home() + "/.local/share/fonts/techncln.ttf"));
}

TEST_F(RunTest, UninstallOfOneOfTwoInstallationsLeavesTheOtherWhole) {
  InstallChoices a = Typical();
  a.program_group = "A";
  InstallChoices b = Typical();
  SetInstallFolder(b, root_ + "/inst", "Zweite", "/");
  b.program_group = "B";
  ASSERT_EQ(Install(a), RunEnd::kCompleted);
  // The builder of A registered its file types at its start.
  Registry r(registry_path_);
  r.SetString(RegRoot::kClassesRoot, "Kq.Application\\DefaultIcon", "",
              a.InstallFolder() + "Builder/kqde.exe");
  r.SetString(RegRoot::kClassesRoot, ".skb", "", "Kq.Document.1");
  r.SetString(RegRoot::kClassesRoot, "Kq.Document.1\\DefaultIcon", "",
              a.InstallFolder() + "Builder/kqde.exe,1");
  ASSERT_EQ(Install(b), RunEnd::kCompleted);
  auto tree = [this] {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
      if (e.path().string().rfind(medium_, 0) != 0) out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> all = tree();
  std::vector<std::string> of_b;
  const std::string b_folder = b.InstallFolder();
  const std::string a_group = Home() + "/.local/share/applications/A";
  for (const auto& p : all) {
    const bool of_a = p.rfind(a.InstallFolder(), 0) == 0 || p + "/" == a.InstallFolder() ||
                      p == a_group || p.rfind(a_group + "/", 0) == 0 || p == GroupMenuFile("A") ||
                      p == GroupDirectoryFile("A");
    if (!of_a) of_b.push_back(p);
  }

  Uninstall(a.InstallFolder() + "UnInst.inf", r);
  EXPECT_EQ(tree(), of_b) << "UnInst of A removed exactly A's files, entries and folders";
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "Kq.Application\\Dictionary"), b_folder + "Dic");
  EXPECT_EQ(Default(RegRoot::kLocalMachine, kUninstallKey, "UninstallString"),
            b_folder + "UnInst.exe");
  EXPECT_EQ(Default(RegRoot::kLocalMachine, std::string(kSuiteKey) + "\\Lexomat\\UnInstallInfo",
                    "InstalledTo"),
            b_folder);
  // The file types the builder of A wrote went with it.
  EXPECT_EQ(Default(RegRoot::kClassesRoot, ".skb"), "<none>");
  EXPECT_FALSE(r.KeyExists(RegRoot::kClassesRoot, "Kq.Document.1"));

  Uninstall(b.InstallFolder() + "UnInst.inf", r);
  // What the runs made is gone: the menu folders too; the fonts (shared) stay.
  EXPECT_FALSE(PathExists(Home() + "/.local/share/applications"));
  EXPECT_FALSE(PathExists(Home() + "/.config"));
  EXPECT_FALSE(PathExists(Home() + "/.local/share/desktop-directories"));
  EXPECT_TRUE(PathExists(Home() + "/.local/share/fonts/techncln.ttf"));
  EXPECT_FALSE(PathExists(root_ + "/inst"));
  const std::string left = Read(registry_path_);
  for (const char* key : {"Kq.Application", "CrossWord", "Didivo", "Kq.Document"}) {
    EXPECT_EQ(left.find(key), std::string::npos) << key << " left in\n" << left;
  }
}

TEST_F(RunTest, SystemChecksReadTheRegistryFirst) {
  Registry r(registry_path_);
  r.SetString(RegRoot::kClassesRoot, ".htm", "", "htmlfile");
  r.SetString(RegRoot::kClassesRoot, "htmlfile\\shell\\open\\command", "", "browser %1");
  r.SetString(RegRoot::kClassesRoot, ".chm", "", "chm.file");
  r.SetString(RegRoot::kLocalMachine, "SOFTWARE\\Microsoft\\OLE", "EnableDCOM", "  n");
  SystemFacts f = ReadSystemFacts(r);
  EXPECT_TRUE(f.html_open_command);
  EXPECT_FALSE(f.chm_handler);  // class without an open command
  EXPECT_FALSE(f.dcom_enabled);
  EXPECT_FALSE(f.windows95);
  r.SetString(RegRoot::kLocalMachine, "SOFTWARE\\Microsoft\\OLE", "EnableDCOM", " y");
  EXPECT_TRUE(ReadSystemFacts(r).dcom_enabled);
  // Without the registry's answer, the desktop's: an application for text/html.
  Registry empty(root_ + "/empty-registry");
  EXPECT_FALSE(ReadSystemFacts(empty).windows95);
  EXPECT_TRUE(ReadSystemFacts(empty).dcom_enabled);
  fs::create_directories(Home() + "/.local/share/applications");
  std::ofstream(Home() + "/.local/share/applications/web.desktop")
      << "[Desktop Entry]\nName=Web\nMimeType=text/plain;text/html;\n";
  EXPECT_TRUE(ReadSystemFacts(empty).html_open_command);
  EXPECT_TRUE(ReadSystemFacts(empty).chm_handler);
}

}  // namespace
}  // namespace kq::setup
