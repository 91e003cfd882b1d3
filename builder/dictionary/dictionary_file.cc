// Reading and writing dictionary files, and the statistics text of a store.
#include "builder/dictionary/dictionary_file.h"

#include <cstdio>

#include "platform/cp1252.h"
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
    bool too_long = false;
    bool ended = false;
    while (pos_ + 1 < text_.size()) {
      const uint8_t c = DecodeChar(static_cast<uint8_t>(text_[pos_]),
                                   static_cast<uint8_t>(text_[pos_ + 1]));
      pos_ += 2;
      if (c == 0) {
        ended = true;
        break;
      }
      if (len < kMaxCodedRecord) {
        record_[len++] = static_cast<char>(c);
      } else {
        too_long = true;
      }
    }
    if (!ended) break;  // cut off by the end of the file: dropped
    if (too_long || len < kMinWordLength) continue;
    *word = std::string_view(record_, static_cast<size_t>(len));
    return true;
  }
  pos_ = text_.size();
  return false;
}

bool DictionaryWords::NextPlain(std::string_view* word) {
  while (pos_ < text_.size()) {
    // One piece: up to kMaxPlainPiece bytes, ending after a line feed if one comes first.
    const size_t start = pos_;
    size_t end = start;
    while (end < text_.size() && end - start < static_cast<size_t>(kMaxPlainPiece)) {
      if (text_[end++] == '\n') break;
    }
    pos_ = end;
    // A piece is a C string: it ends at its first NUL byte.
    size_t len = 0;
    while (start + len < end && text_[start + len] != '\0') ++len;
    while (len > 0) {
      const auto c = static_cast<uint8_t>(text_[start + len - 1]);
      if (c < 1 || c > 31) break;
      --len;
    }
    if (len >= static_cast<size_t>(kMinWordLength)) {
      *word = text_.substr(start, len);
      return true;
    }
  }
  return false;
}

bool LoadDictionary(BogPoint& store, const std::string& path, const Alphabet& alphabet,
                    Prompter& prompter) {
  return ReadDictionaryWords(path, alphabet, prompter, [&](std::string_view word) {
    store.InsertWord(word, alphabet, prompter);
  });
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
