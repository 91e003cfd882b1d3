// Loading the word list of the list searches.
#include "builder/anagram/anacon.h"

#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace kq {
namespace {

// Word files larger than this are not read (the list keeps at most 1999 short entries).
constexpr size_t kMaxListFileBytes = size_t{64} << 20;

}  // namespace

void anacon::Clear() {
  loaded_ = false;
  count_ = 0;
  text_used_ = 0;
}

void anacon::Load(const std::string& path, const Alphabet& alphabet, Prompter& prompter) {
  if (loaded_) return;
  std::string text;
  if (!ReadTextStream(path, &text, kMaxListFileBytes)) return;
  if (LooksLikeUtf8(text)) {
    std::string decoded;
    Utf8ToCp1252(text, &decoded);
    text.swap(decoded);
  }
  loaded_ = true;
  count_ = 0;
  text_used_ = 0;

  LineReader reader(text);
  std::string_view line;
  while (reader.Next(&line)) {
    // A line longer than the reader's buffer arrives as several pieces.
    while (true) {
      std::string_view piece = line.substr(0, kMaxLineChars);
      line.remove_prefix(piece.size());
      while (!piece.empty() && static_cast<uint8_t>(piece.back()) < 0x20) piece.remove_suffix(1);
      if (!piece.empty()) {
        size_t n = 0;
        while (n < piece.size() && piece[n] != ' ' && alphabet.Code(piece[n]) != 0) ++n;
        if (text_used_ + static_cast<int>(n) + 1 > kTextBytes) {
          prompter.Show("Zu viele Wörter in der Datei", "Nicht alle Wörter berücksichtigt");
          return;
        }
        LetterSet letters = 0;
        starts_[count_] = static_cast<uint16_t>(text_used_);
        for (size_t i = 0; i < n; ++i) {
          const uint8_t code = alphabet.Code(piece[i]);
          text_[text_used_++] = code;
          letters |= LetterSet{1} << LetterNumber(code);
        }
        text_[text_used_++] = 0;
        lengths_[count_] = static_cast<uint8_t>(n);
        letters_[count_] = letters;
        ++count_;
        if (count_ == kMaxEntries) {
          prompter.Show("Zu viele Wörter in der Datei", "Nicht alle Wörter berücksichtigt");
          return;
        }
      }
      if (line.empty()) break;
    }
  }
}

}  // namespace kq
