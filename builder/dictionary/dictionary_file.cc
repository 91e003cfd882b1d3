// Reading and writing dictionary files, and the statistics text of a store.
#include "builder/dictionary/dictionary_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "builder/dictionary/store_cache.h"
#include "platform/cache_file.h"
#include "platform/cp1252.h"
#include "platform/file_info.h"
#include "platform/text_file.h"

namespace kq {

namespace {

// Bit i of a character is stored at bit kCharBitToWordBit[i] of its 16-bit word; the even bits
// of the word are filler.
constexpr int kCharBitToWordBit[8] = {1, 3, 13, 7, 9, 11, 5, 15};

constexpr uint16_t kFillerMask = 0x5555;

// The character bits that one stored byte carries (low byte: c0 c1 c6 c3 at its odd bits,
// high byte: c4 c5 c2 c7), as two tables so that decoding is two look-ups.
struct DecodeTables {
  uint8_t low[256];
  uint8_t high[256];
};

constexpr DecodeTables MakeDecodeTables() {
  DecodeTables t{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned low = 0;
    unsigned high = 0;
    for (int i = 0; i < 8; ++i) {
      const int bit = kCharBitToWordBit[i];
      if (bit < 8) {
        low |= ((b >> bit) & 1u) << i;
      } else {
        high |= ((b >> (bit - 8)) & 1u) << i;
      }
    }
    t.low[b] = static_cast<uint8_t>(low);
    t.high[b] = static_cast<uint8_t>(high);
  }
  return t;
}

constexpr DecodeTables kDecode = MakeDecodeTables();

uint8_t DecodeChar(uint8_t low, uint8_t high) {
  return static_cast<uint8_t>(kDecode.low[low] | kDecode.high[high]);
}

uint16_t EncodeChar(uint8_t c, uint16_t filler) {
  unsigned w = filler & kFillerMask;
  for (int i = 0; i < 8; ++i) w |= ((c >> i) & 1u) << kCharBitToWordBit[i];
  // A byte 0x1A would end the text stream when the file is read back: flip bit 0 of that byte,
  // which is filler.
  if ((w & 0xFF) == 0x1A) w ^= 0x0001;
  if ((w >> 8) == 0x1A) w ^= 0x0100;
  return static_cast<uint16_t>(w);
}

// Eight filler bits from one draw, spread over the even bits of a word.
uint16_t FillerFrom(int r) {
  unsigned w = 0;
  for (int i = 0; i < 8; ++i) w |= ((static_cast<unsigned>(r) >> i) & 1u) << (2 * i);
  return static_cast<uint16_t>(w);
}

std::string_view StripUtf8Bom(std::string_view s) {
  if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  return s;
}

}  // namespace

namespace {

// The next line piece of a plain list from *pos: at most kMaxPlainPiece bytes, ending after a
// line feed if one comes first; the piece ends at its first NUL (when `nul` says the text may
// hold one) and at its first semicolon (a scored list's score follows it) and loses its
// trailing characters 1..31. Answers the piece's length from `start`.
size_t NextLinePiece(std::string_view text, size_t* pos, bool nul, size_t* start) {
  const char* d = text.data();
  *start = *pos;
  const size_t room = std::min(text.size() - *start, static_cast<size_t>(kMaxPlainPiece));
  const void* lf = std::memchr(d + *start, '\n', room);
  *pos = lf == nullptr ? *start + room : static_cast<size_t>(static_cast<const char*>(lf) - d) + 1;
  size_t len = *pos - *start;
  if (const void* at = nul ? std::memchr(d + *start, '\0', len) : nullptr) {
    len = static_cast<size_t>(static_cast<const char*>(at) - (d + *start));
  }
  // A scored list's line reads WORT;SCORE: the word ends before the semicolon (no alphabet has
  // it as a letter, so no word loses a letter); the score is read by word_scores.h.
  if (const void* at = std::memchr(d + *start, ';', len)) {
    len = static_cast<size_t>(static_cast<const char*>(at) - (d + *start));
  }
  while (len > 0) {
    const auto c = static_cast<uint8_t>(d[*start + len - 1]);
    if (c < 1 || c > 31) break;
    --len;
  }
  return len;
}

// The next record of a coded file from *pos (past the marker): its characters, at most
// kMaxCodedRecord of them, go to record. Answers kEnded for a record ended by its terminator,
// kTooLong for one that had more characters (the rest skipped), kCut when the text ends first.
enum class Record { kEnded, kTooLong, kCut };
Record NextCodedRecord(std::string_view text, size_t* pos, char* record, int* len) {
  const auto* d = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  *len = 0;
  bool too_long = false;
  while (*pos + 1 < n) {
    const uint8_t c = DecodeChar(d[*pos], d[*pos + 1]);
    *pos += 2;
    if (c == 0) return too_long ? Record::kTooLong : Record::kEnded;
    if (*len < kMaxCodedRecord) {
      record[(*len)++] = static_cast<char>(c);
    } else {
      too_long = true;
    }
  }
  return Record::kCut;
}

}  // namespace

bool ReadDictionaryText(const std::string& path, std::string* text) {
  return ReadTextStream(path, text);
}

DictionaryWords::DictionaryWords(std::string_view text, const Alphabet& alphabet) {
  if (!text.empty() && text[0] == kCodedMarker) {
    coded_ = true;
    text_ = text;
    pos_ = 1;
    return;
  }
  // A UTF-8 list reads as the cp1252 list it stands for; a BOM is no part of the first word.
  std::string_view body = StripUtf8Bom(text);
  if (LooksLikeUtf8(body)) {
    Utf8ToCp1252(body, &converted_);
    text_ = converted_;
  } else {
    text_ = body.size() == text.size() ? text : body;
  }
  plain_ = !text_.empty() && alphabet.IsLetter(text_[0]);
}

bool DictionaryWords::Next(std::string_view* word) {
  if (coded_) return NextCoded(word);
  if (plain_) return NextPlain(word);
  return false;
}

bool DictionaryWords::NextCoded(std::string_view* word) {
  while (pos_ + 1 < text_.size()) {
    int len = 0;
    const Record r = NextCodedRecord(text_, &pos_, record_, &len);
    if (r == Record::kCut) break;  // cut off by the end of the file: dropped
    if (r == Record::kTooLong || len < kMinWordLength) continue;
    *word = std::string_view(record_, static_cast<size_t>(len));
    return true;
  }
  pos_ = text_.size();
  return false;
}

bool DictionaryWords::NextPlain(std::string_view* word) {
  while (pos_ < text_.size()) {
    size_t start;
    const size_t len = NextLinePiece(text_, &pos_, true, &start);
    if (len >= static_cast<size_t>(kMinWordLength)) {
      *word = text_.substr(start, len);
      rest_ = text_.substr(start + len, pos_ - (start + len));
      while (!rest_.empty() && static_cast<uint8_t>(rest_.back()) >= 1 &&
             static_cast<uint8_t>(rest_.back()) <= 31) {
        rest_.remove_suffix(1);
      }
      return true;
    }
  }
  return false;
}

namespace {

constexpr char kMismatchCaption[] = "Sprache und Alphabet passen nicht zusammen.";

// Text-stream reading in place: every CR LF pair becomes LF, and a 0x1A byte ends the text.
// memchr finds each CR and the end mark, and the bytes between move as blocks.
void FromTextStreamInPlace(std::string* text) {
  char* d = text->data();
  size_t n = text->size();
  if (const void* eof = std::memchr(d, 0x1A, n)) {
    n = static_cast<size_t>(static_cast<const char*>(eof) - d);
  }
  // From one CR to the next, the bytes move down as one block; a CR before an LF is dropped.
  size_t w = 0;
  size_t r = 0;
  while (r < n) {
    const void* cr = std::memchr(d + r, '\r', n - r);
    const size_t stop = cr == nullptr ? n : static_cast<size_t>(static_cast<const char*>(cr) - d);
    if (w != r) std::memmove(d + w, d + r, stop - r);
    w += stop - r;
    r = stop;
    if (r == n) break;
    if (r + 1 < n && d[r + 1] == '\n') {
      ++r;  // the LF follows in the next block
    } else {
      d[w++] = '\r';
      ++r;
    }
  }
  text->resize(w);
}

// Whether every byte is below 0x80 (then the text is no UTF-8 of anything but itself), eight
// bytes at a time.
bool IsAscii(std::string_view text) {
  size_t i = 0;
  uint64_t high = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t v;
    std::memcpy(&v, text.data() + i, 8);
    high |= v;
  }
  for (; i < text.size(); ++i) high |= static_cast<uint8_t>(text[i]);
  return (high & 0x8080808080808080ull) == 0;
}

// Copies n bytes, 2 <= n <= 32, as two overlapping fixed-size copies: no byte outside the n
// is written (the records are written just behind the bytes still to be read), and no call
// or string instruction is spent on a few bytes.
inline void CopyShort(char* to, const uint8_t* from, size_t n) {
  auto two = [&](auto unit) {
    std::memcpy(to, from, sizeof unit);
    std::memcpy(to + n - sizeof unit, from + n - sizeof unit, sizeof unit);
  };
  if (n >= 16) {
    two(std::array<char, 16>{});
  } else if (n >= 8) {
    two(uint64_t{});
  } else if (n >= 4) {
    two(uint32_t{});
  } else {
    two(uint16_t{});
  }
}

// Collects the words of a file as records (a length byte, then that many letter codes) written
// over the front of the file's own buffer: a record is never longer than the bytes its word
// took in the file, so the writer stays behind the reader and no second buffer is needed.
class RecordWriter {
 public:
  RecordWriter(std::string* buffer, const Alphabet& alphabet, Prompter& prompter,
               LoadSummary* summary)
      : buffer_(buffer), input_(alphabet.input_table()), prompter_(prompter), summary_(summary) {}

