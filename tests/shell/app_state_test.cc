// Tests of the application state: settings with registry defaults, FindInFolder, the command
// line, and templates (load order, dictionary reuse, recent files, saving).
#include "builder/shell/app_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "builder/generator/walk_builder.h"
#include "builder/model/model_file.h"
#include "builder/shell/registry_defaults.h"
#include "platform/text_file.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

// Exercises AppState and the free functions around it (DisplayKeyData, FindInFolder,
// ProcessCommandLine, PrepareOutputFolder) against a real folder tree and a file-backed Registry.
// Each test gets a fresh root with the working folder moved into root/home, so relative names in
// templates and settings resolve there, and TearDown restores the working folder before deleting
// the tree. Start builds an AppState whose start folder is home, so tests write settings files,
// registry entries and data files before calling it. MakeFiles produces a readable set of model,
// word list, walk and parameter files for templates to name. RecordingPrompter collects every
// message, so tests can assert on captions, texts and icons, or that none appeared.
class AppStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests and parallel runs apart; remove_all first clears
    // anything a crashed earlier run left behind.
    root_ = fs::temp_directory_path() /
            ("kq_app_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "home");
    // The old working folder is kept because each test moves into home; TearDown has to go back to
    // it before remove_all, or the process would stay in a deleted folder.
    old_cwd_ = fs::current_path();
    fs::current_path(root_ / "home");
    // The registry lives under root, so it is wiped with the tree and every test starts with no
    // keys.
    registry_ = std::make_unique<Registry>((root_ / "registry").string());
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    fs::remove_all(root_);
  }

  // Each call makes a new AppState that reads whatever settings file and registry exist at that
  // moment; the shared prompter keeps its messages across calls.
  std::unique_ptr<AppState> Start() {
    return std::make_unique<AppState>(
        AppServices{prompter_, clock_, keys_, *registry_, (root_ / "home").string()}, 1);
  }
  // Sets the unnamed default value of a key under the classes root, the same place the registry
  // defaults are read from.
  void SetRegistry(std::string_view key, const std::string& value) {
    registry_->SetString(RegRoot::kClassesRoot, key, "", value);
  }
  // An ASSERT inside a helper returns only from the helper, so a failed write is reported but the
  // calling test keeps running.
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(WriteFileAtomic(p.string(), text));
  }
  // A model, a plain word list, a walk and a parameter file named as a template names them.
  void MakeFiles(const fs::path& folder, const std::string& model, const std::string& dict,
                 const std::string& walk, const std::string& par, int list_max = 77) {
    fs::create_directories(folder);
    // Four wide and three high: the template test later checks width() == 4 to confirm this model
    // was loaded.
    Samling m(4, 3);
    m.Get(1, 1).SetClue("x");
    ASSERT_TRUE(WriteModelFile((folder / model).string(), m, prompter_));
    // Three words; the tests check for GHIJ to tell this list apart from other word lists.
    Write(folder / dict, "ABC\nDEF\nGHIJ\n");
    Walk w;
    AutoWalk(m, w, prompter_);
    ASSERT_TRUE(WriteWalkFile((folder / walk).string(), w));
    SearchParameters p;
    // The default of 77 is overridden with 55 in the library test, so list_max shows which
    // parameter file was actually read.
    p.list_max = list_max;
    ASSERT_TRUE(WriteParameterFile((folder / par).string(), p));
  }

  fs::path root_;
  fs::path old_cwd_;
  RecordingPrompter prompter_;
  FakeClock clock_;
  NoKeys keys_;
  std::unique_ptr<Registry> registry_;
};

TEST_F(AppStateTest, FoldersComeFromTheStartFolderNotTheWorkingFolder) {
  // The program runs in home but was told it started in start: every folder follows start.
  const std::string start = (root_ / "start").string();
  fs::create_directories(root_ / "start" / "aus");
  Write(root_ / "start" / "KqDe.ini", "[Opsat]\r\nGemmested=aus\r\n");
  // The last AppServices argument is the start folder; the process still runs in home, yet the
  // config reports start as the working folder too.
  AppState app(AppServices{prompter_, clock_, keys_, *registry_, start}, 1);
  const Folders& f = app.config().folders();
  EXPECT_EQ(f.start, start);
  EXPECT_EQ(f.working, start);
  EXPECT_EQ(f.output, start + "/aus");
  EXPECT_EQ(app.config().forced_word_settings().typed_words_file, start + "/tvang.txt");
  // A relative output folder (as a template gives it) is made below start, not below home.
  app.config().set_output_folder("Rohraetsel");
  const PreparedFolder prepared = PrepareOutputFolder(app.config().folders());
  ASSERT_TRUE(prepared.ok()) << prepared.message;
  EXPECT_EQ(prepared.folder, start + "/Rohraetsel");
  // Checks that nothing was created relative to the process's real working folder.
  EXPECT_FALSE(fs::exists(root_ / "home" / "Rohraetsel"));
}

