// The finishing table's way from files to puzzles and back: raw crosswords are finished (words,
// clues, clue cells, solution word) as they arrive, ipuz files are read and written, and the
// solution word is changed. Threads: the GUI thread only (the clue libraries are opened there,
// on first use; finishing a puzzle takes milliseconds).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>

#include "builder/clues/clue_library.h"
#include "builder/clues/puzzle.h"

namespace kq {

// The places of the clue data: the bundled clues/ folder, the person's clue file, Hunspell's
// dictionaries.
clues::ClueLibraryPlaces DefaultClueLibraryPlaces();

// The clue library of each language, opened when first asked for.
class ClueLibraries {
 public:
  explicit ClueLibraries(clues::ClueLibraryPlaces places) : places_(std::move(places)) {}
  // The library of a language; nullptr when it cannot be opened, with the reason (naming the
  // file) in *error. A library that could not be opened is not tried again.
  clues::ClueLibrary* Get(int language, QString* error);
  const clues::ClueLibraryPlaces& places() const { return places_; }

 private:
  clues::ClueLibraryPlaces places_;
  struct Opened {
    std::unique_ptr<clues::ClueLibrary> library;  // null: could not be opened, for error
    QString error;
  };
  std::map<int, Opened> open_;
};

// The seed of every automatic choice on the table: the same raw crossword is always finished
// alike.
inline constexpr std::uint64_t kFinishSeed = 1;

// A puzzle file opened on the table.
struct OpenedPuzzle {
  clues::Puzzle puzzle;
  bool ipuz = false;  // read from an ipuz file (it is then the puzzle's file)
  QStringList notes;  // what the finishing found worth saying: words without a clue cell etc.
  QString summary;    // one line: words, clued automatically, left open, bent arrows
};

// Opens path: an ipuz file as it is, a raw crossword finished in `language` (FinishPuzzle:
// clues from the library when it opened, laid out, a solution word chosen). False with the file and
// the reason in *error when it is neither.
bool OpenPuzzleFile(const QString& path, ClueLibraries& libraries, int language, OpenedPuzzle* out,
                    QString* error);

// Writes the puzzle as ipuz to path, replacing the file only when the whole text was written.
bool SaveIpuz(const clues::Puzzle& puzzle, const QString& path, QString* error);

// Sets the solution word of puzzle: word (any case) placed into the grid, or, when word is
// empty, one chosen from the library's candidates. False with a German reason in *error, and
// puzzle unchanged, when the grid cannot take the word or no candidate fits.
bool ChangeSolutionWord(clues::Puzzle& puzzle, const QString& word,
                        const clues::ClueLibrary* library, QString* error);

}  // namespace kq
