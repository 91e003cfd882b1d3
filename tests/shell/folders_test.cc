// The output folder rules both front ends follow before a run: taken against the start folder,
// made when missing, refused with the folder and the reason when it cannot take files.
#include "builder/shell/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kq {
namespace {

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kq_folders_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "start");
    start_ = (root_ / "start").string();
  }
  void TearDown() override {
    // A folder without write permission keeps its entries from being removed.
    std::error_code ignored;
    fs::permissions(root_ / "start" / "ro", fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string start_;
};

TEST_F(FoldersTest, NamesAreTakenAgainstTheStartFolder) {
  const Folders f{.start = start_, .output = "", .working = "/w"};
  EXPECT_EQ(f.InStart("a/b.skb"), start_ + "/a/b.skb");
  EXPECT_EQ(f.InStart("/abs/b.skb"), "/abs/b.skb");
  EXPECT_EQ(f.InStart(""), "");
  EXPECT_EQ(f.Working("tvang.txt"), "/w/tvang.txt");
  EXPECT_EQ(f.OutputAbsolute(), start_);
}

TEST_F(FoldersTest, PreparesTheOutputFolder) {
  std::ofstream(root_ / "start" / "afile") << "x";
  fs::create_directories(root_ / "target");
  fs::create_directory_symlink(root_ / "target", root_ / "start" / "link");
  fs::create_directories(root_ / "start" / "ro");
  ::chmod((root_ / "start" / "ro").c_str(), 0555);
  const std::string in_start = start_ + "/";

  struct Row {
    const char* name;
    std::string output;
    std::string absolute;  // OutputAbsolute(): what the command line's summary names
    std::string folder;    // the prepared folder ("" when refused)
    FolderProblem problem;
    bool needs_non_root = false;
  };
  const Row rows[] = {
      {"relative", "Rohraetsel", in_start + "Rohraetsel", in_start + "Rohraetsel",
       FolderProblem::kNone},
      {"absolute, parents missing", (root_ / "abs" / "deep").string(),
       (root_ / "abs" / "deep").string(), (root_ / "abs" / "deep").string(), FolderProblem::kNone},
      {"empty is the start folder", "", start_, start_, FolderProblem::kNone},
      {"trailing slash", "out/", in_start + "out/", in_start + "out", FolderProblem::kNone},
      {"'\\' from a template", "sub\\dir", in_start + "sub/dir", in_start + "sub/dir",
       FolderProblem::kNone},
      {"a link, resolved", "link", in_start + "link", (root_ / "target").string(),
       FolderProblem::kNone},
      {"a file in the way", "afile", in_start + "afile", "", FolderProblem::kNotMade},
      {"below a file", "afile/x", in_start + "afile/x", "", FolderProblem::kNotMade},
      {"no write permission", "ro", in_start + "ro", "", FolderProblem::kNotWritable, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.needs_non_root && ::geteuid() == 0) continue;  // root writes anywhere
    const Folders folders{.start = start_, .output = r.output, .working = start_};
    EXPECT_EQ(folders.OutputAbsolute(), r.absolute);
    const PreparedFolder p = PrepareOutputFolder(folders);
    EXPECT_EQ(p.problem, r.problem);
    if (r.problem == FolderProblem::kNone) {
      EXPECT_TRUE(p.ok()) << p.message;
      EXPECT_EQ(p.folder, r.folder);
      EXPECT_TRUE(fs::is_directory(p.folder));
      continue;
    }
    // Refused: the message names the folder and the reason; the folder still says where.
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.folder, r.absolute);
    EXPECT_NE(p.message.find(":\n" + r.absolute + "\n"), std::string::npos) << p.message;
    EXPECT_FALSE(p.reason.empty());
  }
  // Nothing was made in the process's working folder.
  EXPECT_FALSE(fs::exists("Rohraetsel"));
  EXPECT_FALSE(fs::exists("out"));
}

TEST_F(FoldersTest, RefusalsSayWhyInGerman) {
  std::ofstream(root_ / "start" / "afile") << "x";
  const PreparedFolder p =
      PrepareOutputFolder(Folders{.start = start_, .output = "afile", .working = start_});
  EXPECT_EQ(p.message, "Der Ausgabeordner kann nicht geöffnet werden:\n" + start_ +
                           "/afile\nAn seiner Stelle steht eine Datei.");
  EXPECT_EQ(p.reason, start_ + "/afile is a file, not a folder");
}

}  // namespace
}  // namespace kq