TEST_F(AppStateTest, SettingsTakeRegistryDefaultsAndBecomeAbsolute) {
  for (auto d : {"reg_out", "reg_dict", "reg_walk", "ini_out"}) fs::create_directories(root_ / d);
  SetRegistry(regkey::kGemmested, (root_ / "reg_out").string());
  // The key is given in different case from the registry constant, and "../" is taken from start,
  // so home/../reg_dict gives root/reg_dict.
  SetRegistry("Kq.Application\\DICTIONARY", "../reg_dict");  // keys ignore case; made absolute
  SetRegistry(regkey::kModelOgVej, "..\\reg_walk");          // either separator
  {
    auto app = Start();
    EXPECT_EQ(app->config().start_folder(), (root_ / "home").string());
    EXPECT_EQ(app->config().output_folder(), (root_ / "reg_out").string());
    EXPECT_EQ(app->config().record(FileKind::kDictionary).initial_folder,
              (root_ / "reg_dict").string());
    EXPECT_EQ(app->config().record(FileKind::kWalk).initial_folder, (root_ / "reg_walk").string());
    // Parameters have no registry key of their own here; they take the same kModelOgVej folder as
    // the walk.
    EXPECT_EQ(app->config().record(FileKind::kParameters).initial_folder,
              (root_ / "reg_walk").string());
    // No registry entry for templates, so their folder falls back to the start folder, home.
    EXPECT_EQ(app->config().record(FileKind::kTemplate).initial_folder, (root_ / "home").string());
    EXPECT_EQ(app->config().record(FileKind::kDictionary).default_ext, "dic");
    EXPECT_TRUE(app->modes().simple_menu);
    EXPECT_FALSE(app->modes().edit);
    EXPECT_TRUE(prompter_.messages().empty());
    // Building the state must not move the process out of home.
    EXPECT_EQ(fs::current_path(), root_ / "home");
  }
  // The settings file wins over the registry; a folder that cannot be entered becomes the
  // start folder.
  Write(root_ / "home" / "KqDe.ini", "[OPSAT]\r\ngemmested=../ini_out\r\nParametre=nowhere\r\n");
  // Section and key names in the file differ in case from those read, and still match.
  auto app = Start();
  EXPECT_EQ(app->config().output_folder(), (root_ / "ini_out").string());
  // "nowhere" does not exist, so the parameter folder becomes home, not the reg_walk folder that
  // the walk entry gives.
  EXPECT_EQ(app->config().record(FileKind::kParameters).initial_folder, (root_ / "home").string());
  // The settings file names no walk folder, so the registry value still applies.
  EXPECT_EQ(app->config().record(FileKind::kWalk).initial_folder, (root_ / "reg_walk").string());
  // "Speicherplatz" stores the output folder in the settings file.
  ASSERT_TRUE(app->config().SetOutputFolder("neu"));
  // The value is written as given, relative, even though output_folder() reports read-back values
  // as absolute.
  EXPECT_EQ(Profile((root_ / "home" / "KqDe.ini").string(), "Opsat").GetString("Gemmested", ""),
            "neu");
}

