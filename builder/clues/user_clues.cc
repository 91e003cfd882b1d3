// Reading and appending to the person's clue file.
#include "builder/clues/user_clues.h"

#include <algorithm>

#include "builder/clues/clue_text.h"
#include "platform/file_info.h"
#include "platform/safe_write.h"
#include "platform/text_file.h"

namespace kq::clues {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ValidUtf8(std::string_view s) {
  std::u32string ignored;
  return DecodeUtf8(s, &ignored);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool UserClues::Load(std::string* error) {
  clues_.clear();
  warnings_.clear();
  if (path_.empty() || !PathExists(path_)) return true;
  std::string bytes;
  if (!ReadFileBytes(path_, &bytes)) {
    if (error) {
      *error = ReadObstacle(path_);
      if (error->empty()) *error = "The clue file " + path_ + " cannot be read.";
    }
    return false;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);  // a byte-order mark
  std::size_t line_number = 0;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    const std::string_view line = Trim(rest.substr(0, nl));
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    ++line_number;
    if (line.empty() || line.front() == '#') continue;
    auto warn = [&](const char* reason) {
      warnings_.push_back(path_ + ":" + std::to_string(line_number) + ": " + reason);
    };
    if (!ValidUtf8(line)) {
      warn("not UTF-8 text");
      continue;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      warn("no tab between word and clue");
      continue;
    }
    const std::string_view clue = Trim(line.substr(tab + 1));
    const std::string word = CrosswordSpelling(language_, Trim(line.substr(0, tab)));
    if (word.empty()) {
      warn("the word is empty or holds characters that are no letters");
      continue;
    }
    if (clue.empty() || clue.find('\t') != std::string_view::npos) {
      warn("the clue is empty or holds a tab");
      continue;
    }
    std::vector<std::string>& list = clues_[word];
    if (std::find(list.begin(), list.end(), clue) == list.end()) list.emplace_back(clue);
  }
  return true;
}

const std::vector<std::string>& UserClues::Find(std::string_view word) const {
  static const std::vector<std::string> kNone;
  const auto it = clues_.find(word);
  return it == clues_.end() ? kNone : it->second;
}

bool UserClues::Add(std::string_view word, std::string_view text, FileSystem& fs,
                    std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  if (path_.empty()) return fail("No clue file is set, so the clue cannot be kept.");
  const std::string key = CrosswordSpelling(language_, word);
  const std::string_view clue = Trim(text);
  if (key.empty()) {
    return fail("The word \"" + std::string(word) + "\" holds characters that are no letters.");
  }
  if (clue.empty() || !ValidUtf8(clue) || clue.find_first_of("\t\r\n") != std::string_view::npos) {
    return fail("The clue for " + key + " is empty, no UTF-8 text, or holds a tab or line break.");
  }
  std::vector<std::string>& list = clues_[key];
  if (std::find(list.begin(), list.end(), clue) != list.end()) return true;

  std::string bytes;
  if (PathExists(path_) && !ReadFileBytes(path_, &bytes)) {
    std::string reason = ReadObstacle(path_);
    return fail(reason.empty() ? "The clue file " + path_ + " cannot be read." : reason);
  }
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  bytes += key;
  bytes += '\t';
  bytes += clue;
  bytes += '\n';
  const std::string folder = FolderOf(path_);
  if (!folder.empty() && !PathExists(folder) && !MakeFolders(folder)) {
    return fail("The folder " + folder + " of the clue file cannot be made.");
  }
  std::string reason;
  if (!WriteFileSafely(fs, path_, bytes, &reason)) return fail(reason);
  list.emplace_back(clue);
  return true;
}

}  // namespace kq::clues
