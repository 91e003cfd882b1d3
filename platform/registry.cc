// The registry stand-in: an in-memory key tree parsed from and written to one text file.
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/text_file.h"

namespace kq {
namespace {

// File layout, one record a line, fields separated by one space:
//   KQREGISTRY 1
//   K <root 0..2> <key path>
//   V <type number> <value name> <data>
// V lines belong to the K line before them. Fields are percent-escaped (bytes up to 0x20,
// '%' and 0x7F); an empty field is written as "-", a field that is "-" itself as "%2D".
constexpr std::string_view kMagic = "KQREGISTRY 1";

struct Node {
  std::string name;
  std::vector<RegValue> values;
  std::vector<std::unique_ptr<Node>> children;
};

struct Tree {
  Node roots[3];
  Node& Root(RegRoot r) { return roots[static_cast<int>(r)]; }
};

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Splits a key path at '\' and '/'; empty parts (doubled or edge separators) are dropped.
// False when a part is longer than the system allows.
bool SplitKey(std::string_view key, std::vector<std::string_view>* parts) {
  parts->clear();
  size_t start = 0;
  for (size_t i = 0; i <= key.size(); ++i) {
    if (i == key.size() || key[i] == '\\' || key[i] == '/') {
      if (i > start) {
        if (i - start > Registry::kMaxKeyName) return false;
        parts->push_back(key.substr(start, i - start));
      }
      start = i + 1;
    }
  }
  return true;
}

Node* Child(Node& n, std::string_view name) {
  for (auto& c : n.children) {
    if (SameName(c->name, name)) return c.get();
  }
  return nullptr;
}

// The node of key; missing keys on the way are made when create is set, else answer null.
Node* Reach(Tree& t, RegRoot root, std::string_view key, bool create) {
  std::vector<std::string_view> parts;
  if (!SplitKey(key, &parts)) return nullptr;
  Node* n = &t.Root(root);
  for (auto p : parts) {
    Node* c = Child(*n, p);
    if (!c) {
      if (!create) return nullptr;
      n->children.push_back(std::make_unique<Node>());
      c = n->children.back().get();
      c->name = std::string(p);
    }
    n = c;
  }
  return n;
}

Node* Find(Tree& t, RegRoot root, std::string_view key) {
  return Reach(t, root, key, false);
}

Node* Create(Tree& t, RegRoot root, std::string_view key) {
  return Reach(t, root, key, true);
}

std::string Escape(std::string_view s) {
  if (s.empty()) return "-";
  if (s == "-") return "%2D";
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == '%' || c == 0x7F) {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescape(std::string_view s, std::string* out) {
  out->clear();
  if (s == "-") return true;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out->push_back(s[i]);
      continue;
    }
    if (i + 2 >= s.size()) return false;
    int hi = HexDigit(s[i + 1]);
    int lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out->push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// Splits a record line into exactly n space-separated fields.
bool Fields(std::string_view line, size_t n, std::vector<std::string_view>* f) {
  f->clear();
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ' ') {
      f->push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return f->size() == n;
}

bool ParseNumber(std::string_view s, uint32_t max, uint32_t* out) {
  if (s.empty() || s.size() > 10) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > max) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

void Load(const std::string& path, Tree* t) {
  std::string raw;
  if (!ReadFileBytes(path, &raw, Registry::kMaxFileBytes)) return;
  // Every record ends with a line feed; a torn last line (an interrupted or truncated file)
  // is dropped rather than read as a shortened value.
  raw.resize(raw.rfind('\n') == std::string::npos ? 0 : raw.rfind('\n') + 1);
  LineReader lines(raw);
  std::string_view line;
  if (!lines.Next(&line)) return;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line != kMagic) return;
  Node* current = nullptr;
  std::vector<std::string_view> f;
  std::string a, b;
  while (lines.Next(&line)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > 2 && line[0] == 'K' && line[1] == ' ' && Fields(line, 3, &f)) {
      uint32_t root;
      current = nullptr;
      if (!ParseNumber(f[1], 2, &root) || !Unescape(f[2], &a)) continue;
      current = Create(*t, static_cast<RegRoot>(root), a);
    } else if (line.size() > 2 && line[0] == 'V' && line[1] == ' ' && current &&
               Fields(line, 4, &f)) {
      uint32_t type;
      if (!ParseNumber(f[1], 0xFFFFFFFFu, &type) || !Unescape(f[2], &a) || !Unescape(f[3], &b))
        continue;
      if (a.size() > Registry::kMaxValueName || b.size() > Registry::kMaxValueData) continue;
      RegValue* existing = nullptr;
      for (auto& v : current->values) {
        if (SameName(v.name, a)) existing = &v;
      }
      if (!existing) {
        current->values.push_back({});
        existing = &current->values.back();
        existing->name = a;
      }
      existing->type = static_cast<RegType>(type);
      existing->data = b;
    }
    // Anything else (a torn last line, foreign text) is skipped.
  }
}

void Dump(const Node& n, int root, const std::string& path, std::string* out) {
  if (!path.empty()) {
    *out += "K " + std::to_string(root) + " " + Escape(path) + "\n";
    for (const auto& v : n.values) {
      *out += "V " + std::to_string(static_cast<uint32_t>(v.type)) + " " + Escape(v.name) + " " +
              Escape(v.data) + "\n";
    }
  }
  for (const auto& c : n.children) {
    Dump(*c, root, path.empty() ? c->name : path + "\\" + c->name, out);
  }
}

bool Save(const std::string& path, const Tree& t) {
  std::string out(kMagic);
  out += "\n";
  for (int r = 0; r < 3; ++r) Dump(t.roots[r], r, "", &out);
  return WriteFileAtomic(path, out);
}

void MakeParentFolders(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0777);
  }
}