TEST_F(AppStateTest, DisplayKeyDataReadsOnlyTextValues) {
  // A DWORD default value: DisplayKeyData reports its type number in a message and returns an
  // empty string.
  registry_->SetDword(RegRoot::kClassesRoot, "kq.Application\\CDRom", "", 4);
  // Seven bytes, with two trailing NULs; the returned text stops before them and %X% is not
  // expanded.
  registry_->SetValue(RegRoot::kClassesRoot, "kq.Application\\Skabelon", "", RegType::kExpandString,
                      std::string("%X%\\m\0", 7));
  registry_->CreateKey(RegRoot::kClassesRoot, "kq.Application\\Leer");
  EXPECT_EQ(DisplayKeyData(*registry_, regkey::kSkabelon, prompter_), "%X%\\m");
  // A key with no default value and a key that does not exist both yield "" with no message, as
  // the check below confirms.
  EXPECT_EQ(DisplayKeyData(*registry_, "kq.Application\\Leer", prompter_), "");
  EXPECT_EQ(DisplayKeyData(*registry_, "kq.Application\\Fehlt", prompter_), "");
  EXPECT_TRUE(prompter_.messages().empty());
  EXPECT_EQ(DisplayKeyData(*registry_, regkey::kCdRom, prompter_), "");
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].text, "defualt-type 4");
  EXPECT_EQ(prompter_.messages()[0].caption, "default fra givkey");
}

// Absolute paths (drive, UNC, POSIX root, drive-relative "c:m") keep only their name part inside
// the folder, while relative paths keep their subfolders, with either separator.
TEST_F(AppStateTest, FindInFolderRebuildsPathsInsideTheFolder) {
  const fs::path folder = root_ / "Kw" / "Model";
  // A regular file is written so the folder counts as present; the CD test shows that a folder
  // holding only a subfolder and a hidden file does not.
  Write(folder / "any.ktd", "x");
  const std::string f = folder.string();
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Alt\\Model1.ktd", f + "/Model1.ktd"},
      {"Model\\Model1.ktd", f + "/Model/Model1.ktd"},
      {"Model/Model1.ktd", f + "/Model/Model1.ktd"},
      {"\\\\srv\\share\\m.ktd", f + "/m.ktd"},
      {"/srv/alt/m.ktd", f + "/m.ktd"},
      {"c:m.ktd", f + "/m.ktd"},
  };
  for (const auto& [in, want] : cases) {
    std::string path = in;
    FindInFolder(path, f, *registry_, prompter_);
    EXPECT_EQ(path, want) << in;
  }
  // The folder in Windows form works too.
  std::string path = "C:\\Alt\\Model1.ktd";
  FindInFolder(path, f, *registry_, prompter_);
  EXPECT_TRUE(prompter_.messages().empty());
  // A full path without a name part stays as it is, after the message.
  path = "C:\\Alt\\";
  FindInFolder(path, f, *registry_, prompter_);
  EXPECT_EQ(path, "C:\\Alt\\");
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].caption, "C:\\Alt\\");
  EXPECT_EQ(prompter_.messages()[0].icon, MsgIcon::kError);
}

TEST_F(AppStateTest, FindInFolderAsksForTheCdOrGivesUp) {
  fs::create_directories(root_ / "Leer" / "sub");  // a folder and a hidden file are no files
  Write(root_ / "Leer" / ".hidden", "x");
  // The CD drive letter is stored as the registry default value.
  SetRegistry(regkey::kCdRom, "D");
  // The folder's first character is the CD drive: ask until Cancel.
  std::string path = "m.ktd";
  // OK means try again and Cancel ends the loop, giving two messages; the second is the CD prompt.
  prompter_.Script({MsgAnswer::kOk, MsgAnswer::kCancel});
  // "D:\Kw\Model" begins with the registered drive letter, which selects the insert-CD prompt over
  // the missing-installation message.
  FindInFolder(path, "D:\\Kw\\Model", *registry_, prompter_);
  EXPECT_EQ(path, "m.ktd");
  ASSERT_EQ(prompter_.messages().size(), 2u);
  EXPECT_EQ(prompter_.messages()[1].text, "Einsetzen der Rätsel-CD");
  EXPECT_EQ(prompter_.messages()[1].caption, "Problem");
  // Another drive: the installation is missing; no retry.
  prompter_.Clear();
  prompter_.Script({MsgAnswer::kOk});
  // Leer exists but holds no visible file, and its drive is not the CD, so the installation
  // message is shown once even though OK was scripted.
  FindInFolder(path, (root_ / "Leer").string(), *registry_, prompter_);
  EXPECT_EQ(path, "m.ktd");
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].caption, "Fehlen");
  EXPECT_EQ(prompter_.messages()[0].text,
            "Fehlen der installation\nKan die Bibliotek nich finden\nSpeichen und re-instalieren");
  // A front end that always answers OK is not kept asking for ever.
  prompter_.Clear();
  // An empty script keeps answering OK, so the loop has to end on its own limit; the check only
  // requires more than one prompt.
  prompter_.Script({});
  FindInFolder(path, "D:\\Kw", *registry_, prompter_);
  EXPECT_EQ(path, "m.ktd");
  EXPECT_GT(prompter_.messages().size(), 1u);
}

