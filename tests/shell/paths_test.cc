// Where the programs find the files shipped with them: the layouts of an installation from the
// medium, of the package and of the build tree, in any letter case.
#include "builder/shell/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kq {
namespace {

namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kq_paths_" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Make(const std::string& relative, const std::string& text = "x") {
    const fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
  }
  std::string At(const std::string& relative) const { return (root_ / relative).string(); }
  fs::path root_;
};

TEST_F(PathsTest, EachLayoutFindsItsFilesInAnyLetterCase) {
  // An installation from the medium: the builder's folder with its model and walk folders, the
  // dictionaries beside it.
  Make("inst/Builder/kqde.exe");
  const std::string model_skb = Make("inst/Builder/Model1.skb");
  const std::string model = Make("inst/Builder/Skabelon/model1.ktd");
  const std::string walk = Make("inst/Builder/Walk/MODEL1.VEJ");
  const std::string dictionary = Make("inst/Dic/mid_143.dic");
  const std::string help = Make("inst/Builder/bauern.html");
  // The package: /usr/bin and /usr/share/kq with its help folder.
  Make("usr/bin/kq");
  const std::string shared = Make("usr/share/kq/model1.skb");
  const std::string shared_help = Make("usr/share/kq/help/bauern.html");
  // The build tree: the marker folder at the top, programs one or two levels below.
  Make("build/builder/cli/kq");
  const std::string built = Make("build/kq-build-tree/data/model1.skb");
  const std::string built_help = Make("build/kq-build-tree/help/bauern.html");

  struct Case {
    std::string program_folder, name, found;
  };
  for (const Case& c :
       {Case{"inst/Builder", "model1.skb", model_skb}, Case{"inst/Builder", "model1.ktd", model},
        Case{"inst/Builder", "model1.vej", walk}, Case{"inst/Builder", "mid_143.dic", dictionary},
        Case{"inst/Builder", kHelpFileName, help}, Case{"usr/bin", "model1.skb", shared},
        Case{"usr/bin", kHelpFileName, shared_help}, Case{"build/builder/cli", "model1.skb", built},
        Case{"build/builder/cli", kHelpFileName, built_help}, Case{"usr/bin", "missing.skb", ""}}) {
    const std::string found = FindFileIn(BundledDataFoldersOf(At(c.program_folder)), c.name);
    EXPECT_EQ(fs::path(found).lexically_normal(), fs::path(c.found).lexically_normal())
        << c.program_folder << " " << c.name;
  }
}

TEST_F(PathsTest, AnInstalledProgramNeverReachesTheBuildTree) {
  // A build tree above an installation (as when one installs into the build folder) is not
  // searched from a program that has its own files, and only from the levels a build uses.
  Make("far/kq-build-tree/data/model1.skb");
  Make("far/a/b/c/d/bin/kq");
  for (const auto& f : BundledDataFoldersOf(At("far/a/b/c/d/bin"))) {
    EXPECT_EQ(f.find("kq-build-tree"), std::string::npos) << f;
  }
  const auto folders = BundledDataFoldersOf(At("usr/bin"));
  EXPECT_TRUE(folders.empty());  // nothing of any layout exists there
}

}  // namespace
}  // namespace kq
