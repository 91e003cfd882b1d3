// Text streams as the builder's file formats use them: CR LF on disk, LF in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kq {

// Files larger than this are refused by the readers below (treated as unreadable).
constexpr size_t kMaxTextFileBytes = size_t{1} << 30;

// What a text-mode read delivers from raw bytes: every CR LF pair becomes LF, and a 0x1A
// byte ends the text (the end-of-file mark of text streams).
std::string FromTextStream(std::string_view raw);

// What a text-mode write stores: every LF becomes CR LF.
std::string ToTextStream(std::string_view text);

// Reads a whole file as raw bytes. False when it cannot be opened or read, or is larger
// than max_bytes.
bool ReadFileBytes(const std::string& path, std::string* out, size_t max_bytes = kMaxTextFileBytes);

// Why ReadFileBytes(path) fails, as one English sentence naming the file (it does not exist,
// is a folder, may not be read, is too large); "" when it can be read.
std::string ReadObstacle(const std::string& path, size_t max_bytes = kMaxTextFileBytes);

// Reads a whole file through FromTextStream.
bool ReadTextStream(const std::string& path, std::string* out,
                    size_t max_bytes = kMaxTextFileBytes);

// Replaces the contents of the file at path by bytes through WriteFileSafely (safe_write.h)
// on the real file system: only regular files, links followed, owner and mode kept, a failed
// write leaves the old file as it was and no temporary file behind. False on any failure,
// with the reason (naming the file) in *reason when given.
bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                     std::string* reason = nullptr);

// WriteFileAtomic of ToTextStream(text).
bool WriteTextStreamAtomic(const std::string& path, std::string_view text,
                           std::string* reason = nullptr);

// The line of text that starts at *pos, without its LF; *pos moves past the LF (or to the end
// for a last line without one). False when *pos is at the end of the text.
bool NextLine(std::string_view text, size_t* pos, std::string_view* line);

// Splits text (LF line ends, as FromTextStream delivers it) into lines without their LF.
// A last line without LF counts; an empty text has no lines.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  // Answers the next line in *line; false at the end.
  bool Next(std::string_view* line);

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace kq
