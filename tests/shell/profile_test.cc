// Tests of the INI profile: lookup rules, size limits, in-place updates and the bytes on disk.
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/text_file.h"

namespace kq {
namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (std::filesystem::temp_directory_path() /
             ("kq_ini_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini"))
                .string();
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::string Disk() {
    std::string s;
    ReadFileBytes(path_, &s);
    return s;
  }
  std::string path_;
};

TEST_F(ProfileTest, LookupIgnoresCaseAndBlanksAndCutsToTheLimit) {
  ASSERT_TRUE(WriteFileAtomic(path_,
                              "; comment\n[Andet]\nGemmested=falsch\n"
                              "[ opsat ]\r\n  GEMMESTED = C:\\Kw\\Ud  \r\nQuoted=\"  a b \"\r\n"
                              "\xC6"
                              "ble=\xE6"
                              "ble\r\nNoEquals\r\n[Opsat]\r\nGemmested=second\r\n"));
  Profile p(path_, "Opsat");
  EXPECT_EQ(p.GetString("gemmested", "d"), "C:\\Kw\\Ud");  // first section of the name wins
  EXPECT_EQ(p.GetString("Quoted", "d"), "  a b ");
  EXPECT_EQ(p.GetString("\xE6"
                        "BLE",
                        "d"),
            "\xE6"
            "ble");  // cp1252 letters fold too
  EXPECT_EQ(p.GetString("NoEquals", "dflt"), "dflt");
  EXPECT_EQ(p.GetString("Gemmested", "d", 4), "C:\\K");
  EXPECT_EQ(p.GetString("Missing", "123456", 3), "123");
  EXPECT_EQ(Profile(path_, "Fehlt").GetString("Gemmested", "x"), "x");
  EXPECT_EQ(Profile(path_ + ".none", "Opsat").GetString("Gemmested", "x"), "x");
}

TEST_F(ProfileTest, ByteOrderMarkIsNoPartOfTheFirstSectionAndStaysOnRewrite) {
  ASSERT_TRUE(WriteFileAtomic(path_, "\xEF\xBB\xBF[Skabelon]\r\nModel=m\xC3\xBC.ktd\r\n"));
  Profile p(path_, "Skabelon");
  EXPECT_EQ(p.GetString("Model", "d"), "m\xC3\xBC.ktd");
  ASSERT_TRUE(p.WriteString("Vej", "w.vej"));
  EXPECT_EQ(Disk(), "\xEF\xBB\xBF[Skabelon]\r\nModel=m\xC3\xBC.ktd\r\nVej=w.vej\r\n");
}

TEST_F(ProfileTest, GetIntReadsLeadingDigits) {
  ASSERT_TRUE(WriteFileAtomic(path_, "[S]\na=12\nb=-3\nc=abc\nd=7x\ne=\nf= +4\n"));
  Profile p(path_, "s");
  const std::pair<const char*, int> cases[] = {{"a", 12}, {"b", -3}, {"c", 0},       {"d", 7},
                                               {"e", 0},  {"f", 4},  {"missing", 99}};
  for (const auto& [key, want] : cases) EXPECT_EQ(p.GetInt(key, 99), want) << key;
}

TEST_F(ProfileTest, WritesUpdateInPlaceAndAppendWithCrLf) {
  ASSERT_TRUE(WriteFileAtomic(path_, "[Opsat]\nGemmested=alt\nZ=1\n\n[Recent]\nFile1=a.skb\n"));
  Profile opsat(path_, "OPSAT");
  ASSERT_TRUE(opsat.WriteString("gemmested", "neu \xE6"));
  ASSERT_TRUE(opsat.WriteInt("Zahl", 5));
  ASSERT_TRUE(Profile(path_, "Skabelon").WriteString("Model", "m.ktd"));
  EXPECT_EQ(Disk(),
            "[Opsat]\r\nGemmested=neu \xE6\r\nZ=1\r\nZahl=5\r\n\r\n[Recent]\r\nFile1=a.skb\r\n"
            "[Skabelon]\r\nModel=m.ktd\r\n");
  ASSERT_TRUE(opsat.DeleteKey("z"));
  EXPECT_FALSE(opsat.HasKey("Z"));
  EXPECT_EQ(opsat.GetInt("Zahl", 0), 5);
}

TEST_F(ProfileTest, NewFileAndUnwritableFolder) {
  ASSERT_TRUE(Profile(path_, "Skabelon").WriteString("Sprog", "2"));
  EXPECT_EQ(Disk(), "[Skabelon]\r\nSprog=2\r\n");
  EXPECT_FALSE(Profile("/nonexistent-dir/x.ini", "S").WriteString("k", "v"));
}

TEST_F(ProfileTest, AnyBytesReadWithoutFailing) {
  std::string junk;
  for (int i = 0; i < 256; ++i) junk.push_back(static_cast<char>(i));
  ASSERT_TRUE(WriteFileAtomic(path_, junk + "\n[S\nk=v\n=\n[\n]x=y"));
  Profile p(path_, "S");
  EXPECT_EQ(p.GetString("k", "d"), "v");  // "[S" without its bracket still names S
  ASSERT_TRUE(p.WriteString("k", "w"));
  EXPECT_EQ(p.GetString("k", "d"), "w");
}

}  // namespace
}  // namespace kq
