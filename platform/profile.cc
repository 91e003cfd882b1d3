// INI profile reading and in-place updating.
#include "platform/profile.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace kq {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return Cp1252EqualIgnoringCase(a, b);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The file's lines without their line ends. A UTF-8 byte-order mark at the start (editors
// write one) is not part of the first line; *bom says whether there was one.
std::vector<std::string> ReadLines(const std::string& path, bool* too_large, bool* bom = nullptr) {
  std::vector<std::string> lines;
  std::string raw;
  *too_large = false;
  if (bom) *bom = false;
  if (!ReadFileBytes(path, &raw, Profile::kMaxFileBytes)) {
    // A file that exists but is too large must not be overwritten by a shorter one.
    struct stat st;
    *too_large = ::stat(path.c_str(), &st) == 0 &&
                 static_cast<unsigned long long>(st.st_size) > Profile::kMaxFileBytes;
    return lines;
  }
  if (raw.starts_with(kUtf8Bom)) {
    raw.erase(0, kUtf8Bom.size());
    if (bom) *bom = true;
  }
  LineReader reader(raw);
  std::string_view line;
  while (reader.Next(&line)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

// The section name of a "[name]" line, if it is one.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  if (close == std::string_view::npos) close = line.size();
  return Trim(line.substr(1, close - 1));
}

// Splits "key = value"; false for lines without '='.
bool KeyLine(std::string_view line, std::string_view* key, std::string_view* value) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  *key = Trim(line.substr(0, eq));
  *value = Trim(line.substr(eq + 1));
  return true;
}

// Line range [begin, end) of the first section named name (begin is its header line), or
// begin == lines.size() when missing.
void FindSection(const std::vector<std::string>& lines, std::string_view name, size_t* begin,
                 size_t* end) {
  *begin = *end = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    auto s = SectionOf(lines[i]);
    if (!s) continue;
    if (*begin < lines.size()) {
      *end = i;
      return;
    }
    if (SameName(*s, name)) *begin = i;
  }
}

std::optional<std::string> Lookup(const std::string& path, std::string_view section,
                                  std::string_view key) {
  bool too_large;
  auto lines = ReadLines(path, &too_large);
  size_t begin, end;
  FindSection(lines, section, &begin, &end);
  for (size_t i = begin + 1; i < end; ++i) {
    std::string_view k, v;
    if (!KeyLine(lines[i], &k, &v) || !SameName(k, Trim(key))) continue;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
      v = v.substr(1, v.size() - 2);
    }
    return std::string(v);
  }
  return std::nullopt;
}

// Writes the lines back, after the byte-order mark when the file had one.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines, bool bom) {
  std::string out(bom ? kUtf8Bom : "");
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return WriteFileAtomic(path, out);
}

}  // namespace

std::string Profile::GetString(std::string_view key, std::string_view default_value,
                               size_t max_len) const {
  auto v = Lookup(path_, section_, key);
  std::string out = v ? *v : std::string(default_value);
  if (out.size() > max_len) out.resize(max_len);
  return out;
}

int Profile::GetInt(std::string_view key, int default_value) const {
  auto v = Lookup(path_, section_, key);
  if (!v) return default_value;
  size_t i = 0;
  bool negative = false;
  if (i < v->size() && ((*v)[i] == '-' || (*v)[i] == '+')) negative = (*v)[i++] == '-';
  long long n = 0;
  for (; i < v->size() && (*v)[i] >= '0' && (*v)[i] <= '9'; ++i) {
    n = n * 10 + ((*v)[i] - '0');
    if (n > 0xFFFFFFFFLL) n = 0xFFFFFFFFLL;  // saturate; wraps like the system's 32 bits below
  }
  auto u = static_cast<uint32_t>(n);
  if (negative) u = 0u - u;
  return static_cast<int>(u);
}

bool Profile::HasKey(std::string_view key) const {
  return Lookup(path_, section_, key).has_value();
}

bool Profile::WriteString(std::string_view key, std::string_view value) {
  bool too_large, bom;
  auto lines = ReadLines(path_, &too_large, &bom);
  if (too_large) return false;
  std::string_view tkey = Trim(key);
  std::string entry = std::string(tkey) + "=" + std::string(value);
  size_t begin, end;
  FindSection(lines, section_, &begin, &end);
  if (begin == lines.size()) {
    lines.push_back("[" + section_ + "]");
    lines.push_back(entry);
    return WriteLines(path_, lines, bom);
  }
  size_t last = begin;  // last non-blank line of the section
  for (size_t i = begin + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyLine(lines[i], &k, &v) && SameName(k, tkey)) {
      lines[i] = std::string(k) + "=" + std::string(value);  // keeps the stored spelling
      return WriteLines(path_, lines, bom);
    }
    if (!Trim(lines[i]).empty()) last = i;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last + 1), entry);
  return WriteLines(path_, lines, bom);
}

bool Profile::DeleteKey(std::string_view key) {
  bool too_large, bom;
  auto lines = ReadLines(path_, &too_large, &bom);
  if (too_large) return false;
  size_t begin, end;
  FindSection(lines, section_, &begin, &end);
  bool changed = false;
  for (size_t i = end; i-- > begin + 1 && begin < lines.size();) {
    std::string_view k, v;
    if (KeyLine(lines[i], &k, &v) && SameName(k, Trim(key))) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    }
  }
  return !changed || WriteLines(path_, lines, bom);
}

}  // namespace kq