  // Converts one word of display characters as InsertWord does (a space ends it, a character
  // outside the alphabet drops it) and keeps it when its length is 2 to 25. `end` is where
  // the reader stands: the record must not pass it.
  void Add(const char* chars, size_t n, size_t end) {
    uint8_t codes[kMaxWordLength + 1];
    size_t len = 0;
    for (; len < n; ++len) {
      const uint8_t code = input_[static_cast<uint8_t>(chars[len])];
      if (code == 0) {
        if (chars[len] == ' ') break;
        Mismatch(chars, n, len);
        return;
      }
      if (len < static_cast<size_t>(kMaxWordLength)) codes[len] = code;
    }
    if (len < static_cast<size_t>(kMinWordLength)) return;
    if (len > static_cast<size_t>(kMaxWordLength)) {
      Drop(std::string_view(chars, len), LoadSummary::Reason::kTooLong, 0);
      return;
    }
    ++counts_[len];
    if (written_ + len + 1 > end) {
      // Only the last line of a plain list, when it has no line feed and every line before
      // it took exactly the bytes of its record, can want one byte more than it took.
      last_.push_back(static_cast<char>(len));
      last_.append(reinterpret_cast<const char*>(codes), len);
      return;
    }
    char* out = buffer_->data() + written_;
    out[0] = static_cast<char>(len);
    CopyShort(out + 1, codes, len);
    written_ += len + 1;
  }