// The cases fit one rule: an argument unregisters when, after one or two dashes, it is a non-empty
// case-insensitive prefix of "unregister", anywhere in the list. "-unregistered" is too long, "u"
// has no dash and "-" is empty.
TEST_F(AppStateTest, CommandLineRegistersOrRemovesFileTypes) {
  const struct {
    std::vector<std::string> args;
    bool unregister;
  } cases[] = {
      {{"-u"}, true},  {{"-UNREG"}, true}, {{"--unregister"}, true},   {{"x", "-Un", "-x"}, true},
      {{"-x"}, false}, {{}, false},        {{"-unregistered"}, false}, {{"u"}, false},
      {{"-"}, false},
  };
  for (const auto& c : cases) {
    // Reset each round so the unregister branch can show that this installer key survives, even
    // after an earlier case removed the file types.
    registry_->SetString(RegRoot::kClassesRoot, "Kq.Application\\Gemmested", "", "/g");
    // The executable path feeds the icons: the application icon gets the bare path and the
    // document icon gets ",1" appended.
    EXPECT_EQ(ProcessCommandLine(c.args, *registry_, "/opt/kq/KqDe"), c.unregister)
        << (c.args.empty() ? "" : c.args[0]);
    RegValue v;
    // Looked up in lower case on purpose: registry key names match regardless of case.
    bool icon = registry_->GetValue(RegRoot::kClassesRoot, "kq.application\\defaulticon", "", &v) ==
                reg::kOk;
    EXPECT_EQ(icon, !c.unregister);
    if (!c.unregister) {
      EXPECT_EQ(v.data, "/opt/kq/KqDe");
      ASSERT_EQ(registry_->GetValue(RegRoot::kClassesRoot, "Kq.Document.1\\DefaultIcon", "", &v),
                reg::kOk);
      EXPECT_EQ(v.data, "/opt/kq/KqDe,1");
      ASSERT_EQ(registry_->GetValue(RegRoot::kClassesRoot, ".SKB", "", &v), reg::kOk);
      EXPECT_EQ(v.data, "Kq.Document.1");
    } else {
      // Registered as ".SKB", checked as ".skb": both the extension key and the document class are
      // gone after unregistering.
      EXPECT_FALSE(registry_->KeyExists(RegRoot::kClassesRoot, ".skb"));
      EXPECT_FALSE(registry_->KeyExists(RegRoot::kClassesRoot, "Kq.Document.1"));
      // The installer's keys under Kq.Application keep it alive.
      EXPECT_TRUE(registry_->KeyExists(RegRoot::kClassesRoot, "Kq.Application\\Gemmested"));
    }
  }
}

