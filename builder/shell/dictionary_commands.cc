// The dictionary menu's commands over the port.
#include "builder/shell/dictionary_commands.h"

#include "builder/dictionary/dictionary_maintenance.h"
#include "builder/shell/working_file.h"
#include "platform/cp1252.h"

namespace kq {

void WithDictionarySlot(AppState& app, const std::function<void(std::unique_ptr<BogPoint>&)>& f) {
  // The slot takes the store's words over for the operation (no fill uses the store while a
  // command runs); whatever the operation leaves in it becomes the current dictionary.
  auto slot = std::make_unique<BogPoint>(std::move(app.work().EditDictionary()));
  f(slot);
  if (!slot) slot = std::make_unique<BogPoint>(LoadedWork::kStartTotal);
  app.work().ReplaceDictionary(std::shared_ptr<BogPoint>(std::move(slot)));
}

namespace {

constexpr char kLoadingText[] = "Wörter laden - bitte warten Sie";

// What a stopped command kept.
constexpr char kStoppedCaption[] = "Abgebrochen";
constexpr char kLoadStoppedText[] =
    "Das Laden wurde abgebrochen.\nDas bisherige Wörterbuch ist geblieben.";
constexpr char kAddStoppedText[] =
    "Die Wörter der Datei waren schon hinzugefügt, als abgebrochen wurde.\nSie bleiben im "
    "Wörterbuch.";
constexpr char kSubStoppedText[] =
    "Das Entfernen wurde abgebrochen.\nDie Wörter bis dahin sind aus dem Wörterbuch entfernt, "
    "die übrigen nicht.";
constexpr char kJoinStoppedText[] =
    "Das Verbinden wurde abgebrochen.\nDas Wörterbuch ist unverändert.";
constexpr char kJoinLateText[] =
    "Das Verbinden war schon fertig, als abgebrochen wurde.\nDas Wörterbuch enthält nur noch die "
    "gemeinsamen Wörter.";

std::optional<std::string> AskDictionaryFile(ShellPort& port, AppState& app, FileDialogMode mode) {
  return port.AskFile(app.config().record(FileKind::kDictionary), mode);
}

// Text typed in the window (UTF-8) as the core's cp1252 bytes; characters cp1252 lacks
// become '?'.
std::string Cp1252Of(std::string_view utf8) {
  std::string out;
  Utf8ToCp1252(utf8, &out);
  return out;
}

}  // namespace

void LoadNewVocabularyCommand(ShellPort& port, AppState& app) {
  const auto path = AskDictionaryFile(port, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyScope busy(port);
  const Alphabet alphabet = app.work().alphabet();
  // The new store is made beside the current one, which stays until the load is through: a
  // load the person stops leaves the dictionary as it was.
  std::unique_ptr<BogPoint> loaded;
  bool found = false;
  const bool cancelled = port.RunLong(kLoadingText, [&](Prompter& p, const StopFlag&) {
    found = LoadNewVocabulary(loaded, *path, alphabet, p);
  });
  if (!found) return;
  if (cancelled) {
    port.prompter().Show(kLoadStoppedText, kStoppedCaption);
    return;
  }
  app.work().ReplaceDictionary(std::shared_ptr<BogPoint>(std::move(loaded)));
  app.work().LoadScoresOf(*path, port.prompter(), *path);
}

void AddVocabularyCommand(ShellPort& port, AppState& app) {
  const auto path = AskDictionaryFile(port, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyScope busy(port);
  const Alphabet alphabet = app.work().alphabet();
  BogPoint& store = app.work().EditDictionary();
  // One load into the dictionary: its end is the first point where it can stop.
  const bool cancelled = port.RunLong(kLoadingText, [&](Prompter& p, const StopFlag&) {
    AddVocabulary(store, *path, alphabet, p);
  });
  if (cancelled) port.prompter().Show(kAddStoppedText, kStoppedCaption);
}

void SubtractVocabularyCommand(ShellPort& port, AppState& app) {
  // The subtraction announces itself before the file dialog, so the operation does not again.
  port.prompter().Show("Ordbog Sutraher", "Hej");
  const auto path = AskDictionaryFile(port, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyScope busy(port);
  const Alphabet alphabet = app.work().alphabet();
  BogPoint& store = app.work().EditDictionary();
  const bool cancelled = port.RunLong(kLoadingText, [&](Prompter& p, const StopFlag& stop) {
    SubtractVocabulary(store, *path, alphabet, p, &stop, AnnounceSubtraction::kNo);
  });
  if (cancelled) port.prompter().Show(kSubStoppedText, kStoppedCaption);
}

void JoinVocabularyCommand(ShellPort& port, AppState& app) {
  const auto path = AskDictionaryFile(port, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyScope busy(port);
  const Alphabet alphabet = app.work().alphabet();
  const std::string temp = WorkingFile(app, kJoinTempFile);
  Random& random = app.work().random();
  bool cancelled = false;
  bool joined = false;
  WithDictionarySlot(app, [&](std::unique_ptr<BogPoint>& slot) {
    cancelled = port.RunLong(kLoadingText, [&](Prompter& p, const StopFlag& stop) {
      joined = JoinVocabulary(slot, *path, alphabet, random, p, temp, nullptr, &stop);
    });
  });
  if (cancelled) port.prompter().Show(joined ? kJoinLateText : kJoinStoppedText, kStoppedCaption);
}

void SaveVocabularyCommand(ShellPort& port, AppState& app) {
  const auto path = AskDictionaryFile(port, app, FileDialogMode::kSave);
  if (!path) return;
  BusyScope busy(port);
  SaveVocabulary(*app.work().dictionary(), *path, app.work().alphabet(), app.work().random(),
                 port.prompter());
}

void ShowStatisticsCommand(ShellPort& port, AppState& app) {
  ShowStatistics(*app.work().dictionary(), port.prompter());
}

void GrepCommand(ShellPort& port, AppState& app, std::string& last_pattern) {
  const auto typed =
      port.AskText({"Wörter vom Grep",
                    "Schreiben Sie was Sie vom Wort kennen (? oder . für unbekannte Buchstaben)",
                    last_pattern, kGrepChars});
  if (!typed) return;
  // One byte a character in the core's code: the pattern is cut there.
  std::string pattern = Cp1252Of(*typed);
  if (pattern.size() > static_cast<size_t>(kGrepChars)) pattern.resize(kGrepChars);
  last_pattern = Cp1252ToUtf8(pattern);
  GrepWords(*app.work().dictionary(), pattern, app.work().alphabet(), app.work().rotation(),
            port.prompter());
}

void DictionaryEditor::Insert(std::string_view word) {
  ManiInsert(*store_, Cp1252Of(word), alphabet_, port_.prompter());
}

void DictionaryEditor::Delete(std::string_view word) {
  ManiDelete(*store_, Cp1252Of(word), alphabet_, port_.prompter());
}

void DictionaryEditor::Test(std::string_view word) {
  ManiTest(*store_, Cp1252Of(word), alphabet_, port_.prompter());
}

void DictionaryEditor::MakeEmpty() {
  std::string text = kEmptyProposal;
  for (;;) {
    const auto typed = port_.AskText(
        {"Neues Wörterbuch", "Für wieviele Wörter soll es etwa Platz geben im neuen Wörterbuch?",
         text, kEmptyChars});
    if (!typed) return;
    text = *typed;
    if (ManiMakeEmpty(store_, Cp1252Of(text), port_.prompter())) return;
  }
}

void EditDictionaryCommand(ShellPort& port, AppState& app,
                           const std::function<void(DictionaryEditor&)>& show) {
  const Alphabet alphabet = app.work().alphabet();
  WithDictionarySlot(app, [&](std::unique_ptr<BogPoint>& slot) {
    DictionaryEditor editor(port, slot, alphabet);
    show(editor);
  });
}

}  // namespace kq
