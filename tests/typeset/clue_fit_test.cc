// Hyphenation and the fitting of clue texts into their boxes.
#include "drawer/typeset/clue_fit.h"

#include <gtest/gtest.h>
#include <hyphen.h>

#include <QFile>
#include <QFont>
#include <QStringList>

#include "drawer/typeset/hyphenator.h"

namespace kq::typeset {
namespace {

QString Hyphenated(Hyphenator& h, const QString& word) {
  QString out;
  int from = 0;
  for (int b : h.Breaks(word)) {
    out += word.mid(from, b - from) + '-';
    from = b;
  }
  return out + word.mid(from);
}

TEST(Hyphenator, BreaksLongWordsOfEachLanguage) {
  struct Case {
    int language;
    const char* word;
    const char* hyphenated;
  } const cases[] = {
      {2, "Donaudampfschifffahrt", "Do-nau-dampf-schiff-fahrt"},
      {2, "Kreuzworträtsel", "Kreuz-wort-rät-sel"},
      {2, "Nahrungsmittel", "Nah-rungs-mit-tel"},
      {2, "(Regenschirm)", "(Re-gen-schirm)"},  // punctuation around a word stays outside
      {2, "Eis", "Eis"},                        // too short to break
      {10, "hyphenation", "hy-phen-ation"},
      {3, "korsordskonstruktör", "kors-ords-kon-struk-tör"},  // Latin-1 patterns
      {4, "kryssordoppgave", "kryss-ord-opp-ga-ve"},
      {5, "krossgátur", "kross-gá-tur"},  // UTF-8 patterns: breaks in characters, not bytes
      {9, "crucigrama", "cru-ci-gra-ma"},
  };
  for (const Case& c : cases) {
    Hyphenator h(HyphenPatternFile(c.language));
    ASSERT_TRUE(h.ok()) << HyphenPatternFile(c.language).toStdString();
    EXPECT_EQ(Hyphenated(h, QString::fromUtf8(c.word)).toStdString(), c.hyphenated);
  }
}

// Only the patterns that can match are handed to libhyphen: the breaks must be exactly those
// of the whole pattern file. (The German file takes libhyphen seconds to load, so the check
// runs on the languages whose files load quickly.)
TEST(Hyphenator, SameBreaksAsTheWholePatternFile) {
  const QStringList words = {
      "kryssord",      "sammensatte",    "vindruvor",    "förhandlingsbord",     "ordbok",
      "international", "representation", "encyclopedia", "uncharacteristically", "mathematics"};
  for (int language : {3, 10}) {
    const QString file = HyphenPatternFile(language);
    HyphenDict* whole = hnj_hyphen_load(file.toLocal8Bit().constData());
    ASSERT_NE(whole, nullptr);
    const bool utf8 = whole->utf8 != 0;
    Hyphenator h(file);
    h.Prepare(words);
    for (const QString& word : words) {
      const QByteArray bytes = utf8 ? word.toUtf8() : word.toLatin1();
      std::vector<char> hyphens(static_cast<size_t>(bytes.size()) + 5);
      char** rep = nullptr;
      int* pos = nullptr;
      int* cut = nullptr;
      hnj_hyphen_hyphenate3(whole, bytes.constData(), static_cast<int>(bytes.size()),
                            hyphens.data(), nullptr, &rep, &pos, &cut, 2, 2, 2, 2);
      std::vector<int> expected;  // in characters, as Breaks answers
      int chars = 0;
      for (int i = 0; i + 1 < bytes.size(); ++i) {
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) ++chars;
        const bool ends_char = (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) != 0x80;
        if (ends_char && (hyphens[static_cast<size_t>(i)] & 1)) expected.push_back(chars);
      }
      EXPECT_EQ(h.Breaks(word), expected) << word.toStdString() << " " << language;
    }
    hnj_hyphen_free(whole);
  }
}

TEST(Hyphenator, MissingPatternFileGivesNoBreaks) {
  Hyphenator h(QStringLiteral("/nonexistent/hyph_xx.dic"));
  EXPECT_FALSE(h.ok());
  EXPECT_TRUE(h.Breaks(QStringLiteral("Donaudampfschifffahrt")).empty());
}

class ClueFitTest : public ::testing::Test {
 protected:
  ClueFitTest() : fitter_(QFont(QStringLiteral("DejaVu Sans Condensed")), 220, 120) {}

  // Every line inside the box, the lines together no taller than it.
  void ExpectInside(const FittedText& fitted, const QSizeF& box) {
    EXPECT_LE(fitted.lines.size() * fitted.line_height, box.height() + 1e-6);
    for (const QString& line : fitted.lines) {
      EXPECT_LE(fitter_.Width(line, fitted.pixel_size), box.width() + 1e-6) << line.toStdString();
    }
  }