  void Drop(std::string_view word, LoadSummary::Reason reason, char character) {
    summary_->Drop(word, reason, character);
  }

  // The records lie in the buffer's first written() bytes, followed by those in last().
  size_t written() const { return written_; }
  const std::string& last() const { return last_; }
  const int* counts() const { return counts_; }

 private:
  void Mismatch(const char* chars, size_t n, size_t at) {
    if (!mismatch_shown_) {
      mismatch_shown_ = true;
      prompter_.Show(Cp1252ToUtf8(std::string_view(chars + at, n - at)), kMismatchCaption);
    }
    summary_->DropForAlphabet(std::string_view(chars, n), at, input_);
  }

  std::string* buffer_;
  const uint8_t* input_;
  Prompter& prompter_;
  LoadSummary* summary_;
  size_t written_ = 0;
  std::string last_;
  int counts_[kMaxWordLength + 1] = {};
  bool mismatch_shown_ = false;
};

// The coded form: records of two-byte characters, each ended by a decoded 0.
void CollectCoded(const std::string& text, RecordWriter& out) {
  char record[kMaxCodedRecord];
  size_t pos = 1;
  while (pos + 1 < text.size()) {
    int len = 0;
    const Record r = NextCodedRecord(text, &pos, record, &len);
    if (r == Record::kCut) break;  // cut off by the end of the file: dropped
    if (r == Record::kTooLong) {
      out.Drop(std::string_view(record, static_cast<size_t>(len)),
               LoadSummary::Reason::kRecordTooLong, 0);
      continue;
    }
    if (len >= kMinWordLength) out.Add(record, static_cast<size_t>(len), pos);
  }
}

// The plain form: line pieces, as DictionaryWords reads them.
void CollectPlain(const std::string& text, RecordWriter& out) {
  // Most lists hold no NUL at all; then no piece needs looking for one.
  const bool nul = std::memchr(text.data(), '\0', text.size()) != nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start;
    const size_t len = NextLinePiece(text, &pos, nul, &start);
    if (len >= static_cast<size_t>(kMinWordLength)) out.Add(text.data() + start, len, pos);
  }
}

