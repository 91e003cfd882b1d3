// Stemming through libhunspell.
#include "builder/clues/stemmer.h"

#include <sys/stat.h>

#include <algorithm>
#include <hunspell/hunspell.hxx>

#include "builder/clues/clue_text.h"
#include "builder/dictionary/alphabet.h"

namespace kq::clues {
namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

std::string FromCodePoints(const std::u32string& s, bool latin1) {
  std::string out;
  for (char32_t c : s) {
    if (latin1) {
      if (c > 0xFF) return {};
      out += static_cast<char>(c);
    } else {
      out += Utf8(c);
    }
  }
  return out;
}

std::string ToUtf8(const std::string& s, bool latin1) {
  if (!latin1) return s;
  std::string out;
  for (unsigned char c : s) out += Utf8(c);
  return out;
}

constexpr std::size_t kMaxSpellings = 16;

// Every reading of word from letter i on, appended to current: a German AE, OE, UE or SS kept
// or read as Ä, Ö, Ü or ß.
void Readings(int language, const std::u32string& word, std::size_t i, std::u32string& current,
              std::vector<std::u32string>& out) {
  if (out.size() >= kMaxSpellings) return;
  if (i == word.size()) {
    out.push_back(current);
    return;
  }
  if (language == lang::kGerman && i + 1 < word.size()) {
    const std::u32string_view pair(word.data() + i, 2);
    char32_t umlaut = 0;
    if (pair == U"AE") umlaut = U'Ä';
    if (pair == U"OE") umlaut = U'Ö';
    if (pair == U"UE") umlaut = U'Ü';
    if (pair == U"SS") umlaut = U'ß';
    if (umlaut) {
      current.push_back(umlaut);
      Readings(language, word, i + 2, current, out);
      current.pop_back();
    }
  }
  current.push_back(word[i]);
  Readings(language, word, i + 1, current, out);
  current.pop_back();
}

// The spellings a word in crossword spelling may have in the dictionary: each reading in lower
// case and capitalised.
std::vector<std::u32string> Spellings(int language, const std::u32string& word) {
  std::vector<std::u32string> readings;
  std::u32string current;
  Readings(language, word, 0, current, readings);
  std::vector<std::u32string> out;
  for (const auto& reading : readings) {
    std::u32string lower;
    for (char32_t c : reading) lower += Lower(c);
    out.push_back(lower);
    if (!lower.empty() && reading[0] != U'ß') {
      lower[0] = reading[0];
      out.push_back(lower);
    }
  }
  return out;
}

}  // namespace

Stemmer::Stemmer(std::string folder, int language)
    : folder_(std::move(folder)), language_(language) {}

Stemmer::~Stemmer() = default;

std::string Stemmer::DictionaryName(int language) {
  switch (language) {
    case lang::kDanish:
      return "da_DK";
    case lang::kGerman:
      return "de_DE";
    case lang::kSwedish:
      return "sv_SE";
    case lang::kNorwegian:
      return "nb_NO";
    case lang::kIcelandic:
      return "is_IS";
    case lang::kSpanish:
      return "es_ES";
    case lang::kEnglish:
      return "en_US";
    default:
      return "";
  }
}

bool Stemmer::Ready() const {
  if (!tried_) {
    tried_ = true;
    const std::string name = DictionaryName(language_);
    const std::string base = folder_ + "/" + name;
    if (!name.empty() && !folder_.empty() && IsFile(base + ".aff") && IsFile(base + ".dic")) {
      hunspell_ = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
      const std::string encoding = hunspell_->get_dict_encoding();
      latin1_ = encoding == "ISO8859-1" || encoding == "ISO-8859-1";
    }
  }
  return hunspell_ != nullptr;
}

std::vector<std::string> Stemmer::BaseForms(std::string_view word) const {
  std::vector<std::string> bases;
  std::u32string chars;
  if (word.empty() || !DecodeUtf8(word, &chars)) return bases;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!Ready()) return bases;
  for (const std::u32string& form : Spellings(language_, chars)) {
    const std::string spelled = FromCodePoints(form, latin1_);
    if (spelled.empty() || !hunspell_->spell(spelled)) continue;
    for (const std::string& stem : hunspell_->stem(spelled)) {
      std::string base = CrosswordSpelling(language_, ToUtf8(stem, latin1_));
      if (!base.empty() && base != word &&
          std::find(bases.begin(), bases.end(), base) == bases.end()) {
        bases.push_back(std::move(base));
      }
    }
  }
  return bases;
}

}  // namespace kq::clues
