// Fitting a clue's text into its box (a clue cell or one half of it): line breaks at spaces
// and hyphens, hyphenation of long words, and the largest font size from a range that fits.
#pragma once

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace kq::typeset {

class Hyphenator;

struct FittedText {
  QStringList lines;
  int pixel_size = 0;  // the font's pixel size (in the box's units)
  double line_height = 0;
  bool elided = false;  // did not fit at the smallest size: cut and ended with "…"
};

// Fits texts of one font family into boxes. Widths are measured once per piece of text at a
// reference size without hinting and scaled, so fitting a puzzle's clues stays fast and gives
// the same lines on screen, in PDF and on paper. Not thread-safe: one painting thread uses it.
class ClueFitter {
 public:
  // font: the family and style; sizes in the box's units, largest and smallest (the floor).
  ClueFitter(const QFont& font, int max_pixel_size, int min_pixel_size);

  // The lines of text at the largest size from max to min (in steps from min) that fits into box:
  // every line no wider than the box, all lines together no taller. Lines break at spaces and
  // hyphens; words are hyphenated when that allows a clearly larger size, or is the only way to fit
  // (hyphenator may be null: then never). What does not fit at
  // the smallest size is cut: the lines that fit, the last ending in "…", each no wider than
  // the box.
  FittedText Fit(const QString& text, const QSizeF& box, Hyphenator* hyphenator);

  int max_pixel_size() const { return max_; }
  // The font at a pixel size, as Fit measured it.
  QFont FontAt(int pixel_size) const;
  // The width of text at a pixel size, as Fit measures it.
  double Width(const QString& text, int pixel_size);

 private:
  bool Layout(const QStringList& words, double width, int pixel_size, bool fill_lines, bool force,
              Hyphenator* hyphenator, QStringList* lines);

  QFont font_;
  int max_ = 0;
  int min_ = 0;
  double line_factor_ = 1.2;                 // line height per pixel of size
  QHash<QString, double> reference_widths_;  // at kReferenceSize
};

}  // namespace kq::typeset