// Shows each distinct message once: a strip that cannot grow would otherwise report every
// further word of its length.
class OnceEach : public Prompter {
 public:
  explicit OnceEach(Prompter& to) : to_(to) {}
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override {
    for (const auto& [t, c] : shown_) {
      if (t == text && c == caption) return DefaultAnswer(buttons);
    }
    shown_.emplace_back(std::string(text), std::string(caption));
    return to_.Show(text, caption, icon, buttons);
  }

 private:
  Prompter& to_;
  std::vector<std::pair<std::string, std::string>> shown_;
};

// What filling one strip leaves to report: its messages, replayed in the order of the lengths
// once all strips are filled (so they come in the same order whichever thread filled which
// strip), and the words it could not store.
struct StripReport {
  RecordingPrompter recorded;        // each distinct message once
  OnceEach messages{recorded};       // what the strip's insertions are given
  std::vector<std::string> dropped;  // display characters
};

// Inserts `count` words of length len (back to back in codes) into the store, in order; the
// strip is sized for them first. Touches no other strip, so strips can be filled side by side.
void FillStrip(BogPoint& store, int len, const uint8_t* words, int count, const Alphabet& alphabet,
               StripReport& report) {
  if (count == 0) return;
  store.Reserve(len, count);
  // The word table entry of a word a few places ahead is fetched while this one is stored.
  constexpr int kAhead = 6;
  const uint8_t* const end = words + static_cast<size_t>(count) * len;
  const uint8_t* ahead = words;
  for (int k = 0; k < kAhead && ahead < end; ++k, ahead += len) store.Prefetch(ahead, len);
  for (const uint8_t* w = words; w < end; w += len) {
    if (ahead < end) {
      store.Prefetch(ahead, len);
      ahead += len;
    }
    if (!store.InsertCodes(w, len, report.messages)) {
      std::string chars;
      for (int i = 0; i < len; ++i) chars.push_back(alphabet.Display(w[i]));
      report.dropped.push_back(std::move(chars));
    }
  }
}

// From this many letters on, a second thread fills about half of the strips.
constexpr size_t kSecondThreadFrom = size_t{1} << 20;

// A file's words as the loader takes them, converted to letter codes: each length's words
// back to back, in file order, in a block of their own. They are copied 32 bytes at a time (a
// word has at most 25 codes), so each block ends in 32 spare bytes.
struct WordsByLength {
  int counts[kMaxWordLength + 1] = {};
  std::unique_ptr<uint8_t[]> words[kMaxWordLength + 1];
};

