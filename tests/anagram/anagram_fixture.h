// A small dictionary, a private result folder and independent checks of result lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "builder/anagram/anagram_finder.h"
#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "platform/prompter.h"

namespace kq::testing {

// The no-result texts as the result file holds them (cp1252).
inline constexpr const char* kNoResult =
    "Kann zu dem oder den gew\xE4hlten W\xF6rtern keine Anagramme finden";
inline constexpr const char* kNoResultWith =
    "Kann keine W\xF6rter finden, die den Bedingungen entsprechen - Andere W\xF6rter "
    "w\xE4hlen oder die Bedingungen \xE4ndern (W\xF6rter, L\xE4nge, Anzahl)";

class AnagramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "kq_anagram_XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    finder_.set_result_path(Path("anagram.txt"));
    alphabet_.SetLanguage(lang::kGerman, prompter_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  void Language(int n) { alphabet_.SetLanguage(n, prompter_); }
  // Words in cp1252 display characters, inserted in the order given.
  void Words(std::initializer_list<std::string> words) {
    for (const auto& w : words) store_.InsertWord(w, alphabet_, prompter_);
  }
  void Settings(int min_len, int max_len, int answers, int words) {
    finder_.set_settings({min_len, max_len, answers, words});
  }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Result() const { return ReadBytes(Path("anagram.txt")); }

  // The result file's lines; every line must end in CR LF. A search without lines must have
  // written one of the no-result texts instead.
  std::vector<std::string> ResultLines() const {
    std::vector<std::string> lines;
    const std::string raw = Result();
    if (finder_.line_count() == 0) {
      EXPECT_TRUE(raw == kNoResult || raw == kNoResultWith) << raw;
      return lines;
    }
    size_t start = 0;
    for (size_t end; (end = raw.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(raw.substr(start, end - start));
    }
    EXPECT_EQ(start, raw.size()) << "text after the last line end: " << raw.substr(start);
    return lines;
  }

  // Upper case for ASCII and the cp1252 Latin-1 letters; the alphabet tables are not used.
  static std::string Letters(std::string text) {
    std::string out;
    for (char ch : text) {
      auto c = static_cast<unsigned char>(ch);
      if (c == ' ') continue;
      if (c >= 'a' && c <= 'z') c -= 0x20;
      if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
      out.push_back(static_cast<char>(c));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Every line uses exactly the text's letters, and no line repeats.
  static void ExpectAnagramsOf(const std::string& text, const std::vector<std::string>& lines) {
    for (const auto& line : lines) EXPECT_EQ(Letters(line), Letters(text)) << line;
    std::vector<std::string> sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  }

  std::string dir_;
  RecordingPrompter prompter_;
  Alphabet alphabet_;
  BogPoint store_{20000};
  AnagramFinder finder_{prompter_};
};

}  // namespace kq::testing