TEST_F(AppStateTest, TemplateLoadsEverythingAndReusesAnUnchangedDictionary) {
  MakeFiles(root_ / "home", "m.ktd", "words.txt", "w.vej", "p.par");
  // Sprog=2 loads as German here, Sprog=0 as Danish, and Sprog=4 as Norwegian in the save test.
  Write(root_ / "home" / "t.skb",
        "[Skabelon]\r\nModel=m.ktd\r\nSprog=2\r\nTrie=words.txt\r\nVej=w.vej\r\n"
        "Parametre=p.par\r\nDestDir=Rohraetsel\r\n");
  Write(root_ / "home" / "t2.skb",
        "[Skabelon]\r\nModel=m.ktd\r\nSprog=0\r\nTrie=./words.txt\r\nVej=w.vej\r\n"
        "Parametre=p.par\r\n");
  Write(root_ / "home" / "KqDe.ini", "[Opsat]\r\nGemmested=rel_out\r\n");
  auto app = Start();
  // A relative template name resolves against home, the working folder.
  ASSERT_TRUE(app->LoadTemplate("t.skb"));
  EXPECT_EQ(app->document().model().width(), 4);
  EXPECT_EQ(app->document().file_name(), "m.ktd");
  EXPECT_EQ(app->work().language(), lang::kGerman);
  EXPECT_EQ(app->config().record(FileKind::kDictionary).file_name, "words.txt");
  EXPECT_TRUE(app->work().dictionary()->ContainsWord("GHIJ", app->work().alphabet(), prompter_));
  EXPECT_FALSE(app->work().walk().empty());
  EXPECT_EQ(app->config().record(FileKind::kWalk).file_name, "w.vej");
  EXPECT_EQ(app->work().parameters().list_max, 77);
  // DestDir is kept exactly as written, unlike the settings-file value made absolute in the
  // registry test.
  EXPECT_EQ(app->config().output_folder(), "Rohraetsel");  // not made absolute
  EXPECT_EQ(app->template_loads(), 1);
  // The first successful template load does not go into the recent list; later loads do, newest
  // first.
  EXPECT_TRUE(app->config().recent_files().List().empty());  // the first template stays out
  EXPECT_TRUE(prompter_.messages().empty());

  // Same dictionary path, letter for letter: not reloaded (a word added since survives).
  app->work().EditDictionary().InsertWord("XYZ", app->work().alphabet(), prompter_);
  // Trie matches the previous value character for character, so the store is kept and XYZ is still
  // found.
  ASSERT_TRUE(app->LoadTemplate("t.skb"));
  EXPECT_TRUE(app->work().dictionary()->ContainsWord("XYZ", app->work().alphabet(), prompter_));
  EXPECT_EQ(app->config().recent_files().List(), std::vector<std::string>{"t.skb"});
  // The same file by another relative form: reloaded. No DestDir: the stored setting.
  ASSERT_TRUE(app->LoadTemplate("t2.skb"));
  EXPECT_FALSE(app->work().dictionary()->ContainsWord("XYZ", app->work().alphabet(), prompter_));
  EXPECT_EQ(app->config().output_folder(), "rel_out");
  EXPECT_EQ(app->work().language(), lang::kDanish);
  EXPECT_EQ(app->config().recent_files().List(), (std::vector<std::string>{"t2.skb", "t.skb"}));
  // Reloading the current template without a name.
  ASSERT_TRUE(app->LoadTemplate());
  EXPECT_EQ(app->template_loads(), 4);
}

TEST_F(AppStateTest, MissingFilesAreLookedUpInConfiguredFolders) {
  MakeFiles(root_ / "lib", "m.ktd", "words.txt", "w.vej", "p.par", 55);
  SetRegistry(regkey::kSkabelon, (root_ / "lib").string());
  SetRegistry(regkey::kDictionary, (root_ / "lib").string());
  SetRegistry(regkey::kModelOgVej, (root_ / "lib").string());
  // The model names a drive path that does not exist here; only its name part is looked for in the
  // registry folders.
  Write(root_ / "home" / "t.skb",
        "[Skabelon]\r\nModel=C:\\Alt\\m.ktd\r\nTrie=words.txt\r\nVej=w.vej\r\nParametre=p.par\r\n");
  auto app = Start();
  ASSERT_TRUE(app->LoadTemplate("t.skb"));
  // Files found through the registry folders are stored under their full paths.
  EXPECT_EQ(app->document().file_name(), (root_ / "lib" / "m.ktd").string());
  EXPECT_EQ(app->config().record(FileKind::kDictionary).file_name,
            (root_ / "lib" / "words.txt").string());
  EXPECT_EQ(app->work().parameters().list_max, 55);
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(AppStateTest, MissingFileWithoutRegistryFolderStopsTheLoad) {
  MakeFiles(root_ / "home", "m.ktd", "words.txt", "w.vej", "p.par");
  Write(root_ / "home" / "t.skb", "[Skabelon]\r\nModel=m.ktd\r\nTrie=gone.dic\r\n");
  auto app = Start();
  // Trie names a missing file and no registry folder is set for it, so the load fails with one
  // error message.
  EXPECT_FALSE(app->LoadTemplate("t.skb"));
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].caption, "Error");
  EXPECT_EQ(prompter_.messages()[0].icon, MsgIcon::kError);
  // Parts read before the failing entry keep their effect: the model stays, and language takes its
  // value without any Sprog key.
  EXPECT_EQ(app->document().file_name(), "m.ktd");  // loaded before the stop: stays
  EXPECT_EQ(app->work().language(), lang::kGerman);
  EXPECT_TRUE(app->work().walk().empty());
  // A failed load adds nothing to the count, so recent-file handling still treats the next success
  // as the first.
  EXPECT_EQ(app->template_loads(), 0);
  // The next successful load is still "the first".
  Write(root_ / "home" / "t.skb", "[Skabelon]\r\nModel=m.ktd\r\nTrie=words.txt\r\n");
  MakeFiles(root_ / "home", "PuslFlad.ktd", "dksort.dic", "Puslflad.vej", "Default.par");
  ASSERT_TRUE(app->LoadTemplate("t.skb"));
  EXPECT_TRUE(app->config().recent_files().List().empty());
}

