// INI profiles with the Windows profile semantics: the settings file and template files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kq {

// One section of one INI file. Section and key names compare without regard to case (ASCII
// and the cp1252 accented letters); keys and values are trimmed of surrounding blanks, and a
// value enclosed in a pair of matching quotes loses them. Text is cp1252 bytes; the file is
// read with CR LF or LF line ends and written with CR LF. Every read opens the file afresh;
// every write rewrites it through a temporary file and rename, so a failed write leaves the
// old file intact. A missing or unreadable file reads as empty; any byte sequence is read
// without failing.
class Profile {
 public:
  // Files larger than this read as empty and are never rewritten.
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  Profile(std::string path, std::string section)
      : path_(std::move(path)), section_(std::move(section)) {}

  const std::string& path() const { return path_; }
  const std::string& section() const { return section_; }

  // The key's value, or default_value when the section or key is missing; in both cases cut
  // to at most max_len bytes (the caller's buffer minus its terminating NUL).
  std::string GetString(std::string_view key, std::string_view default_value,
                        size_t max_len = 259) const;
  // The key's value read as a decimal integer (optional sign, digits up to the first other
  // character; no digits gives 0), or default_value when the key is missing.
  int GetInt(std::string_view key, int default_value) const;
  bool HasKey(std::string_view key) const;

  // Sets key = value: the first line of the key is replaced in place, a new key is added
  // after the last line of its section, a missing section is appended at the end of the
  // file. False when the file cannot be written (or is too large to rewrite safely).
  bool WriteString(std::string_view key, std::string_view value);
  bool WriteInt(std::string_view key, int value) { return WriteString(key, std::to_string(value)); }
  // Removes every line of key from the section. True when nothing is left to remove.
  bool DeleteKey(std::string_view key);

 private:
  std::string path_;
  std::string section_;
};

}  // namespace kq
