// Tests of the registry stand-in: typed values, case rules, and survival of damaged files.
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/text_file.h"

namespace kq {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kq_reg_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    path_ = (dir_ / "sub" / "registry").string();  // parent folders are made on first write
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Default(RegRoot root, const std::string& key) {
    Registry r(path_);
    RegValue v;
    if (r.EnumValue(root, key, 0, &v) != reg::kOk) return "<none>";
    return v.data;
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(RegistryTest, ValuesKeepTypeOrderAndCaseOfFirstCreation) {
  Registry r(path_);
  ASSERT_EQ(r.SetString(RegRoot::kClassesRoot, "Kq.Application\\Gemmested", "", "C:\\Kw\\Ud"),
            reg::kOk);
  ASSERT_EQ(r.SetDword(RegRoot::kClassesRoot, "kq.application\\gemmested", "Count", 7), reg::kOk);
  ASSERT_EQ(r.SetValue(RegRoot::kClassesRoot, "KQ.APPLICATION/GEMMESTED", "",
                       RegType::kExpandString, "%HOME%\\x"),
            reg::kOk);

  RegKeyInfo info;
  ASSERT_EQ(r.ReadKey(RegRoot::kClassesRoot, "kq.Application\\Gemmested", &info), reg::kOk);
  ASSERT_EQ(info.values.size(), 2u);
  EXPECT_EQ(info.values[0].name, "");  // updated in place, still first
  EXPECT_EQ(info.values[0].type, RegType::kExpandString);
  EXPECT_EQ(info.values[0].data, "%HOME%\\x");
  EXPECT_EQ(info.values[1].AsDword(), 7u);
  EXPECT_EQ(info.largest_value_size, 8u);

  RegKeyInfo parent;
  ASSERT_EQ(r.ReadKey(RegRoot::kClassesRoot, "KQ.APPLICATION", &parent), reg::kOk);
  EXPECT_EQ(parent.subkeys, std::vector<std::string>{"Gemmested"});

  RegValue v;
  EXPECT_EQ(r.EnumValue(RegRoot::kClassesRoot, "kq.Application\\Gemmested", 2, &v),
            reg::kNoMoreItems);
  EXPECT_EQ(r.EnumValue(RegRoot::kClassesRoot, "kq.Application\\Missing", 0, &v), reg::kNotFound);
  // The roots are separate trees.
  EXPECT_FALSE(r.KeyExists(RegRoot::kCurrentUser, "Kq.Application"));
}

TEST_F(RegistryTest, AwkwardNamesAndBytesRoundTrip) {
  Registry r(path_);
  const std::string data("a b%20\n\r\t-\0\x7F\xE6\xF8\xE5", 14);
  ASSERT_EQ(r.SetValue(RegRoot::kLocalMachine, "Soft ware\\Mit Leerzeichen %", "-",
                       RegType::kBinary, data),
            reg::kOk);
  ASSERT_EQ(r.SetString(RegRoot::kLocalMachine, "Soft ware\\Mit Leerzeichen %", "leer", ""),
            reg::kOk);
  RegValue v;
  ASSERT_EQ(r.GetValue(RegRoot::kLocalMachine, "soft ware\\mit leerzeichen %", "-", &v), reg::kOk);
  EXPECT_EQ(v.data, data);
  ASSERT_EQ(r.GetValue(RegRoot::kLocalMachine, "soft ware\\mit leerzeichen %", "LEER", &v),
            reg::kOk);
  EXPECT_EQ(v.data, "");
  EXPECT_EQ(v.type, RegType::kString);
}

TEST_F(RegistryTest, WritersNeverLoseEachOthersKeys) {
  Registry installer(path_);
  Registry builder(path_);
  ASSERT_EQ(installer.SetString(RegRoot::kClassesRoot, "kq.Application\\Dictionary", "", "/d"),
            reg::kOk);
  ASSERT_EQ(builder.SetString(RegRoot::kClassesRoot, "Kq.Application\\DefaultIcon", "", "/kq"),
            reg::kOk);
  ASSERT_EQ(installer.SetString(RegRoot::kCurrentUser, "Software\\Kq", "x", "1"), reg::kOk);
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "kq.Application\\Dictionary"), "/d");
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "kq.Application\\DefaultIcon"), "/kq");
}