// Holds an exclusive advisory lock on "<store>.lock" for one read-modify-write.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    MakeParentFolders(path);
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~WriteLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  int fd_ = -1;
};

// Runs change on the current tree and writes it back when change answers kOk.
template <class F>
int Modify(const std::string& path, F&& change) {
  WriteLock lock(path);
  Tree t;
  Load(path, &t);
  int rc = change(t);
  if (rc != reg::kOk) return rc;
  return Save(path, t) ? reg::kOk : reg::kWriteFault;
}

}  // namespace

uint32_t RegValue::AsDword() const {
  if (type != RegType::kDword || data.size() != 4) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[i]);
  return v;
}

const char* RegRootName(RegRoot root) {
  switch (root) {
    case RegRoot::kClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case RegRoot::kLocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case RegRoot::kCurrentUser:
      return "HKEY_CURRENT_USER";
  }
  return "";
}

std::string Registry::DefaultPath() {
  if (const char* p = std::getenv("KQ_REGISTRY"); p && *p) return p;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    return std::string(x) + "/kq/registry";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/kq/registry";
}

int Registry::ReadKey(RegRoot root, std::string_view key, RegKeyInfo* info) const {
  Tree t;
  Load(path_, &t);
  Node* n = Find(t, root, key);
  if (!n) return reg::kNotFound;
  info->values = n->values;
  info->subkeys.clear();
  info->largest_value_size = 0;
  for (const auto& c : n->children) info->subkeys.push_back(c->name);
  for (const auto& v : n->values) {
    if (v.data.size() > info->largest_value_size) info->largest_value_size = v.data.size();
  }
  return reg::kOk;
}

int Registry::EnumValue(RegRoot root, std::string_view key, size_t index, RegValue* out) const {
  RegKeyInfo info;
  int rc = ReadKey(root, key, &info);
  if (rc != reg::kOk) return rc;
  if (index >= info.values.size()) return reg::kNoMoreItems;
  *out = info.values[index];
  return reg::kOk;
}

int Registry::GetValue(RegRoot root, std::string_view key, std::string_view name,
                       RegValue* out) const {
  RegKeyInfo info;
  int rc = ReadKey(root, key, &info);
  if (rc != reg::kOk) return rc;
  for (const auto& v : info.values) {
    if (SameName(v.name, name)) {
      *out = v;
      return reg::kOk;
    }
  }
  return reg::kNotFound;
}

bool Registry::KeyExists(RegRoot root, std::string_view key) const {
  RegKeyInfo info;
  return ReadKey(root, key, &info) == reg::kOk;
}

int Registry::CreateKey(RegRoot root, std::string_view key) {
  return Modify(path_, [&](Tree& t) { return Create(t, root, key) ? reg::kOk : reg::kInvalid; });
}

int Registry::SetValue(RegRoot root, std::string_view key, std::string_view name, RegType type,
                       std::string_view data) {
  if (name.size() > kMaxValueName || data.size() > kMaxValueData) return reg::kInvalid;
  return Modify(path_, [&](Tree& t) {
    Node* n = Create(t, root, key);
    if (!n) return reg::kInvalid;
    for (auto& v : n->values) {
      if (SameName(v.name, name)) {
        v.type = type;
        v.data = std::string(data);
        return reg::kOk;
      }
    }
    n->values.push_back({std::string(name), type, std::string(data)});
    return reg::kOk;
  });
}

int Registry::SetDword(RegRoot root, std::string_view key, std::string_view name, uint32_t v) {
  char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return SetValue(root, key, name, RegType::kDword, std::string_view(b, 4));
}

int Registry::DeleteValue(RegRoot root, std::string_view key, std::string_view name) {
  return Modify(path_, [&](Tree& t) {
    Node* n = Find(t, root, key);
    if (!n) return reg::kNotFound;
    for (auto it = n->values.begin(); it != n->values.end(); ++it) {
      if (SameName(it->name, name)) {
        n->values.erase(it);
        return reg::kOk;
      }
    }
    return reg::kNotFound;
  });
}

namespace {

int RemoveKey(Tree& t, RegRoot root, std::string_view key, bool tree) {
  std::vector<std::string_view> parts;
  if (!SplitKey(key, &parts)) return reg::kInvalid;
  if (parts.empty()) return reg::kAccessDenied;  // a root itself is never deleted
  Node* parent = &t.Root(root);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    parent = Child(*parent, parts[i]);
    if (!parent) return reg::kNotFound;
  }
  for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
    if (SameName((*it)->name, parts.back())) {
      if (!tree && !(*it)->children.empty()) return reg::kAccessDenied;
      parent->children.erase(it);
      return reg::kOk;
    }
  }
  return reg::kNotFound;
}

}  // namespace

int Registry::DeleteKey(RegRoot root, std::string_view key) {
  return Modify(path_, [&](Tree& t) { return RemoveKey(t, root, key, false); });
}

int Registry::DeleteTree(RegRoot root, std::string_view key) {
  return Modify(path_, [&](Tree& t) { return RemoveKey(t, root, key, true); });
}

}  // namespace kq