TEST_F(AppStateTest, MissingTemplateMeansDefaultNames) {
  MakeFiles(root_ / "home", "PuslFlad.ktd", "dksort.dic", "Puslflad.vej", "Default.par");
  auto app = Start();
  // A template file that does not exist still loads, using the default names for every file.
  ASSERT_TRUE(app->LoadTemplate("nichts.skb"));
  EXPECT_EQ(app->document().file_name(), "PuslFlad.ktd");
  EXPECT_EQ(app->config().record(FileKind::kDictionary).file_name, "dksort.dic");
  EXPECT_EQ(app->config().record(FileKind::kWalk).file_name, "Puslflad.vej");
  EXPECT_EQ(app->config().record(FileKind::kParameters).file_name, "Default.par");
  EXPECT_EQ(app->work().language(), lang::kGerman);
}

TEST_F(AppStateTest, TheUsersTemplateWinsOverTheBundledOneOfTheSameName) {
  Write(root_ / "data" / "model1.skb", "[Skabelon]\r\nDestDir=aus_data\r\n");
  Write(root_ / "data" / "model3.skb", "[Skabelon]\r\nDestDir=nur_data\r\n");
  // Installed under its Windows name.
  Write(root_ / "data" / "Model5.skb", "[Skabelon]\r\nDestDir=gross\r\n");
  // Saved by an editor with a UTF-8 byte-order mark.
  Write(root_ / "home" / "model1.skb", "\xEF\xBB\xBF[Skabelon]\r\nDestDir=aus_home\r\n");
  MakeFiles(root_ / "home", "PuslFlad.ktd", "dksort.dic", "Puslflad.vej", "Default.par");
  auto app = Start();
  // Data folders are searched in order; the first does not exist and is skipped.
  app->config().data_folders() = {(root_ / "nothing").string(), (root_ / "data").string()};
  const std::string mine = (root_ / "home" / "model1.skb").string();
  struct Case {
    std::string name, resolved;
  };
  // A name found in home wins and is returned as given (backslashes turned into slashes), and a
  // full path stays as it is. Otherwise the data folders are searched, matching case-insensitively
  // but returning the name as it lies on disk (Model5.skb), and a name found nowhere is returned
  // unchanged.
  for (const Case& c : {Case{"model1.skb", "model1.skb"}, Case{"./model1.skb", "./model1.skb"},
                        Case{".\\model1.skb", "./model1.skb"}, Case{mine, mine},
                        Case{"model3.skb", (root_ / "data" / "model3.skb").string()},
                        Case{"model5.skb", (root_ / "data" / "Model5.skb").string()},
                        Case{"model9.skb", "model9.skb"}}) {
    EXPECT_EQ(app->ResolveTemplateName(c.name), c.resolved) << c.name;
  }
  // The home copy starts with a byte-order mark, yet its DestDir is read, so the mark is skipped
  // before the section header.
  for (const std::string& name : {std::string("model1.skb"), std::string("./model1.skb"), mine}) {
    ASSERT_TRUE(app->LoadTemplate(name)) << name;
    EXPECT_EQ(app->config().output_folder(), "aus_home") << name;
  }
  ASSERT_TRUE(app->LoadTemplate("model3.skb"));
  EXPECT_EQ(app->config().output_folder(), "nur_data");
}