// Splits a file's raw bytes into its words (see LoadDictionary). Dropped words are counted in
// *sum; the alphabet message goes to the prompter.
void SplitWords(std::string&& bytes, const Alphabet& alphabet, Prompter& prompter, LoadSummary* sum,
                WordsByLength* out) {
  std::string text = std::move(bytes);
  FromTextStreamInPlace(&text);
  RecordWriter records(&text, alphabet, prompter, sum);
  if (!text.empty() && text[0] == kCodedMarker) {
    CollectCoded(text, records);
  } else {
    // A UTF-8 list reads as the cp1252 list it stands for; a BOM is no part of the first word.
    if (StripUtf8Bom(text).size() != text.size()) text.erase(0, 3);
    if (!IsAscii(text) && LooksLikeUtf8(text)) {
      std::string converted;
      Utf8ToCp1252(text, &converted);
      text.swap(converted);
    }
    if (!text.empty() && alphabet.IsLetter(text[0])) CollectPlain(text, records);
  }
  // The words of each length side by side, so that each strip is filled in one go while its
  // word table and chains stay in the processor's cache; the file's buffer goes before the
  // strips take their memory.
  constexpr size_t kCopy = 32;
  uint8_t* fill[kMaxWordLength + 1] = {};
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    out->counts[len] = records.counts()[len];
    if (out->counts[len] == 0) continue;
    out->words[len].reset(new uint8_t[static_cast<size_t>(out->counts[len]) * len + kCopy]);
    fill[len] = out->words[len].get();
  }
  auto copy = [&](const uint8_t* d, size_t size) {
    for (size_t pos = 0; pos < size;) {
      const int len = d[pos];
      const size_t whole = pos + 1 + kCopy <= size ? kCopy : static_cast<size_t>(len);
      std::memcpy(fill[len], d + pos + 1, whole);
      fill[len] += len;
      pos += static_cast<size_t>(len) + 1;
    }
  };
  copy(reinterpret_cast<const uint8_t*>(text.data()), records.written());
  copy(reinterpret_cast<const uint8_t*>(records.last().data()), records.last().size());
}

// The strip of length len that loading the file into an untouched store builds, its strip
// empty with this capacity and increment: for a cache strip that fails its check. Messages
// are not shown (the load that made the cache had none); a file that cannot be read now
// gives an empty strip.
Ordstribe BuildStrip(const std::string& path, const Alphabet& alphabet, int len, int capacity,
                     int increment) {
  Ordstribe strip(len, capacity, increment);
  std::string bytes;
  if (!ReadFileBytes(path, &bytes)) return strip;
  RecordingPrompter quiet;
  LoadSummary sum;
  WordsByLength split;
  SplitWords(std::move(bytes), alphabet, quiet, &sum, &split);
  const int count = split.counts[len];
  if (count == 0) return strip;
  strip.Reserve(count);
  const uint8_t* words = split.words[len].get();
  for (int i = 0; i < count; ++i) strip.Insert(words + static_cast<size_t>(i) * len, quiet);
  return strip;
}

// Fills the untouched store from the cache of the file when it belongs to this load; false
// when it does not (the store unchanged).
bool LoadFromStoreCache(BogPoint& store, const std::string& path, const Alphabet& alphabet,
                        const StoreCachePlace& place) {
  const std::string file = StoreCacheFile(path, place);
  if (file.empty() || StatusOf(file).kind != PathKind::kRegular) return false;
  StoreCacheKey key = MakeStoreCacheKey(path, alphabet, store);
  if (!IdentityOf(path, &key.list_identity)) return false;
  const auto hash_list = [&path](ContentHash* contents) {
    return ReadFileInPieces(
        path, [contents](const uint8_t* data, size_t size) { contents->Add(data, size); });
  };
  // A strip that fails its check on first use is built from the list, and the cache goes, to
  // be made again by the next load.
  int capacity[kMaxWordLength + 1];
  int increment[kMaxWordLength + 1];
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    capacity[len] = store.Capacity(len);
    increment[len] = store.Increment(len);
  }
  const auto rebuild = [file, path, alphabet, capacity, increment](int len) {
    std::remove(file.c_str());
    return BuildStrip(path, alphabet, len, capacity[len], increment[len]);
  };
  std::string why;  // a cache that does not serve is simply made again
  return ReadStoreCache(file, key, hash_list, store, rebuild, &why);
}

