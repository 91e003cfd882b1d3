// Forced words: crosswords that must contain given words, typed or drawn from a word file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/generator/run.h"
#include "builder/model/samling.h"
#include "builder/model/simpelarr.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace kq {

// The forced-word list: room for 100 words of at most 39 characters (upper case, cp1252).
class Tvang {
 public:
  static constexpr int kMaxWords = 100;
  static constexpr int kMaxLength = 39;

  struct Word {
    char text[kMaxLength + 1] = {};
    int len = 0;
    std::string_view view() const { return std::string_view(text, static_cast<size_t>(len)); }
  };

  int count() const { return count_; }
  const Word& operator[](int i) const { return words_[i]; }
  // Appends a word. Refused (false) when it is empty, longer than kMaxLength or the list is
  // full: a cut word would be another word.
  bool Add(std::string_view word);
  void Clear() { count_ = 0; }

 private:
  Word words_[kMaxWords];
  int count_ = 0;
};

// What the forced-word dialog sets, kept for the program run.
struct ForcedWordSettings {
  bool use_word_file = true;  // draw from word_file instead of the typed words
  int draw_count = 6;         // N: words to draw
  std::string word_file;
  // Where the typed words live: "tvang.txt" in the folder the program started in (the
  // application state sets the full path; a relative one is taken against the working folder).
  std::string typed_words_file = "tvang.txt";
};

// A line of a word file as a forced word: characters below '!' removed from the end, upper
// case (cp1252 letters too). A UTF-8 line is read as UTF-8. "" for a blank line.
std::string ForcedWordFromLine(std::string_view line);

// The dialog's opening text: the words of "tvang.txt" joined by "\r\n" ("" when missing).
std::string ForcedWordsEditText(const ForcedWordSettings& settings);
// The dialog's OK: writes the typed text and a newline to "tvang.txt", then stores chosen
// into settings. When the file cannot be created shows "Kunne ikke finde/åbne filen
// Tvang.txt\nDin opsætning er IKKE ændret" / "FEJL" and leaves settings unchanged.
bool StoreForcedWordsDialog(std::string_view typed_text, const ForcedWordSettings& chosen,
                            ForcedWordSettings& settings, Prompter& prompter);

// Reads the typed words of path into list (replacing it), each once; a UTF-8 byte-order mark
// at the start is skipped. When the file cannot be read shows
// "Kunne ikke finde/åbne filen" with the path as caption and answers false.
bool ReadForcedWords(Tvang& list, const std::string& path, Prompter& prompter);

// The letters (bit k for letter number k) that some word of the dictionary holds.
uint32_t LettersInUse(const BogPoint& dictionary);

// Why word cannot be a forced word: "" when every character is a letter of the alphabet that
// some dictionary word holds (letters_in_use, from LettersInUse) and the word fits the list;
// otherwise a German sentence naming the word and the character (a '#', '?', space, digit, a
// letter the dictionary spells otherwise).
std::string ForcedWordProblem(std::string_view word, const Alphabet& alphabet,
                              uint32_t letters_in_use);

// Checks every word of list with ForcedWordProblem (dictionary may be null: every letter of
// the alphabet is then in use); false after a message on the first word that fails.
bool CheckForcedWords(const Tvang& list, const Alphabet& alphabet, const BogPoint* dictionary,
                      Prompter& prompter);

// What a word file holds for a model: the words whose length is that of a slot, each once,
// without those ForcedWordProblem refuses (when alphabet is given; counted in dropped).
struct WordFileSummary {
  bool readable = false;
  int lines = 0;    // words read (non-blank lines)
  int dropped = 0;  // fitting words refused for their characters
  std::vector<std::string> kept;
};
WordFileSummary ReadWordFile(const std::string& path, const Samling& model,
                             const Alphabet* alphabet = nullptr,
                             const BogPoint* dictionary = nullptr);

// Draws min(N, fitting words, 100) different words at random from the settings' word file,
// keeping only words whose length is that of a slot of the model (and, with an alphabet,
// whose characters ForcedWordProblem accepts), never more words of one length than the model
// has slots of it; reseeds random from the clock's calendar time first when reseed is set.
// N in settings drops to the number of fitting words when there are fewer. False, without a
// message, when the file cannot be read or no word fits.
bool DrawForcedWords(Tvang& list, ForcedWordSettings& settings, const Samling& model,
                     Random& random, Clock& clock, const Alphabet* alphabet = nullptr,
                     const BogPoint* dictionary = nullptr, bool reseed = true);

// Places words k, k+1, ... of list into randomly chosen slots of matching length whose
// letters agree (choosing among the first 40 such slots in slot-list order) and writes them
// into the grid. No backtracking: false as soon as a word finds no slot.
bool PlaceForcedWords(Simpelarr& grid, const Tvang& list, int k, Random& random,
                      Prompter& prompter);

// One attempt: places the words (up to 100 tries; a placement counts only when the filler's
// MayFill accepts it; kNotPlaced when none succeeds), builds a
// new walk around them when the filler uses one (replacing ctx.walk; no optimiser) and fills
// the rest. On success stores the raw crossword as AttemptWithoutLetters does and copies it
// into the model.
AttemptResult AttemptWithForcedWords(RunContext& ctx, const Tvang& list);

// Whether every word of list has the length of some slot of the model; false after a
// message naming the first word that has none (it could never be placed).
bool ForcedWordsFitSlots(const Tvang& list, const Samling& model, Prompter& prompter);

// Attempts in a row whose words found no slots, after which a forced-word run gives up.
constexpr int kMaxUnplacedAttempts = 20;

// The forced-word run, after the dialog: typed words from settings.typed_words_file (each
// checked with CheckForcedWords), or a new draw from the word file before every fifth attempt
// and after every attempt whose drawn words could not be placed; stops as RunGeneration
// does, at once when a draw fails or a typed word is refused or fits no slot, and after
// kMaxUnplacedAttempts attempts in a row whose words could not be placed together (with a
// message saying so). False when nothing ran.
bool RunForcedWords(RunContext& ctx, ForcedWordSettings& settings, Tvang& list);

}  // namespace kq
