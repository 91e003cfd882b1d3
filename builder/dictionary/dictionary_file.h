// Dictionary files: the coded form (marker 0x3D, two bytes per character) and plain word lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace kq {

struct StoreCachePlace;

constexpr char kCodedMarker = 0x3D;
// Longest coded record the reader takes; a longer one is skipped whole.
constexpr int kMaxCodedRecord = 99;
// A plain list is read in pieces of at most this many bytes (a longer line makes several).
constexpr int kMaxPlainPiece = 98;

// Splits the contents of a dictionary file into its words, as the loader reads them. `text`
// is the file after text-stream reading (CR LF -> LF, 0x1A ends). Words come out in display
// characters (cp1252), in file order:
// - coded form: every complete record of at least 2 characters (a record cut off by the end
//   of the file, or longer than kMaxCodedRecord, is dropped);
// - plain form, when the first byte is a letter of the alphabet: every line piece of at least
//   2 characters after trailing control characters (1..31) are removed; a scored list's line
//   WORT;SCORE gives the word before the semicolon (rest() has the score). A list in UTF-8
//   reads as its cp1252 twin;
// - anything else: no words.
// The alphabet must outlive the reader; text is copied only when it is UTF-8.
class DictionaryWords {
 public:
  DictionaryWords(std::string_view text, const Alphabet& alphabet);
  bool coded() const { return coded_; }
  // The next word in *word (valid until the next call); false at the end.
  bool Next(std::string_view* word);
  // Plain form: what follows the last word on its line (";SCORE" on a scored list), without
  // the line end; "" otherwise.
  std::string_view rest() const { return rest_; }

 private:
  bool NextCoded(std::string_view* word);
  bool NextPlain(std::string_view* word);

  std::string converted_;  // the cp1252 twin of a UTF-8 list
  std::string_view text_;
  std::string_view rest_;
  size_t pos_ = 0;
  bool coded_ = false;
  bool plain_ = false;
  char record_[kMaxCodedRecord + 1];
};

// Reads a dictionary file and hands each of its words (display characters) to f. When the
// file cannot be read, shows "Fehler im Öffnen der Datei für das Einlesen des Wörterbuches"
// with the path as caption and answers false.
template <class F>
bool ReadDictionaryWords(const std::string& path, const Alphabet& alphabet, Prompter& prompter,
                         F&& f);

// What a load left out. A word is dropped when a character of it is no letter of the
// alphabet in force, when it has more than kMaxWordLength letters, when its coded record is
// longer than kMaxCodedRecord, or when its strip cannot grow. Lines too short to be words and
// words the store holds already are not counted.
struct LoadSummary {
  enum class Reason { kAlphabet, kTooLong, kRecordTooLong, kMemory };
  static constexpr int kReasons = 4;
  // How many dropped words of each reason are kept by name; the rest are only counted.
  static constexpr size_t kNamed = 3;
  struct Dropped {
    std::string word;  // display characters (cp1252), as the file has them
    char character;    // kAlphabet: the first character that is no letter
  };
  long long dropped[kReasons] = {0, 0, 0, 0};  // indexed by Reason
  std::vector<Dropped> first[kReasons];        // the first kNamed of each, in file order
  // The characters that were no letters of the alphabet, as sets of bytes, one per distinct
  // set that a dropped word had, with the number of words that had it (at most kSets sets;
  // further ones are merged into the last).
  struct Characters {
    uint64_t bytes[4];
    long long words;
  };
  static constexpr size_t kSets = 64;
  std::vector<Characters> bad_characters;

  long long total() const { return dropped[0] + dropped[1] + dropped[2] + dropped[3]; }
  void Drop(std::string_view word, Reason reason, char character = 0);
  // Drops a word with a character the alphabet lacks; `input` is the alphabet's input table.
  void DropForAlphabet(std::string_view word, size_t at, const uint8_t* input);
};

// Adds the words of a dictionary file to the store, in file order. False only when the file
// cannot be read (after the message).
//
// Messages: the alphabet message ("Sprache und Alphabet passen nicht zusammen." with the rest
// of the word as text) and the memory message of a strip that cannot grow come once per load,
// for the first such word; when any word was dropped, one closing message with the path as
// caption names the first few, counts them all and, for characters outside the alphabet,
// lists the language numbers whose alphabet has all of them (LoadSummaryText). *summary,
// when given, receives the same.
//
// The store ends up exactly as if every word had been passed to InsertWord in file order;
// the file is read once, converted with the alphabet's tables, and each strip is sized once
// for the words that come.
//
// With `cache`, a load into an untouched store first looks for the store cache of the file
// (store_cache.h) and, when one belongs to this load and passes its checks, takes the store
// from it instead of building it (nothing dropped, no message). Otherwise the file is loaded
// as usual and, when no word was dropped, the cache is written for the next load; a cache
// that cannot be written is no error.
//
// Threads: called on the thread that owns the store, which nothing else may use meanwhile.
// For a large file it fills about half of the strips on one thread of its own, joined before
// it returns; the prompter is only ever called on the calling thread.
bool LoadDictionary(BogPoint& store, const std::string& path, const Alphabet& alphabet,
                    Prompter& prompter, LoadSummary* summary = nullptr,
                    const StoreCachePlace* cache = nullptr);

// The closing message of a load that dropped words (UTF-8); empty when none was dropped.
// `language` is the language number in force.
std::string LoadSummaryText(const LoadSummary& summary, int language);

// Appends one coded record (the characters, then the terminator) to out. Filler bits come
// from random; they are chosen so that no stored byte is 0x1A, which would end a text stream.
void AppendCodedRecord(std::string_view chars, Random& random, std::string* out);

// The coded file of a store: marker, then for each length 2..25 the 32 chains at a random
// position in ascending letter number, each newest first, in display characters.
std::string EncodeDictionary(const BogPoint& store, const Alphabet& alphabet, Random& random);

// Writes EncodeDictionary through a temporary file and a rename, so a failed save leaves any
// earlier file intact. On failure shows "Fehler im Öffnen der Datei für das Speichern des
// Wörterbuches" with the path as caption and answers false.
bool SaveDictionary(const BogPoint& store, const std::string& path, const Alphabet& alphabet,
                    Random& random, Prompter& prompter);

// The per-length statistics text (UTF-8).
std::string DictionaryStatistics(const BogPoint& store);

// Messages of the file operations (UTF-8).
inline constexpr char kReadErrorText[] =
    "Fehler im Öffnen der Datei für das Einlesen des Wörterbuches";
inline constexpr char kSaveErrorText[] =
    "Fehler im Öffnen der Datei für das Speichern des Wörterbuches";

bool ReadDictionaryText(const std::string& path, std::string* text);

template <class F>
bool ReadDictionaryWords(const std::string& path, const Alphabet& alphabet, Prompter& prompter,
                         F&& f) {
  std::string text;
  if (!ReadDictionaryText(path, &text)) {
    prompter.Show(kReadErrorText, path);
    return false;
  }
  DictionaryWords words(text, alphabet);
  std::string_view word;
  while (words.Next(&word)) f(word);
  return true;
}

}  // namespace kq