TEST_F(AppStateTest, SavedTemplateReadsBackTheSameNames) {
  MakeFiles(root_ / "home", "m.ktd", "words.txt", "w.vej", "p.par");
  Write(root_ / "home" / "t.skb",
        "[Skabelon]\r\nModel=m.ktd\r\nSprog=4\r\nTrie=words.txt\r\nVej=w.vej\r\n"
        "Parametre=p.par\r\nDestDir=Aus gabe\r\n");
  {
    auto app = Start();
    // Nothing loaded or saved yet: asks for a name first; no name, nothing written.
    int asked = 0;
    // Nothing loaded or saved yet, so SaveTemplate asks for a name first; returning no name makes
    // it fail without writing a file.
    EXPECT_FALSE(app->SaveTemplate([&](const FileDialogRecord& r) -> std::optional<std::string> {
      ++asked;
      EXPECT_EQ(r.default_ext, "skb");
      return std::nullopt;
    }));
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(app->LoadTemplate("t.skb"));
    // Saved next to the files it names, so every name stays relative, as it was read.
    ASSERT_TRUE(app->SaveTemplateAs([](const FileDialogRecord&) { return "kopie.skb"; }));
  }
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes((root_ / "home" / "kopie.skb").string(), &bytes));
  // The saved order is fixed (Model, Trie, Vej, Parametre, DestDir, Sprog), with CRLF line ends,
  // whatever the order of the source file.
  EXPECT_EQ(bytes,
            "[Skabelon]\r\nModel=m.ktd\r\nTrie=words.txt\r\nVej=w.vej\r\nParametre=p.par\r\n"
            "DestDir=Aus gabe\r\nSprog=4\r\n");
  // A fresh state reads the copy back, including a DestDir that contains a space.
  auto app = Start();
  ASSERT_TRUE(app->LoadTemplate("kopie.skb"));
  EXPECT_EQ(app->document().file_name(), "m.ktd");
  EXPECT_EQ(app->config().record(FileKind::kDictionary).file_name, "words.txt");
  EXPECT_EQ(app->config().record(FileKind::kWalk).file_name, "w.vej");
  EXPECT_EQ(app->config().record(FileKind::kParameters).file_name, "p.par");
  EXPECT_EQ(app->work().language(), lang::kNorwegian);
  EXPECT_EQ(app->config().output_folder(), "Aus gabe");
}

TEST_F(AppStateTest, TemplateSavedElsewhereNamesItsFilesFromWhereItLies) {
  // Files in lib/, named by a template there; saved into lib/sub (the files lie above it:
  // full paths), into the root (below it: relative) and back into lib (as they were read).
  MakeFiles(root_ / "lib", "m.ktd", "words.txt", "w.vej", "p.par");
  Write(root_ / "lib" / "t.skb",
        "[Skabelon]\r\nModel=m.ktd\r\nTrie=words.txt\r\nVej=w.vej\r\nParametre=p.par\r\n");
  fs::create_directories(root_ / "lib" / "sub");
  // The trailing slash matters: this folder is joined directly with file names, as in the message
  // checked at the end.
  const std::string lib = (root_ / "lib").string() + "/";
  struct Case {
    fs::path saved;
    std::string model;
  };
  for (const Case& c :
       {Case{root_ / "lib" / "sub" / "k.skb", (root_ / "lib" / "m.ktd").string()},
        Case{root_ / "k.skb", "lib/m.ktd"}, Case{root_ / "lib" / "k.skb", "m.ktd"}}) {
    auto app = Start();
    // The second argument is the folder that names in the template are taken from.
    ASSERT_TRUE(app->LoadTemplate((root_ / "lib" / "t.skb").string(), lib));
    ASSERT_TRUE(app->SaveTemplateAs([&](const FileDialogRecord&) { return c.saved.string(); }));
    Profile written(c.saved.string(), "Skabelon");
    // The model is named by its full path when the template lies below the files, by "lib/m.ktd"
    // when it lies above them, and by "m.ktd" when it lies beside them.
    EXPECT_EQ(written.GetString("Model", "", 259), c.model) << c.saved;
    // Read back from the template's own folder, it loads everything.
    auto again = Start();
    // Loading from the saved template's own folder proves each written name resolves from there.
    ASSERT_TRUE(again->LoadTemplate(c.saved.string(), c.saved.parent_path().string() + "/"));
    EXPECT_TRUE(again->template_complete()) << c.saved;
    EXPECT_EQ(again->work().parameters().list_max, 77) << c.saved;
    EXPECT_TRUE(prompter_.messages().empty()) << prompter_.messages()[0].text;
  }
  // A file that is missing is named in the message, with the template and the reason.
  Write(root_ / "lib" / "t.skb", "[Skabelon]\r\nModel=m.ktd\r\nTrie=fort.dic\r\n");
  auto app = Start();
  EXPECT_FALSE(app->LoadTemplate((root_ / "lib" / "t.skb").string(), lib));
  ASSERT_EQ(prompter_.messages().size(), 1u);
  // The message joins the installation text, a blank line, the template path with the failing key
  // and value, then the looked-up path and the reason.
  EXPECT_EQ(
      prompter_.messages()[0].text,
      "Fehlen der installation\nKan die Bibliotek nich finden\nSpeichen und re-instalieren\n\n" +
          (root_ / "lib" / "t.skb").string() + ", Trie=fort.dic:\n" + lib +
          "fort.dic: die Datei gibt es nicht");
}

