// Dictionary maintenance: load, add, subtract, join, save, single-word edits, statistics, grep.
// Each operation takes the path the user chose and the state it changes; the dialogs that
// choose paths and words belong to the front ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace kq {

constexpr int kStartupTotal = 130000;  // the empty store the program starts with
constexpr int kRebuildTotal = 110000;  // join and template loading
constexpr int kMinVocabularyTotal = 20000;
constexpr int kMinEmptyTotal = 1000;  // range of "make empty"
constexpr int kMaxEmptyTotal = 2000000;
constexpr int kGrepLimit = 2500;    // characters the grep result may hold
constexpr int kManiWordLimit = 39;  // characters the edit dialog's word field holds
inline constexpr char kJoinTempFile[] = "bygtmp.dic";

// Whether the text from the last full stop of path to its end is exactly ".txt", ".TXT",
// ".dic" or ".DIC" (loading) / ".dic" or ".DIC" (saving).
bool IsLoadExtension(std::string_view path);
bool IsSaveExtension(std::string_view path);

// The total for a new vocabulary from a file of `bytes` bytes: bytes / 5, at least 20000.
int NewVocabularyTotal(long long bytes);
// NewVocabularyTotal for the size of the file at path (0 bytes when it cannot be looked at).
int VocabularyTotalForFile(const std::string& path);

// Replaces the store by an empty one sized from the file and loads the file into it when its
// extension is one for loading. A missing file shows the path with the caption "Cannot find
// file" (stop icon) and leaves the store alone; answers false then, true otherwise.
bool LoadNewVocabulary(std::unique_ptr<BogPoint>& store, const std::string& path,
                       const Alphabet& alphabet, Prompter& prompter);

// Loads the file into the store when its extension is one for loading.
void AddVocabulary(BogPoint& store, const std::string& path, const Alphabet& alphabet,
                   Prompter& prompter);

// Whether SubtractVocabulary shows its "Ordbog Sutraher" ("Hej") first: a caller that has
// shown it already (before its file dialog) passes kNo.
enum class AnnounceSubtraction : bool { kNo, kYes };

// Shows "Ordbog Sutraher" ("Hej") unless announce is kNo, then removes every word of the file
// that the store holds. False when the extension is not one for loading or the file cannot be
// read (after the loader's message); the store is unchanged then. When `stop` is raised (from
// another thread) the words after the one at hand are left alone; the store stays consistent.
bool SubtractVocabulary(BogPoint& store, const std::string& path, const Alphabet& alphabet,
                        Prompter& prompter, const StopFlag* stop = nullptr,
                        AnnounceSubtraction announce = AnnounceSubtraction::kYes);

// Keeps the words that the file shares with the store, in the order of the file: writes them
// to temp_path as a coded file, then replaces the store by a new one for the total 110000
// loaded from temp_path (which stays on disk). Answers true when the store was replaced.
// Nothing happens for an extension not for loading. When the file cannot be read or
// temp_path cannot be written, shows "Fehler im Öffnen der Datei für das Einlesen des
// Wörterbuches" with the file as caption, keeps the store as it was (an earlier temp_path is
// never taken for the result) and answers false, with the reason in *reason when given.
// When `stop` is raised (from another thread) before the new store replaces the old one, the
// join ends there without a message, keeping the store, and answers false.
bool JoinVocabulary(std::unique_ptr<BogPoint>& store, const std::string& path,
                    const Alphabet& alphabet, Random& random, Prompter& prompter,
                    const std::string& temp_path = kJoinTempFile, std::string* reason = nullptr,
                    const StopFlag* stop = nullptr);

// Saves the store when the extension is ".dic" or ".DIC"; otherwise nothing is saved or shown
// and the answer is false.
bool SaveVocabulary(const BogPoint& store, const std::string& path, const Alphabet& alphabet,
                    Random& random, Prompter& prompter);

// Shows the statistics text with the caption "Anzahl Wörter im Wörterbuch nach Wortlänge
// verteilt".
void ShowStatistics(const BogPoint& store, Prompter& prompter);

// The grep result for a pattern of 2..25 characters ('?', '.', ' ' open): matching words in
// enumeration order, each followed by a space, as long as the running total of word length + 1
// stays within 2500. Words are cp1252 display characters.
std::string GrepText(const BogPoint& store, std::string_view pattern, const Alphabet& alphabet,
                     uint32_t& rotation);
// GrepText shown with the caption "Wörter vom Grep"; a pattern of fewer than 2 or more than 25
// characters does nothing.
void GrepWords(const BogPoint& store, std::string_view pattern, const Alphabet& alphabet,
               uint32_t& rotation, Prompter& prompter);

// The word buttons of the edit dialog; each reads at most 39 characters of the field and does
// nothing for an empty one.
void ManiInsert(BogPoint& store, std::string_view field, const Alphabet& alphabet,
                Prompter& prompter);
void ManiDelete(BogPoint& store, std::string_view field, const Alphabet& alphabet,
                Prompter& prompter);
// Shows "Die Zugehörigkeit zum Wörterbuch überprüfen" with "Das Wort gibt es" or "Das Wort
// fehlt" as caption; answers whether the word is present.
bool ManiTest(const BogPoint& store, std::string_view field, const Alphabet& alphabet,
              Prompter& prompter);
// "Make empty": reads the leading digits of text (none gives 0). Out of 1000..2000000 shows the
// range message (stop icon) and answers false, so the caller asks again; otherwise replaces the
// store by an empty one of that total, shows "Ein leeres Wörterbuch ist hergestellt"
// ("GEMACHT") and answers true.
bool ManiMakeEmpty(std::unique_ptr<BogPoint>& store, std::string_view text, Prompter& prompter);

}  // namespace kq