// Writes the cache of a load, then clears the folder of caches that serve no list any more.
// No cache is no error: the next load builds the store again.
void SaveStoreCache(const BogPoint& store, const StoreCacheKey& key, const std::string& path,
                    const StoreCachePlace& place) {
  const std::string file = StoreCacheFile(path, place);
  std::string why;
  if (file.empty() || !MakeFolders(place.folder) || !WriteStoreCache(file, key, store, &why))
    return;
  PruneStoreCaches(place);
}

}  // namespace

bool LoadDictionary(BogPoint& store, const std::string& path, const Alphabet& alphabet,
                    Prompter& prompter, LoadSummary* summary, const StoreCachePlace* cache) {
  const bool cached = cache != nullptr && store.Untouched();
  if (cached && LoadFromStoreCache(store, path, alphabet, *cache)) {
    if (summary != nullptr) *summary = LoadSummary();
    return true;
  }
  // The file's identity before and after the reading: when they agree, it names the contents
  // read (a change while reading would have moved its last change).
  FileIdentity before;
  const bool identified = cached && IdentityOf(path, &before);
  std::string text;
  if (!ReadFileBytes(path, &text)) {
    prompter.Show(kReadErrorText, path);
    return false;
  }
  StoreCacheKey key;
  if (cached) {
    key = MakeStoreCacheKey(path, alphabet, store);
    ContentHash contents;
    contents.Add(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    key.list_size = contents.size();
    key.list_hash = contents.Value();
    FileIdentity after;
    if (identified && IdentityOf(path, &after) && after == before) key.list_identity = before;
  }
  LoadSummary own;
  LoadSummary& sum = summary != nullptr ? *summary : own;
  sum = LoadSummary();
  WordsByLength split;
  SplitWords(std::move(text), alphabet, prompter, &sum, &split);
  const int* counts = split.counts;
  std::unique_ptr<uint8_t[]>* words = split.words;

  // Strips are independent: with many words, a second thread takes the strips of about half
  // the letters (the largest strips dealt out in turn to the lighter side).
  StripReport reports[kMaxWordLength + 1];
  auto fill = [&](int len) {
    FillStrip(store, len, words[len].get(), counts[len], alphabet, reports[len]);
    words[len].reset();
  };
  std::vector<int> lengths;
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) lengths.push_back(len);
  std::stable_sort(lengths.begin(), lengths.end(), [&](int a, int b) {
    return static_cast<size_t>(counts[a]) * a > static_cast<size_t>(counts[b]) * b;
  });
  std::vector<int> here;
  std::vector<int> there;
  size_t here_letters = 0;
  size_t there_letters = 0;
  for (int len : lengths) {
    const size_t letters = static_cast<size_t>(counts[len]) * len;
    if (here_letters <= there_letters) {
      here.push_back(len);
      here_letters += letters;
    } else {
      there.push_back(len);
      there_letters += letters;
    }
  }
  std::thread worker;
  if (here_letters + there_letters >= kSecondThreadFrom) {
    try {
      worker = std::thread([&] {
        for (int len : there) fill(len);
      });
    } catch (const std::system_error&) {
      // No thread to be had: this one fills every strip.
    }
  }
  if (!worker.joinable()) here.insert(here.end(), there.begin(), there.end());
  for (int len : here) fill(len);
  if (worker.joinable()) worker.join();

  OnceEach once(prompter);
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    for (const auto& m : reports[len].recorded.messages()) {
      once.Show(m.text, m.caption, m.icon, m.buttons);
    }
    for (const auto& w : reports[len].dropped) sum.Drop(w, LoadSummary::Reason::kMemory);
  }
  if (sum.total() > 0) {
    prompter.Show(LoadSummaryText(sum, alphabet.language()), path, MsgIcon::kWarning);
  } else if (cached) {
    SaveStoreCache(store, key, path, *cache);
  }
  return true;
}

