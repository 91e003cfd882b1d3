// Hyphenation with libhyphen over the patterns that can match the words asked for.
#include "drawer/typeset/hyphenator.h"

#include <hyphen.h>

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kq::typeset {
namespace {

// libhyphen's hyphen minima for the words of a clue: never one letter alone on a line.
constexpr int kLeftMin = 2;
constexpr int kRightMin = 2;

// The letters of a pattern line ("1ab2c.", "f1f/ff=f,1,2"): without digits, dots and the
// non-standard part after '/'.
int PatternLetters(const char* line, size_t n, char* out, size_t cap) {
  size_t k = 0;
  for (size_t i = 0; i < n && k < cap; ++i) {
    const char c = line[i];
    if (c == '/' || c == '\r' || c == ' ' || c == '\t') break;
    if ((c >= '0' && c <= '9') || c == '.') continue;
    out[k++] = c;
  }
  return static_cast<int>(k);
}

// What identifies a pattern to libhyphen: its characters without the digits (dots kept).
std::string PatternKey(std::string_view line) {
  std::string key;
  for (const char c : line) {
    if (c == '/' || c == '\r' || c == ' ' || c == '\t') break;
    if (c < '0' || c > '9') key += c;
  }
  return key;
}

// A hashed slot for three letters: a pattern whose three letters in a row hit a slot no word
// set cannot match, which rules out most patterns at once.
constexpr size_t kTripleSlots = 1 << 16;
size_t TripleSlot(const char* p) {
  const auto a = static_cast<unsigned char>(p[0]);
  const auto b = static_cast<unsigned char>(p[1]);
  const auto c = static_cast<unsigned char>(p[2]);
  return ((a * 961u) ^ (b * 31u) ^ (c * 40503u)) & (kTripleSlots - 1);
}

// The word's letters in lower case: the part between its leading and trailing non-letters;
// empty when a non-letter stands inside.
QString Core(const QString& word, int* offset) {
  int begin = 0;
  int end = static_cast<int>(word.size());
  while (begin < end && !word[begin].isLetter()) ++begin;
  while (end > begin && !word[end - 1].isLetter()) --end;
  *offset = begin;
  for (int i = begin; i < end; ++i) {
    if (!word[i].isLetter()) return QString();
  }
  return word.mid(begin, end - begin).toLower();
}

}  // namespace

QString HyphenPatternFile(int language, const QString& folder) {
  const char* name;
  switch (language) {
    case 0:
      name = "hyph_da_DK.dic";
      break;
    case 2:
      name = "hyph_de_DE.dic";
      break;
    case 3:
      name = "hyph_sv_SE.dic";
      break;
    case 4:
      name = "hyph_nb_NO.dic";
      break;
    case 5:
      name = "hyph_is_IS.dic";
      break;
    case 9:
      name = "hyph_es_ES.dic";
      break;
    default:
      name = "hyph_en_US.dic";
      break;
  }
  return folder + '/' + QString::fromLatin1(name);
}

Hyphenator::Hyphenator(QString pattern_file) : file_(std::move(pattern_file)) {}
Hyphenator::~Hyphenator() = default;

bool Hyphenator::ok() {
  return Load();
}

bool Hyphenator::Load() {
  if (loaded_) return ok_;
  loaded_ = true;
  QFile f(file_);
  if (!f.open(QIODevice::ReadOnly)) return false;
  patterns_ = f.readAll();
  const int eol = static_cast<int>(patterns_.indexOf('\n'));
  const QByteArray charset = patterns_.left(eol < 0 ? patterns_.size() : eol).trimmed();
  utf8_ = charset.compare("UTF-8", Qt::CaseInsensitive) == 0;
  ok_ = !patterns_.isEmpty();
  return ok_;
}

void Hyphenator::Prepare(const QStringList& words) {
  // The words not known yet, in the patterns' encoding.
  std::vector<QString> todo;
  std::vector<QByteArray> encoded;
  for (const QString& word : words) {
    int offset = 0;
    const QString core = Core(word, &offset);
    if (core.size() < kLeftMin + kRightMin || known_.contains(core)) continue;
    known_.insert(core, {});  // stays empty when the patterns cannot hyphenate it
    if (!Load()) continue;
    QByteArray bytes;
    if (utf8_) {
      bytes = core.toUtf8();
    } else {
      bool latin1 = true;
      for (QChar c : core) latin1 = latin1 && c.unicode() < 256;
      if (!latin1) continue;
      bytes = core.toLatin1();
    }
    todo.push_back(core);
    encoded.push_back(bytes);
  }
  if (todo.empty()) return;

  // Keep the lines that can match: header and keyword lines, and the patterns whose letters
  // occur in one of the words (first through a table of letter pairs, then through the set of
  // the words' pieces; the words are kept apart by line breaks in `joined`).
  QByteArray joined;
  std::vector<bool> pair(65536), single(256), triple(kTripleSlots);
  for (const QByteArray& w : encoded) {
    joined += w;
    joined += '\n';
    for (int i = 0; i < w.size(); ++i) {
      const auto a = static_cast<unsigned char>(w[i]);
      single[a] = true;
      if (i + 1 < w.size()) pair[a * 256 + static_cast<unsigned char>(w[i + 1])] = true;
      if (i + 2 < w.size()) triple[TripleSlot(w.constData() + i)] = true;
    }
  }
  constexpr int kLongestPiece = 16;  // longer patterns are looked for by search
  std::unordered_set<std::string_view> pieces;
  {
    const std::string_view all(joined.constData(), static_cast<size_t>(joined.size()));
    size_t begin = 0;
    while (begin < all.size()) {
      const size_t end = all.find('\n', begin);
      for (size_t i = begin; i < end; ++i) {
        for (size_t n = 2; n <= kLongestPiece && i + n <= end; ++n) {
          pieces.insert(all.substr(i, n));
        }
      }
      begin = end + 1;
    }
  }
  std::vector<std::string_view> lines;                     // the lines handed to libhyphen
  std::unordered_map<std::string, size_t> level_patterns;  // of this level: where in lines
  const char* p = patterns_.constData();
  const char* end = p + patterns_.size();
  bool first = true;
  char letters[256];
  while (p < end) {
    const char* line = p;
    const char* e = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (e == nullptr) e = end;
    p = e + 1;
    const auto n = static_cast<size_t>(e - line);
    bool keep;
    if (first) {
      keep = true;  // the charset
      first = false;
    } else if (n == 0 || line[0] == '%' || line[0] == '#') {
      keep = false;
    } else if (line[0] >= 'A' && line[0] <= 'Z') {
      keep = true;  // LEFTHYPHENMIN, NEXTLEVEL and the other keywords
    } else {
      // Most patterns fail on their first two letters: look at those before the rest.
      char head[2];
      const int h = PatternLetters(line, std::min<size_t>(n, 6), head, 2);
      if (h == 2 &&
          !pair[static_cast<unsigned char>(head[0]) * 256 + static_cast<unsigned char>(head[1])]) {
        continue;
      }
      const int k = PatternLetters(line, n, letters, sizeof letters);
      if (k == 0) {
        keep = true;
      } else if (k == 1) {
        keep = single[static_cast<unsigned char>(letters[0])];
      } else {
        keep = pair[static_cast<unsigned char>(letters[0]) * 256 +
                    static_cast<unsigned char>(letters[1])];
        for (int i = 0; keep && i + 2 < k; ++i) keep = triple[TripleSlot(letters + i)];
        keep = keep && (k <= kLongestPiece
                            ? pieces.count(std::string_view(letters, static_cast<size_t>(k))) > 0
                            : memmem(joined.constData(), static_cast<size_t>(joined.size()),
                                     letters, static_cast<size_t>(k)) != nullptr);
      }
    }
    if (!keep) continue;
    const std::string_view text(line, n);
    if (text.rfind("NEXTLEVEL", 0) == 0) level_patterns.clear();
    if (line[0] >= 'A' && line[0] <= 'Z') {
      lines.push_back(text);
      continue;
    }
    // A pattern given twice in a level: libhyphen takes the later one (and leaks the earlier),
    // so only the later one is handed over.
    const auto [it, added] = level_patterns.emplace(PatternKey(text), lines.size());
    if (added) {
      lines.push_back(text);
    } else {
      lines[it->second] = text;
    }
  }
  QByteArray kept;
  for (const std::string_view l : lines) {
    kept.append(l.data(), static_cast<qsizetype>(l.size()));
    kept += '\n';
  }

  FILE* memory = fmemopen(kept.data(), static_cast<size_t>(kept.size()), "r");
  if (memory == nullptr) return;
  HyphenDict* dict = hnj_hyphen_load_file(memory);
  std::fclose(memory);
  if (dict == nullptr) return;
  for (size_t w = 0; w < todo.size(); ++w) {
    const QByteArray& bytes = encoded[w];
    std::vector<char> hyphens(static_cast<size_t>(bytes.size()) + 5, 0);
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    hnj_hyphen_hyphenate3(dict, bytes.constData(), static_cast<int>(bytes.size()), hyphens.data(),
                          nullptr, &rep, &pos, &cut, kLeftMin, kRightMin, kLeftMin, kRightMin);
    std::vector<int> breaks;
    int chars = 0;  // characters up to and including byte i
    for (int i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (!utf8_ || (b & 0xC0) != 0x80) ++chars;
      const bool last_byte = !utf8_ || i + 1 == bytes.size() ||
                             (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) != 0x80;
      // A non-standard break (a letter changes, "Schiff=fahrt") is not offered.
      const bool changes = rep != nullptr && rep[i] != nullptr;
      if (last_byte && (hyphens[static_cast<size_t>(i)] & 1) && !changes &&
          chars < todo[w].size()) {
        breaks.push_back(chars);
      }
    }
    if (rep != nullptr) {
      for (int i = 0; i < bytes.size(); ++i) std::free(rep[i]);
      std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    known_[todo[w]] = std::move(breaks);
  }
  hnj_hyphen_free(dict);
}

const std::vector<int>& Hyphenator::Breaks(const QString& word) {
  static const std::vector<int> kNone;
  int offset = 0;
  const QString core = Core(word, &offset);
  if (core.isEmpty()) return kNone;
  auto it = known_.find(core);
  if (it == known_.end()) {
    Prepare({core});
    it = known_.find(core);
    if (it == known_.end()) return kNone;
  }
  if (offset == 0) return it.value();
  // Positions in the word as given, past its leading punctuation.
  scratch_ = it.value();
  for (int& b : scratch_) b += offset;
  return scratch_;
}

}  // namespace kq::typeset
