// The walk: the ordered list of slots the fill visits, its file form and its six seed values.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "builder/model/simpelarr.h"

namespace kq {

// One walk stop: a cell of a slot (usually its first), the direction, and how far the search
// jumps back when this slot has no candidate word. x < 0 marks the end of the walk.
struct Vejstop : OrdBase {
  int nr = 0;             // position number, 1-based
  int rc = 0;             // back-jump count: extra levels abandoned when the slot has no word
  EtOrd* slot = nullptr;  // slot found by the optimiser; valid only while it runs, never stored
  int type = 0;           // 0..3, cycled by the walk editor; stored, ignored by the search
};

// The walk in use and its seed values. The walk ends at the first stop with x < 0; stops
// behind it are kept but ignored by every user. No stops at all means there is no walk.
struct Walk {
  std::vector<Vejstop> stops;
  // (s1, s2, s3) and (s4, s5, s6): the two seed slots as (x, y, dir). A first value > 0
  // names a slot by that cell; 0 means the first (second) stop's slot; < 0 means no seed.
  std::array<int, 6> seeds{};

  bool empty() const { return stops.empty(); }
  // Index of the first end marker, or stops.size() when there is none.
  size_t End() const;
  // Number of real stops (those before the end marker).
  size_t StopCount() const { return End(); }

  // Editing seam for the walk editor: insert a stop after index i (at the front when
  // i == npos), erase the stop at index i. Both renumber nothing; call NumberStops.
  static constexpr size_t npos = static_cast<size_t>(-1);
  void InsertAfter(size_t i, const Vejstop& stop);
  void Erase(size_t i);
};

// A blank stop: x = y = len = -1, dir 0, every other field 0.
Vejstop BlankStop();
// The end marker a built walk carries: x = -1, y = 1, dir 1, len 0.
Vejstop BuiltEndMarker();

// Reads a walk file, replacing the walk and, when the header line is present, the seeds; a
// file without the header takes seeds (x, y, dir) of its first stop and "no second seed".
// False when the file cannot be read; the walk and the seeds are then unchanged.
// With problem given: why the file cannot be read (on false), or the first line that ends the
// walk before its end marker without being a stop, or a stop with a direction other than 0
// and 1 ("PATH line N: ..."; "" when none). A UTF-8 byte-order mark is skipped.
bool ReadWalkFile(const std::string& path, Walk& walk, std::string* problem = nullptr);
// Writes the header, every stop up to and including the first end marker and the closing
// line, through a temporary file (an earlier file survives a failed write). False on failure.
bool WriteWalkFile(const std::string& path, const Walk& walk);
// The file text WriteWalkFile stores (LF line ends; CR LF on disk).
std::string WalkFileText(const Walk& walk);

// Sets nr = 1, 2, ... on every stop that has a successor.
void NumberStops(Walk& walk);
// Exchanges x and y and flips the direction of every stop before the end marker, as
// transposing the model requires.
void TransposeWalk(Walk& walk);

}  // namespace kq