void LoadSummary::Drop(std::string_view word, Reason reason, char character) {
  const int r = static_cast<int>(reason);
  ++dropped[r];
  if (first[r].size() < kNamed) first[r].push_back({std::string(word), character});
}

void LoadSummary::DropForAlphabet(std::string_view word, size_t at, const uint8_t* input) {
  Drop(word, Reason::kAlphabet, word[at]);
  // The word's characters that are no letters, up to the space that would end it.
  Characters set = {{0, 0, 0, 0}, 1};
  for (size_t i = at; i < word.size() && word[i] != ' '; ++i) {
    const auto b = static_cast<uint8_t>(word[i]);
    if (input[b] == 0) set.bytes[b >> 6] |= uint64_t{1} << (b & 63);
  }
  for (Characters& c : bad_characters) {
    if (std::equal(c.bytes, c.bytes + 4, set.bytes)) {
      ++c.words;
      return;
    }
  }
  if (bad_characters.size() < kSets) {
    bad_characters.push_back(set);
    return;
  }
  Characters& last = bad_characters.back();
  for (int k = 0; k < 4; ++k) last.bytes[k] |= set.bytes[k];
  ++last.words;
}

namespace {

// The capital of a cp1252 letter, as a display table shows it.
uint8_t Cp1252Capital(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<uint8_t>(c - 0x20);
  if (c == 0xFF) return 0x9F;
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<uint8_t>(c - 0x10);
  return c;
}

// The languages other than `language` whose alphabet would read some of the words dropped for
// their characters, at most three: first those that show the most of them as they are
// written (Ä as Ä, not folded to A), then those that read the most; as "2 (Deutsch): alle",
// "9 (Spanisch): 17 von 20" (how many of the dropped words the alphabet reads).
std::string LanguagesFor(const LoadSummary& summary, int language) {
  struct Language {
    int number;
    const char* name;
  };
  static constexpr Language kLanguages[] = {
      {lang::kDanish, "Dänisch"},       {lang::kGerman, "Deutsch"},
      {lang::kSwedish, "Swedisch"},     {lang::kNorwegian, "Norwegisch"},
      {lang::kIcelandic, "Isländisch"}, {lang::kSpanish, "Spanisch"},
      {lang::kEnglish, "Englisch"}};
  const long long words = summary.dropped[static_cast<int>(LoadSummary::Reason::kAlphabet)];
  struct Read {
    long long kept;
    long long read;
    const Language* language;
  };
  std::vector<Read> read;
  for (const Language& l : kLanguages) {
    if (l.number == language) continue;
    RecordingPrompter quiet;
    Alphabet a;
    a.SetLanguage(l.number, quiet);
    Read r{0, 0, &l};
    for (const auto& set : summary.bad_characters) {
      bool fits = true;
      bool kept = true;
      for (int b = 0; b < 256 && fits; ++b) {
        if (((set.bytes[b >> 6] >> (b & 63)) & 1u) == 0) continue;
        const uint8_t code = a.Code(static_cast<char>(b));
        fits = code != 0;
        kept = kept && fits &&
               static_cast<uint8_t>(a.Display(code)) == Cp1252Capital(static_cast<uint8_t>(b));
      }
      if (fits) r.read += set.words;
      if (fits && kept) r.kept += set.words;
    }
    if (r.read > 0) read.push_back(r);
  }
  std::stable_sort(read.begin(), read.end(), [](const Read& x, const Read& y) {
    return x.kept != y.kept ? x.kept > y.kept : x.read > y.read;
  });
  std::string out;
  for (size_t i = 0; i < read.size() && i < 3; ++i) {
    if (!out.empty()) out += ", ";
    out += std::to_string(read[i].language->number);
    out += " (";
    out += read[i].language->name;
    out += "): ";
    out += read[i].read == words ? std::string("alle")
                                 : std::to_string(read[i].read) + " von " + std::to_string(words);
  }
  return out;
}

}  // namespace

