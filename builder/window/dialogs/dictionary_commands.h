// The commands of the "&Wörterbuch" menu that work on files and the statistics and GREP
// boxes. Each file command shows the wait cursor from the moment its file dialog closes with
// OK until it ends; a cancelled file dialog ends it with no change.
#pragma once

#include <memory>

#include "builder/dictionary/bog_point.h"
#include "builder/window/dialogs/dialog_env.h"

namespace kq {

// Gives f the slot that owns the application's current dictionary, so that an operation may
// replace the store; the application holds whatever the slot holds afterwards.
void WithDictionarySlot(AppState& app, const std::function<void(std::unique_ptr<BogPoint>&)>& f);

// The file commands run on a worker thread while a progress box keeps the window painted. Its
// "Abbrechen" stops the work at the next point where the dictionary is whole, and a message
// then says what was kept: a stopped load keeps the former dictionary, a stopped join leaves
// it unchanged, a stopped subtraction has removed the words before the stop; an addition is
// one load and goes to its end.

// "Neuer Vokabeln &laden": a new store sized from the file (bytes / 5, at least 20000),
// which replaces the current dictionary once it has loaded.
void LoadNewVocabularyCommand(DialogEnv& env, AppState& app);
// "&Nachtragen Vokabeln": the words of the file that the dictionary lacks are added.
void AddVocabularyCommand(DialogEnv& env, AppState& app);
// "&Delete from a dictionary (sub)": "Ordbog Sutraher" ("Hej") first, then the file dialog;
// the words of the file are removed.
void SubtractVocabularyCommand(DialogEnv& env, AppState& app);
// "&Join with another dictionary (join)": keeps the words the file shares with the
// dictionary, through "bygtmp.dic" in the current folder.
void JoinVocabularyCommand(DialogEnv& env, AppState& app);
// "Vokabeln &speichern": saves under a name ending in ".dic" or ".DIC", else nothing.
void SaveVocabularyCommand(DialogEnv& env, AppState& app);
// "&Kurzinfo": the word counts by length.
void ShowStatisticsCommand(DialogEnv& env, AppState& app);
// "&Suchen": the GREP input dialog ("Wörter vom Grep"), proposing the last pattern, then the
// matching words (at most 2500 characters) in a box.
void GrepCommand(DialogEnv& env, AppState& app, DialogsState& state);

}  // namespace kq
