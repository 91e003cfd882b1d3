// Fitting clue texts: greedy line breaking with hyphenation, the size found by bisection.
#include "drawer/typeset/clue_fit.h"

#include <QFontMetricsF>
#include <algorithm>
#include <vector>

#include "drawer/typeset/hyphenator.h"

namespace kq::typeset {
namespace {

constexpr int kReferenceSize = 1000;
const QString kHyphen = QStringLiteral("-");
const QString kEllipsis = QString(QChar(0x2026));
// Sizes are tried in steps of this many units: few sizes in a puzzle, so that the fonts
// are set up for few sizes (that dominates the typesetting's time).
constexpr int kSizeStep = 8;
// Hyphenated lines are taken when whole words would need a font this much smaller.
constexpr double kHyphenationGain = 0.85;

// Where a word may be broken: after a hyphen it has (kept, nothing added), or at a
// hyphenation point of one of its parts (a hyphen added).
struct BreakPoint {
  int pos;
  bool add_hyphen;
};

std::vector<BreakPoint> BreakPoints(const QString& word, Hyphenator* hyphenator) {
  std::vector<BreakPoint> points;
  int begin = 0;
  const int n = static_cast<int>(word.size());
  for (int i = 0; i <= n; ++i) {
    if (i < n && word[i] != '-') continue;
    if (hyphenator != nullptr && i - begin >= 4) {
      for (int b : hyphenator->Breaks(word.mid(begin, i - begin))) {
        points.push_back({begin + b, true});
      }
    }
    if (i < n && i > 0 && i + 1 < n) points.push_back({i + 1, false});
    begin = i + 1;
  }
  return points;
}

}  // namespace

ClueFitter::ClueFitter(const QFont& font, int max_pixel_size, int min_pixel_size)
    : font_(font), max_(std::max(1, max_pixel_size)), min_(std::clamp(min_pixel_size, 1, max_)) {
  font_.setHintingPreference(QFont::PreferNoHinting);
  font_.setPixelSize(kReferenceSize);
  line_factor_ = QFontMetricsF(font_).height() / kReferenceSize;
}

QFont ClueFitter::FontAt(int pixel_size) const {
  QFont f = font_;
  f.setPixelSize(std::max(1, pixel_size));
  return f;
}

double ClueFitter::Width(const QString& text, int pixel_size) {
  auto it = reference_widths_.constFind(text);
  if (it == reference_widths_.constEnd()) {
    it = reference_widths_.insert(text, QFontMetricsF(font_).horizontalAdvance(text));
  }
  return it.value() * pixel_size / kReferenceSize;
}

// Breaks the words into lines no wider than width. fill_lines also hyphenates a word to fill
// the rest of a line; without it only a word wider than a whole line is broken. A piece that
// cannot be broken narrow enough fails the layout, unless force is set (the last resort at the
// floor): then it is cut to the letters that fit, ended with "…", and the rest of it dropped.
bool ClueFitter::Layout(const QStringList& words, double width, int pixel_size, bool fill_lines,
                        bool force, Hyphenator* hyphenator, QStringList* lines) {
  const double space = Width(QStringLiteral(" "), pixel_size);
  const double hyphen = Width(kHyphen, pixel_size);
  lines->clear();
  QString line;
  double line_width = 0;
  for (const QString& word : words) {
    const double word_width = Width(word, pixel_size);
    if (!line.isEmpty() && line_width + space + word_width <= width) {
      line += ' ' + word;
      line_width += space + word_width;
      continue;
    }
    std::vector<BreakPoint> points;
    bool points_known = false;
    int start = 0;  // the part of word still to place begins here
    if (!line.isEmpty()) {
      if (fill_lines) {
        points = BreakPoints(word, hyphenator);
        points_known = true;
        for (auto it = points.rbegin(); it != points.rend(); ++it) {
          const QString head = word.left(it->pos);
          const double w =
              line_width + space + Width(head, pixel_size) + (it->add_hyphen ? hyphen : 0);
          if (w <= width) {
            line += ' ' + head + (it->add_hyphen ? kHyphen : QString());
            start = it->pos;
            break;
          }
        }
      }
      lines->append(line);
      line.clear();
    }
    // The rest starts a line of its own; broken while it is wider than a line.
    QString rest = word.mid(start);
    while (Width(rest, pixel_size) > width) {
      if (!points_known) {
        points = BreakPoints(word, hyphenator);
        points_known = true;
      }
      int cut = -1;
      bool add = false;
      for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (it->pos <= start) break;
        const QString head = word.mid(start, it->pos - start);
        if (Width(head, pixel_size) + (it->add_hyphen ? hyphen : 0) <= width) {
          cut = it->pos;
          add = it->add_hyphen;
          break;
        }
      }
      if (cut < 0) {
        if (!force) return false;
        const double ellipsis = Width(kEllipsis, pixel_size);
        int n = 0;
        while (start + n + 1 < word.size() &&
               Width(word.mid(start, n + 1), pixel_size) + ellipsis <= width) {
          ++n;
        }
        lines->append(word.mid(start, n) + kEllipsis);
        rest.clear();
        break;
      }
      lines->append(word.mid(start, cut - start) + (add ? kHyphen : QString()));
      start = cut;
      rest = word.mid(start);
    }
    line = rest;
    line_width = rest.isEmpty() ? 0 : Width(rest, pixel_size);
  }
  if (!line.isEmpty()) lines->append(line);
  return true;
}

