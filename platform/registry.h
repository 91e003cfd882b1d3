// The registry stand-in: a hierarchical key store with typed values, kept in one file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The three roots the programs use.
enum class RegRoot { kClassesRoot, kLocalMachine, kCurrentUser };

// Value types, numbered as the system numbers them (a "defualt-type %d" message shows them).
enum class RegType : uint32_t {
  kNone = 0,
  kString = 1,
  kExpandString = 2,
  kBinary = 3,
  kDword = 4,
  kMultiString = 7,
};

// Result codes, numbered as the system's error codes.
namespace reg {
constexpr int kOk = 0;
constexpr int kNotFound = 2;       // key or value missing
constexpr int kAccessDenied = 5;   // key still has subkeys, or a root was named
constexpr int kWriteFault = 29;    // the store file could not be written
constexpr int kInvalid = 87;       // malformed key path or oversized name/data
constexpr int kNoMoreItems = 259;  // index past the last value
}  // namespace reg

// One value. name is empty for the key's default (unnamed) value. data holds the bytes as
// stored: the text for the string kinds (no terminating NUL), 4 little-endian bytes for a
// dword.
struct RegValue {
  std::string name;
  RegType type = RegType::kNone;
  std::string data;

  uint32_t AsDword() const;  // 0 unless the type is kDword and data holds 4 bytes
};

// A snapshot of one key: its values in index order and the names of its subkeys.
struct RegKeyInfo {
  std::vector<RegValue> values;
  std::vector<std::string> subkeys;
  size_t largest_value_size = 0;  // bytes of the largest value's data
};

// The store. Every operation reads the file afresh; every change reads, modifies and writes
// it back through a temporary file and rename, under an advisory lock, so a change never
// loses keys that other processes wrote and a failed write leaves the old file intact.
// Key paths are separated by '\' (a '/' is taken as '\' too); key and value names compare
// without regard to ASCII case and keep the case in which they were first created.
// A missing, truncated or malformed file never fails a read: unreadable lines are skipped.
class Registry {
 public:
  // Limits, as the system has them: a key name part 255 characters, a value name 16383,
  // value data 1 MB; a file above 64 MB is read as empty.
  static constexpr size_t kMaxKeyName = 255;
  static constexpr size_t kMaxValueName = 16383;
  static constexpr size_t kMaxValueData = 1 << 20;
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;

  explicit Registry(std::string path) : path_(std::move(path)) {}

  // The store of this user: $KQ_REGISTRY, else $XDG_CONFIG_HOME/kq/registry, else
  // $HOME/.config/kq/registry (the folder is created on the first write).
  static std::string DefaultPath();

  const std::string& path() const { return path_; }

  // Reads key into *info. kNotFound when the key does not exist.
  int ReadKey(RegRoot root, std::string_view key, RegKeyInfo* info) const;
  // The value at index (in creation order). kNotFound for a missing key, kNoMoreItems past
  // the end.
  int EnumValue(RegRoot root, std::string_view key, size_t index, RegValue* out) const;
  // The named value ("" for the default value).
  int GetValue(RegRoot root, std::string_view key, std::string_view name, RegValue* out) const;
  // Whether the key exists.
  bool KeyExists(RegRoot root, std::string_view key) const;

  // Creates key and its missing parents.
  int CreateKey(RegRoot root, std::string_view key);
  // Sets a value, creating the key when missing; an existing value keeps its index.
  int SetValue(RegRoot root, std::string_view key, std::string_view name, RegType type,
               std::string_view data);
  int SetString(RegRoot root, std::string_view key, std::string_view name, std::string_view text) {
    return SetValue(root, key, name, RegType::kString, text);
  }
  int SetDword(RegRoot root, std::string_view key, std::string_view name, uint32_t v);
  int DeleteValue(RegRoot root, std::string_view key, std::string_view name);
  // Deletes a key that has no subkeys (kAccessDenied when it has some).
  int DeleteKey(RegRoot root, std::string_view key);
  // Deletes a key with everything below it.
  int DeleteTree(RegRoot root, std::string_view key);

 private:
  std::string path_;
};

// Root names as written in the store file and in messages: "HKEY_CLASSES_ROOT", ...
const char* RegRootName(RegRoot root);

}  // namespace kq