TEST_F(RegistryTest, DeleteKeyRefusesSubkeysDeleteTreeDoesNot) {
  Registry r(path_);
  r.SetString(RegRoot::kClassesRoot, "Kq.Application\\DefaultIcon", "", "p");
  r.SetString(RegRoot::kClassesRoot, "Kq.Application\\Skabelon", "", "s");
  EXPECT_EQ(r.DeleteKey(RegRoot::kClassesRoot, "kq.application"), reg::kAccessDenied);
  EXPECT_EQ(r.DeleteKey(RegRoot::kClassesRoot, "kq.application\\defaulticon"), reg::kOk);
  EXPECT_EQ(r.DeleteKey(RegRoot::kClassesRoot, "kq.application\\defaulticon"), reg::kNotFound);
  EXPECT_EQ(Default(RegRoot::kClassesRoot, "Kq.Application\\Skabelon"), "s");
  EXPECT_EQ(r.DeleteKey(RegRoot::kClassesRoot, ""), reg::kAccessDenied);
  EXPECT_EQ(r.DeleteTree(RegRoot::kClassesRoot, "KQ.Application"), reg::kOk);
  EXPECT_FALSE(r.KeyExists(RegRoot::kClassesRoot, "Kq.Application"));
  EXPECT_EQ(r.SetString(RegRoot::kClassesRoot, std::string(256, 'k'), "", "x"), reg::kInvalid);
}

// A store cut off at any byte reads without failing: every value it still shows is one that
// was written, and a later write keeps what survived and adds the new key.
TEST_F(RegistryTest, SurvivesTruncationAtEveryByte) {
  Registry r(path_);
  r.SetString(RegRoot::kClassesRoot, "kq.Application\\Gemmested", "", "Rohraetsel");
  r.SetString(RegRoot::kClassesRoot, "kq.Application\\ModelOgVej", "", "/srv/kw/model");
  r.SetDword(RegRoot::kCurrentUser, "Software\\Kq\\Opt", "Flag", 0x01020304);
  std::string full;
  ASSERT_TRUE(ReadFileBytes(path_, &full));
  const std::pair<RegRoot, std::string> keys[] = {
      {RegRoot::kClassesRoot, "kq.Application\\Gemmested"},
      {RegRoot::kClassesRoot, "kq.Application\\ModelOgVej"},
      {RegRoot::kCurrentUser, "Software\\Kq\\Opt"}};
  const std::string expected[] = {"Rohraetsel", "/srv/kw/model",
                                  std::string("\x04\x03\x02\x01", 4)};

  for (size_t cut = 0; cut <= full.size(); ++cut) {
    ASSERT_TRUE(WriteFileAtomic(path_, std::string_view(full).substr(0, cut)));
    for (int i = 0; i < 3; ++i) {
      RegValue v;
      int rc = r.EnumValue(keys[i].first, keys[i].second, 0, &v);
      if (rc == reg::kOk) {
        EXPECT_EQ(v.data, expected[i]) << "cut at " << cut;
      }
    }
    ASSERT_EQ(r.SetString(RegRoot::kLocalMachine, "Neu", "", "n"), reg::kOk) << cut;
    EXPECT_EQ(Default(RegRoot::kLocalMachine, "Neu"), "n");
  }
  // A whole store plus a rewrite keeps every key.
  ASSERT_TRUE(WriteFileAtomic(path_, full));
  ASSERT_EQ(r.SetString(RegRoot::kLocalMachine, "Neu", "", "n"), reg::kOk);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Default(keys[i].first, keys[i].second), expected[i]);
}

TEST_F(RegistryTest, HostileFilesReadAsEmptyOrPartial) {
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
  const std::string cases[] = {
      "",
      "garbage\n\xff\xfe\x00\x01",
      "KQREGISTRY 1\nV 1 - orphan\nK 9 bad\nK 0 %ZZ\nK 0 ok\nV x - y\nV 1 - %4\nV 1 - good\n",
      "KQREGISTRY 1\nK 0 " + std::string(300, 'a') + "\nV 1 - long\n",
      "KQREGISTRY 1\nK 0 ok\nV 99999999999 - big\nV 4294967295 name data\n",
  };
  for (const auto& text : cases) {
    ASSERT_TRUE(WriteFileAtomic(path_, text));
    Registry r(path_);
    RegKeyInfo info;
    if (r.ReadKey(RegRoot::kClassesRoot, "ok", &info) == reg::kOk) {
      for (const auto& v : info.values) EXPECT_NE(v.data, "orphan");
    }
    ASSERT_EQ(r.SetString(RegRoot::kClassesRoot, "after", "", "x"), reg::kOk);
    EXPECT_EQ(Default(RegRoot::kClassesRoot, "after"), "x");
  }
  Registry r(path_);
  RegValue v;
  ASSERT_EQ(r.GetValue(RegRoot::kClassesRoot, "ok", "name", &v), reg::kOk);
  EXPECT_EQ(static_cast<uint32_t>(v.type), 4294967295u);
}

}  // namespace
}  // namespace kq