std::string LoadSummaryText(const LoadSummary& summary, int language) {
  const long long total = summary.total();
  if (total == 0) return std::string();
  std::string text = total == 1 ? std::string("1 Wort nicht geladen.")
                                : std::to_string(total) + " Wörter nicht geladen.";
  for (int r = 0; r < LoadSummary::kReasons; ++r) {
    const long long n = summary.dropped[r];
    if (n == 0) continue;
    text += '\n';
    text += std::to_string(n);
    switch (static_cast<LoadSummary::Reason>(r)) {
      case LoadSummary::Reason::kAlphabet:
        text += " mit Zeichen außerhalb des Alphabets der Sprache ";
        text += std::to_string(language);
        break;
      case LoadSummary::Reason::kTooLong:
        text += " mit mehr als 25 Buchstaben";
        break;
      case LoadSummary::Reason::kRecordTooLong:
        text += " mit Einträgen von mehr als 99 Zeichen";
        break;
      case LoadSummary::Reason::kMemory:
        text += " ohne Speicher für Wörter ihrer Länge";
        break;
    }
    text += ", z. B. ";
    bool first = true;
    for (const auto& d : summary.first[r]) {
      if (!first) text += ", ";
      first = false;
      text += Cp1252ToUtf8(d.word);
      if (static_cast<LoadSummary::Reason>(r) == LoadSummary::Reason::kAlphabet) {
        text += " (";
        text += Cp1252ToUtf8(std::string(1, d.character));
        text += ')';
      }
    }
    text += '.';
    if (static_cast<LoadSummary::Reason>(r) == LoadSummary::Reason::kAlphabet) {
      const std::string fitting = LanguagesFor(summary, language);
      text +=
          fitting.empty()
              ? std::string(" Keine andere Sprache hat diese Zeichen.")
              : " Andere Sprachnummern und wie viele dieser Wörter ihr Alphabet hat: " + fitting +
                    ".";
    }
  }
  return text;
}

void AppendCodedRecord(std::string_view chars, Random& random, std::string* out) {
  auto put = [&](uint8_t c) {
    const uint16_t w = EncodeChar(c, FillerFrom(random.Rand()));
    out->push_back(static_cast<char>(w & 0xFF));
    out->push_back(static_cast<char>(w >> 8));
  };
  for (char c : chars) put(static_cast<uint8_t>(c));
  put(0);
}

std::string EncodeDictionary(const BogPoint& store, const Alphabet& alphabet, Random& random) {
  std::string out;
  size_t size = 1;
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    size += static_cast<size_t>(store.WordCount(len)) * (len + 1) * 2;
  }
  out.reserve(size);
  out.push_back(kCodedMarker);
  const char* display = alphabet.display_table();
  char chars[kMaxWordLength];
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    const int q = random.Rand() % len;
    for (int letter = 0; letter < kLetterCount; ++letter) {
      store.ForEachInChain(len, q, letter, [&](const uint8_t* codes, int n) {
        for (int i = 0; i < n; ++i) chars[i] = display[codes[i] & 31];
        AppendCodedRecord(std::string_view(chars, static_cast<size_t>(n)), random, &out);
        return Receive::kContinue;
      });
    }
  }
  return out;
}

bool SaveDictionary(const BogPoint& store, const std::string& path, const Alphabet& alphabet,
                    Random& random, Prompter& prompter) {
  if (!WriteTextStreamAtomic(path, EncodeDictionary(store, alphabet, random))) {
    prompter.Show(kSaveErrorText, path);
    return false;
  }
  return true;
}

std::string DictionaryStatistics(const BogPoint& store) {
  std::string text;
  char line[96];
  long long words = 0;
  long long room = 0;
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    std::snprintf(line, sizeof line, "%02d: %05d (%05d/%04d)", len, store.WordCount(len),
                  store.Capacity(len), store.Increment(len));
    text += line;
    text += (len % 2 != 0) ? "\n" : "  |  ";
    words += store.WordCount(len);
    room += store.Capacity(len);
  }
  std::snprintf(line, sizeof line, "INSGESAMT:  Wörter: %lld  Platz abgesetzt für  %lld", words,
                room);
  text += line;
  return text;
}

}  // namespace kq
