// anacon: the word list of the list searches (verbs.txt or a word list the user picks).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "platform/prompter.h"

namespace kq {

class anacon {
 public:
  static constexpr int kMaxEntries = 1999;  // reading stops after this many entries
  static constexpr int kEntrySlots = 2000;  // room in the entry tables
  static constexpr int kTextBytes = 20000;  // entry words with their terminators
  static constexpr int kMaxLineChars = 99;  // a longer line is read as several pieces

  struct Entry {
    const uint8_t* word;  // letter codes, zero-terminated
    int length;
    LetterSet letters;
  };

  anacon() = default;
  anacon(const anacon&) = delete;
  anacon& operator=(const anacon&) = delete;

  // Fills the list from a word file (cp1252, or UTF-8 which is decoded first) unless it is
  // loaded already. Every non-empty line (trailing bytes below 0x20 removed) becomes an entry
  // whose word is the line up to its first space or first character that is no letter of the
  // alphabet, in codes. A file that cannot be read leaves the list empty and not loaded, with
  // no message. After the 1999th entry, or when the next word would not fit the text buffer,
  // shows "Zu viele Wörter in der Datei" (caption "Nicht alle Wörter berücksichtigt") and
  // stops reading; the entries read so far stay.
  void Load(const std::string& path, const Alphabet& alphabet, Prompter& prompter);
  // Empties the list and marks it not loaded.
  void Clear();

  bool loaded() const { return loaded_; }
  int size() const { return count_; }
  Entry entry(int i) const { return {text_ + starts_[i], lengths_[i], letters_[i]}; }

 private:
  bool loaded_ = false;
  uint8_t text_[kTextBytes] = {};
  uint16_t starts_[kEntrySlots] = {};
  uint8_t lengths_[kEntrySlots] = {};
  LetterSet letters_[kEntrySlots] = {};
  int32_t count_ = 0;
  int32_t text_used_ = 0;
};

}  // namespace kq
