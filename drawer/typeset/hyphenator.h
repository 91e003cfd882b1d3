// Where words may be hyphenated, from the hyphenation patterns of a language (the hyphen-*
// packages' files in /usr/share/hyphen), read with libhyphen.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kq::typeset {

// The patterns folder of the hyphen-* packages.
inline constexpr char kHyphenFolder[] = "/usr/share/hyphen";

// The pattern file of a language number (0 Danish, 2 German, 3 Swedish, 4 Norwegian,
// 5 Icelandic, 9 Spanish, 10 English; any other number English) inside folder.
QString HyphenPatternFile(int language, const QString& folder = kHyphenFolder);

// Hyphenates words with one language's patterns. libhyphen takes seconds to load the large
// German pattern set whole, so the patterns are read as text and only those that can match
// the words asked for (their letters occur in one of the words) are handed to libhyphen:
// the breaks are the same, at a few milliseconds for a whole puzzle's clues. Answers are kept,
// so a word is hyphenated once. Not thread-safe: one thread (the one that paints) uses it.
class Hyphenator {
 public:
  // Reads nothing yet; a file that cannot be read gives no breaks at all.
  explicit Hyphenator(QString pattern_file);
  ~Hyphenator();
  Hyphenator(const Hyphenator&) = delete;
  Hyphenator& operator=(const Hyphenator&) = delete;

  // Hyphenates these words together, in one pass over the patterns; Breaks() then answers
  // them from what it keeps. Words are taken as typed (any case, punctuation around them).
  void Prepare(const QStringList& words);
  // The positions i (0 < i < size) at which the word may be broken before word[i], ascending.
  const std::vector<int>& Breaks(const QString& word);

  // Whether the pattern file could be read.
  bool ok();

 private:
  bool Load();

  QString file_;
  bool loaded_ = false;
  bool ok_ = false;
  bool utf8_ = false;
  QByteArray patterns_;                     // the file's bytes
  QHash<QString, std::vector<int>> known_;  // by the word's letters in lower case
  std::vector<int> scratch_;
};

}  // namespace kq::typeset
