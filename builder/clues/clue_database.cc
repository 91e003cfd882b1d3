// Reading the clue database: header checks and binary search over sorted lines.
#include "builder/clues/clue_database.h"

#include <algorithm>
#include <charconv>

#include "platform/cache_file.h"

namespace kq::clues {
namespace {

std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(separator, start);
    parts.push_back(line.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

bool ParseCount(std::string_view text, std::size_t* value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string_view KeyOf(std::string_view line) {
  return line.substr(0, line.find('\t'));
}

// The base form of word that a field ">nREST" names (field without the '>'): the first n letters
// (code points) of word, then REST. False when the field is damaged.
bool BaseForm(std::string_view word, std::string_view field, std::string* base) {
  std::size_t digits = 0;
  while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9') ++digits;
  std::size_t letters = 0;
  if (!ParseCount(field.substr(0, digits), &letters)) return false;
  std::size_t bytes = 0;
  for (; letters > 0 && bytes < word.size(); --letters) {
    ++bytes;
    while (bytes < word.size() && (static_cast<unsigned char>(word[bytes]) & 0xC0) == 0x80) ++bytes;
  }
  if (letters > 0) return false;
  *base = std::string(word.substr(0, bytes)) + std::string(field.substr(digits));
  return !base->empty() && *base != word;
}

}  // namespace

ClueDatabase::~ClueDatabase() = default;

std::unique_ptr<ClueDatabase> ClueDatabase::Open(const std::string& path, int language,
                                                 std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = "The clue database " + path + " " + reason + ".";
    return nullptr;
  };
  std::string reason;
  std::unique_ptr<MappedFile> file = MappedFile::Open(path, &reason);
  if (!file) {
    if (error) *error = reason;
    return nullptr;
  }
  const std::string_view all(reinterpret_cast<const char*>(file->data()), file->size());
  const std::size_t header_end = all.find('\n');
  if (header_end == std::string_view::npos) return fail("is damaged: it has no header line");
  const std::vector<std::string_view> header = Split(all.substr(0, header_end), '\t');
  std::size_t version = 0, file_language = 0, lines = 0, bytes = 0;
  if (header.size() != 5 || header[0] != "KQCLUES" || !ParseCount(header[1], &version) ||
      !ParseCount(header[2], &file_language) || !ParseCount(header[3], &lines) ||
      !ParseCount(header[4], &bytes)) {
    return fail("is no clue database (its first line is not a clue database header)");
  }
  if (version != 1) return fail("has version " + std::to_string(version) + ", not 1");
  if (static_cast<int>(file_language) != language) {
    return fail("is for language " + std::to_string(file_language) + ", not " +
                std::to_string(language));
  }
  const std::size_t solution_end = all.find('\n', header_end + 1);
  if (solution_end == std::string_view::npos) return fail("is damaged: it ends in its header");
  auto db = std::unique_ptr<ClueDatabase>(new ClueDatabase());
  db->solution_line_ = all.substr(header_end + 1, solution_end - header_end - 1);
  db->body_ = all.substr(solution_end + 1);
  if (db->body_.size() != bytes) {
    return fail("is damaged: its word lines have " + std::to_string(db->body_.size()) +
                " bytes, its header says " + std::to_string(bytes));
  }
  if (!db->body_.empty() && db->body_.back() != '\n') {
    return fail("is damaged: its last line is cut off");
  }
  db->file_ = std::move(file);
  return db;
}

DatabaseEntry ClueDatabase::Find(std::string_view word) const {
  DatabaseEntry entry;
  if (word.empty()) return entry;
  // lo and hi are always line starts (or the end); the line holding mid lies between them.
  std::size_t lo = 0, hi = body_.size();
  std::string_view line;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::size_t prev = body_.substr(lo, mid - lo).rfind('\n');
    const std::size_t start = prev == std::string_view::npos ? lo : lo + prev + 1;
    const std::size_t end = body_.find('\n', mid);  // the body ends with '\n'
    const std::string_view candidate = body_.substr(start, end - start);
    const std::string_view key = KeyOf(candidate);
    if (key == word) {
      line = candidate;
      break;
    }
    if (key < word) {
      lo = end + 1;
    } else {
      hi = start;
    }
  }
  if (line.empty()) return entry;
  entry.found = true;
  const std::vector<std::string_view> fields = Split(line, '\t');
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    if (field.size() < 2) continue;
    if (field[0] == '>') {
      std::string base;
      if (BaseForm(word, field.substr(1), &base)) entry.bases.push_back(std::move(base));
    } else if (field[0] >= '0' && field[0] <= '5') {
      entry.clues.push_back({field[0] - '0', field.substr(1)});
    }
  }
  return entry;
}

std::vector<std::string> ClueDatabase::solution_words() const {
  std::vector<std::string> words;
  if (solution_line_.empty()) return words;
  for (std::string_view w : Split(solution_line_, '\t')) {
    if (!w.empty()) words.emplace_back(w);
  }
  return words;
}

}  // namespace kq::clues
