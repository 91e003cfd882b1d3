// Scratch files and folders for the fuzz harnesses: one per fuzzing process, removed at exit.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace kq::fuzz {

// A private folder under /tmp.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* name) {
    std::string pattern = std::string("/tmp/kq_") + name + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Writes bytes to path; a harness that cannot write its own scratch file stops.
inline void WriteOrDie(const std::string& path, std::string_view bytes) {
  if (!WriteFileAtomic(path, bytes)) std::abort();
}

}  // namespace kq::fuzz