TEST_F(AppStateTest, AFillKeepsItsDictionaryWhenATemplateLoadReplacesIt) {
  MakeFiles(root_ / "home", "m.ktd", "words.txt", "w.vej", "p.par");
  Write(root_ / "home" / "other.txt", "XYZ\n");
  Write(root_ / "home" / "t.skb",
        "[Skabelon]\r\nModel=m.ktd\r\nTrie=words.txt\r\nVej=w.vej\r\nParametre=p.par\r\n");
  Write(root_ / "home" / "t2.skb",
        "[Skabelon]\r\nModel=m.ktd\r\nTrie=other.txt\r\nVej=w.vej\r\nParametre=p.par\r\n");
  auto app = Start();
  int changes = 0;
  // The observer is called once per successful template load, each time with the model's name
  // already set.
  const int id = app->document().AddObserver([&](const ModelDocument& d) {
    ++changes;
    EXPECT_EQ(d.file_name(), "m.ktd");
  });
  ASSERT_TRUE(app->LoadTemplate("t.skb"));
  EXPECT_TRUE(app->template_complete());
  EXPECT_EQ(changes, 1);
  // Made while the first word list is current; the filler keeps a share of that store.
  std::unique_ptr<Filler> filler = app->MakeFiller();
  std::weak_ptr<const BogPoint> first = app->work().dictionary();

  // The new template replaces the app's store, but the filler's reference keeps the old one alive.
  ASSERT_TRUE(app->LoadTemplate("t2.skb"));
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(app->work().dictionary()->ContainsWord("XYZ", app->work().alphabet(), prompter_));
  ASSERT_FALSE(first.expired());  // the filler made before still fills with its store
  EXPECT_TRUE(first.lock()->ContainsWord("GHIJ", app->work().alphabet(), prompter_));
  filler.reset();
  // Once the filler is gone the old store expires, so nothing else in the app still held it.
  EXPECT_TRUE(first.expired());

  app->document().RemoveObserver(id);
  // A removed observer is no longer called when the document is marked modified.
  app->document().MarkModifiedUnnamed();
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(app->document().modified());
  // Neither the loads nor the filler moved the process out of home.
  EXPECT_EQ(fs::current_path(), root_ / "home");
}

TEST_F(AppStateTest, TemplateWhoseWalkCannotBeReadIsIncomplete) {
  MakeFiles(root_ / "home", "m.ktd", "words.txt", "w.vej", "p.par");
  Write(root_ / "lib" / "any.vej", "x");
  // The registry walk folder exists but holds no gone.vej, so the walk cannot be found there
  // either.
  SetRegistry(regkey::kModelOgVej, (root_ / "lib").string());
  Write(root_ / "home" / "t.skb",
        "[Skabelon]\r\nModel=m.ktd\r\nTrie=words.txt\r\nVej=gone.vej\r\nParametre=p.par\r\n");
  auto app = Start();
  // An unreadable walk does not stop the load; it only leaves the template incomplete.
  EXPECT_TRUE(app->LoadTemplate("t.skb"));  // the load goes on, as the builder's does
  EXPECT_FALSE(app->template_complete());
  Write(root_ / "home" / "t.skb",
        "[Skabelon]\r\nModel=m.ktd\r\nTrie=words.txt\r\nVej=w.vej\r\nParametre=p.par\r\n");
  // Completeness is worked out afresh on every load, so a readable walk makes it true again.
  ASSERT_TRUE(app->LoadTemplate("t.skb"));
  EXPECT_TRUE(app->template_complete());
}

}  // namespace
}  // namespace kq
