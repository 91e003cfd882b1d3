// The commands of the "&Wörterbuch" menu: the file commands, the statistics, GREP and the
// single-word changes of the dictionary editing dialog. Each file command shows the wait
// cursor from the moment its file dialog closes with OK until it ends; a cancelled file
// dialog ends it with no change. No Qt; every call comes from the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_maintenance.h"
#include "builder/shell/app_state.h"
#include "builder/shell/port.h"

namespace kq {

// Gives f the slot that owns the application's current dictionary, so that an operation may
// replace the store; the application holds whatever the slot holds afterwards.
void WithDictionarySlot(AppState& app, const std::function<void(std::unique_ptr<BogPoint>&)>& f);

// The file commands run through the port's long work (a worker with a progress box in the
// window). Its "Abbrechen" stops the work at the next point where the dictionary is whole, and
// a message then says what was kept: a stopped load keeps the former dictionary, a stopped
// join leaves it unchanged, a stopped subtraction has removed the words before the stop; an
// addition is one load and goes to its end.

// "Neuer Vokabeln &laden": a new store sized from the file (bytes / 5, at least 20000),
// which replaces the current dictionary, and takes the file's scores, once it has loaded.
void LoadNewVocabularyCommand(ShellPort& port, AppState& app);
// "&Nachtragen Vokabeln": the words of the file that the dictionary lacks are added.
void AddVocabularyCommand(ShellPort& port, AppState& app);
// "&Delete from a dictionary (sub)": "Ordbog Sutraher" ("Hej") first, then the file dialog;
// the words of the file are removed.
void SubtractVocabularyCommand(ShellPort& port, AppState& app);
// "&Join with another dictionary (join)": keeps the words the file shares with the
// dictionary, through the working file "bygtmp.dic".
void JoinVocabularyCommand(ShellPort& port, AppState& app);
// "Vokabeln &speichern": saves under a name ending in ".dic" or ".DIC", else nothing.
void SaveVocabularyCommand(ShellPort& port, AppState& app);
// "&Kurzinfo": the word counts by length.
void ShowStatisticsCommand(ShellPort& port, AppState& app);

// The most characters a GREP pattern has (its buffer holds one more for the terminator).
inline constexpr int kGrepChars = 29;
// "&Suchen": asks for the pattern ("Wörter vom Grep"), proposing last_pattern, then shows the
// matching words (at most 2500 characters) in a box. last_pattern (UTF-8) becomes the pattern
// given; a cancelled question changes nothing.
void GrepCommand(ShellPort& port, AppState& app, std::string& last_pattern);

// The operations of the dictionary editing dialog ("Wörterbuch manipulieren") on the slot of
// the current dictionary. Words are as typed (UTF-8); the core reads at most 39 characters
// and does nothing for an empty word.
class DictionaryEditor {
 public:
  // The proposal of the first "Neues Wörterbuch" question and the characters its field takes.
  static constexpr char kEmptyProposal[] = "110000";
  static constexpr int kWordChars = kManiWordLimit;  // what the word field takes
  static constexpr int kEmptyChars = 7;

  // REQUIRES: port, store and alphabet outlive the editor.
  DictionaryEditor(ShellPort& port, std::unique_ptr<BogPoint>& store, const Alphabet& alphabet)
      : port_(port), store_(store), alphabet_(alphabet) {}

  void Insert(std::string_view word);
  void Delete(std::string_view word);
  void Test(std::string_view word);
  // "&Nullstellen": asks for the new store's size until a size in range is given (the refused
  // text proposed again) or the question is cancelled (nothing changes then).
  void MakeEmpty();

 private:
  ShellPort& port_;
  std::unique_ptr<BogPoint>& store_;
  const Alphabet& alphabet_;
};

// "&Inhalt ändern": show runs the editing dialog with an editor of the current dictionary.
void EditDictionaryCommand(ShellPort& port, AppState& app,
                           const std::function<void(DictionaryEditor&)>& show);

}  // namespace kq