FittedText ClueFitter::Fit(const QString& text, const QSizeF& box, Hyphenator* hyphenator) {
  FittedText out;
  const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
  if (words.isEmpty() || box.width() <= 0 || box.height() <= 0) return out;

  QStringList lines;
  Hyphenator* breaker = nullptr;  // words broken by hyphenation, when set
  const auto fits = [&](int size) {
    const double height = box.height();
    const double line_height = line_factor_ * size;
    for (bool fill : {false, true}) {
      if (Layout(words, box.width(), size, fill, false, breaker, &lines) &&
          lines.size() * line_height <= height) {
        return true;
      }
    }
    return false;
  };
  // The largest size that fits: bisection between the floor and the largest size; 0 if none.
  const auto largest = [&]() {
    if (fits(max_)) return max_;
    if (!fits(min_)) return 0;
    int lo = 0;                              // steps above the floor: fits
    int hi = (max_ - min_) / kSizeStep + 1;  // does not fit (max_ is one step above the last)
    const auto size_at = [&](int step) { return std::min(max_, min_ + step * kSizeStep); };
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      (fits(size_at(mid)) ? lo : hi) = mid;
    }
    return size_at(lo);
  };
  // Whole words are easier to read: hyphenation only when it allows a clearly larger size.
  const int whole = largest();
  int size = whole;
  if (hyphenator != nullptr && whole < max_) {
    hyphenator->Prepare(words);  // nothing to do when the painter prepared the puzzle's words
    breaker = hyphenator;
    const int hyphenated = largest();
    if (hyphenated > 0 && (whole == 0 || whole < hyphenated * kHyphenationGain)) {
      size = hyphenated;
    } else {
      breaker = nullptr;
    }
  }
  if (size > 0) {
    out.pixel_size = size;
    fits(size);
  } else {
    // Not even at the floor: the lines that fit, the last one ended with an ellipsis.
    out.pixel_size = min_;
    breaker = hyphenator;
    Layout(words, box.width(), min_, true, true, breaker, &lines);
    const int max_lines = std::max(1, static_cast<int>(box.height() / (line_factor_ * min_)));
    out.elided = true;
    if (lines.size() > max_lines) {
      lines = lines.mid(0, max_lines);
      QString last = lines.back();
      if (last.endsWith(kEllipsis)) last.chop(1);
      while (!last.isEmpty() && (Width(last + kEllipsis, min_) > box.width() ||
                                 last.back() == ' ' || last.back() == '-')) {
        last.chop(1);
      }
      lines.back() = last + kEllipsis;
    }
  }
  out.lines = lines;
  out.line_height = line_factor_ * out.pixel_size;
  return out;
}

}  // namespace kq::typeset