  Hyphenator german_{HyphenPatternFile(2)};
  ClueFitter fitter_;
};

TEST_F(ClueFitTest, ShortClueAtTheLargestSize) {
  const QSizeF box(910, 910);
  const FittedText fitted = fitter_.Fit(QStringLiteral("Baum"), box, &german_);
  EXPECT_EQ(fitted.pixel_size, 220);
  EXPECT_EQ(fitted.lines, QStringList{QStringLiteral("Baum")});
  EXPECT_FALSE(fitted.elided);
}

TEST_F(ClueFitTest, LongGermanWordIsHyphenatedAtItsBreaks) {
  const QSizeF box(910, 910);
  const QString word = QString::fromUtf8("Donaudampfschifffahrtsgesellschaft");
  const FittedText fitted = fitter_.Fit(word, box, &german_);
  ASSERT_GE(fitted.lines.size(), 2);
  EXPECT_FALSE(fitted.elided);
  ExpectInside(fitted, box);
  QString joined;
  for (int i = 0; i < fitted.lines.size(); ++i) {
    QString line = fitted.lines[i];
    if (i + 1 < fitted.lines.size()) {
      ASSERT_TRUE(line.endsWith('-')) << line.toStdString();
      line.chop(1);
    }
    joined += line;
  }
  EXPECT_EQ(joined, word);
  // Each break is one the patterns allow.
  const std::vector<int> breaks = german_.Breaks(word);
  int at = 0;
  for (int i = 0; i + 1 < fitted.lines.size(); ++i) {
    at += static_cast<int>(fitted.lines[i].size()) - 1;
    EXPECT_NE(std::find(breaks.begin(), breaks.end(), at), breaks.end()) << at;
  }
}

TEST_F(ClueFitTest, TextTooLongForTheFloorIsCutInsideItsBox) {
  const QSizeF box(910, 410);
  const QString text = QString::fromUtf8(
      "Ein sehr langer Hinweis, der auch in der kleinsten Schrift nicht in eine halbe "
      "Hinweiszelle passt, weil er viel zu viele Wörter hat");
  const FittedText fitted = fitter_.Fit(text, box, &german_);
  EXPECT_TRUE(fitted.elided);
  EXPECT_EQ(fitted.pixel_size, 120);
  ASSERT_FALSE(fitted.lines.isEmpty());
  EXPECT_TRUE(fitted.lines.back().endsWith(QChar(0x2026)));
  ExpectInside(fitted, box);
}

TEST_F(ClueFitTest, UnbreakableWordWiderThanTheBoxIsCut) {
  const QSizeF box(300, 300);
  const FittedText fitted = fitter_.Fit(QStringLiteral("XXXXXXXXXXXXXXXXXXXX"), box, nullptr);
  EXPECT_TRUE(fitted.elided);
  ExpectInside(fitted, box);
}

TEST_F(ClueFitTest, WholeWordsUnlessHyphenationGainsMuch) {
  // "Tellur (Zeichen)" fits whole at a slightly smaller size: no hyphen.
  const FittedText tellur =
      fitter_.Fit(QStringLiteral("Tellur (Zeichen)"), QSizeF(910, 910), &german_);
  for (const QString& line : tellur.lines) EXPECT_FALSE(line.endsWith('-')) << line.toStdString();
  // Without hyphenation the same text may only shrink; with it the size is never smaller.
  const QString text = QString::fromUtf8("Lebensmittelgeschäft");
  const FittedText whole = fitter_.Fit(text, QSizeF(910, 410), nullptr);
  const FittedText hyphenated = fitter_.Fit(text, QSizeF(910, 410), &german_);
  EXPECT_GE(hyphenated.pixel_size, whole.pixel_size);
}

TEST_F(ClueFitTest, SizeShrinksFromTheLargestTowardsTheFloor) {
  const QSizeF full(910, 910);
  const QSizeF half(910, 410);
  const QString text = QString::fromUtf8("Hauptstadt von Italien");
  const FittedText in_full = fitter_.Fit(text, full, &german_);
  const FittedText in_half = fitter_.Fit(text, half, &german_);
  EXPECT_FALSE(in_half.elided);
  EXPECT_GT(in_half.pixel_size, 120);
  EXPECT_LE(in_half.pixel_size, in_full.pixel_size);
  ExpectInside(in_full, full);
  ExpectInside(in_half, half);
  // One size larger no longer fits the half (the size is the largest that fits).
  if (in_half.pixel_size < 220) {
    ClueFitter larger(QFont(QStringLiteral("DejaVu Sans Condensed")), in_half.pixel_size + 1,
                      in_half.pixel_size + 1);
    EXPECT_TRUE(larger.Fit(text, half, &german_).elided);
  }
}

}  // namespace
}  // namespace kq::typeset
