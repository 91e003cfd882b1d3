// The file commands of the dictionary menu, the statistics and GREP.
#include "builder/window/dialogs/dictionary_commands.h"

#include "builder/dictionary/dictionary_maintenance.h"
#include "builder/window/dialogs/input_dialog.h"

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

const QString kLoadingText = QStringLiteral("Wörter laden - bitte warten Sie");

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

std::optional<std::string> AskDictionaryFile(DialogEnv& env, AppState& app, FileDialogMode mode) {
  return env.ask_file(app.config().record(FileKind::kDictionary), mode);
}

}  // namespace

void LoadNewVocabularyCommand(DialogEnv& env, AppState& app) {
  const auto path = AskDictionaryFile(env, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyCursor busy;
  const Alphabet alphabet = app.work().alphabet();
  // The new store is made beside the current one, which stays until the load is through: a
  // load the person stops leaves the dictionary as it was.
  std::unique_ptr<BogPoint> loaded;
  bool found = false;
  const bool cancelled = env.run_long(kLoadingText, [&](Prompter& p, const StopFlag&) {
    found = LoadNewVocabulary(loaded, *path, alphabet, p);
  });
  if (!found) return;
  if (cancelled) {
    env.prompter->Show(kLoadStoppedText, kStoppedCaption);
    return;
  }
  app.work().ReplaceDictionary(std::shared_ptr<BogPoint>(std::move(loaded)));
  app.work().LoadScoresOf(*path, *env.prompter, *path);
}

void AddVocabularyCommand(DialogEnv& env, AppState& app) {
  const auto path = AskDictionaryFile(env, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyCursor busy;
  const Alphabet alphabet = app.work().alphabet();
  BogPoint& store = app.work().EditDictionary();
  // One load into the dictionary: its end is the first point where it can stop.
  const bool cancelled = env.run_long(kLoadingText, [&](Prompter& p, const StopFlag&) {
    AddVocabulary(store, *path, alphabet, p);
  });
  if (cancelled) env.prompter->Show(kAddStoppedText, kStoppedCaption);
}

namespace {

// The subtraction announces itself with "Ordbog Sutraher"; the command has shown that box
// before its file dialog already, so the operation's own is passed over once.
class SkipAnnouncement : public Prompter {
 public:
  explicit SkipAnnouncement(Prompter& inner) : inner_(inner) {}
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override {
    if (!skipped_ && text == "Ordbog Sutraher" && caption == "Hej") {
      skipped_ = true;
      return DefaultAnswer(buttons);
    }
    return inner_.Show(text, caption, icon, buttons);
  }

 private:
  Prompter& inner_;
  bool skipped_ = false;
};

}  // namespace

void SubtractVocabularyCommand(DialogEnv& env, AppState& app) {
  env.prompter->Show("Ordbog Sutraher", "Hej");
  const auto path = AskDictionaryFile(env, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyCursor busy;
  const Alphabet alphabet = app.work().alphabet();
  BogPoint& store = app.work().EditDictionary();
  const bool cancelled = env.run_long(kLoadingText, [&](Prompter& p, const StopFlag& stop) {
    SkipAnnouncement once(p);
    SubtractVocabulary(store, *path, alphabet, once, &stop);
  });
  if (cancelled) env.prompter->Show(kSubStoppedText, kStoppedCaption);
}

void JoinVocabularyCommand(DialogEnv& env, AppState& app) {
  const auto path = AskDictionaryFile(env, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyCursor busy;
  const Alphabet alphabet = app.work().alphabet();
  const std::string temp = env.InCurrentFolder(kJoinTempFile);
  Random& random = app.work().random();
  bool cancelled = false;
  bool joined = false;
  WithDictionarySlot(app, [&](std::unique_ptr<BogPoint>& slot) {
    cancelled = env.run_long(kLoadingText, [&](Prompter& p, const StopFlag& stop) {
      joined = JoinVocabulary(slot, *path, alphabet, random, p, temp, nullptr, &stop);
    });
  });
  if (cancelled) env.prompter->Show(joined ? kJoinLateText : kJoinStoppedText, kStoppedCaption);
}

void SaveVocabularyCommand(DialogEnv& env, AppState& app) {
  const auto path = AskDictionaryFile(env, app, FileDialogMode::kSave);
  if (!path) return;
  BusyCursor busy;
  SaveVocabulary(*app.work().dictionary(), *path, app.work().alphabet(), app.work().random(),
                 *env.prompter);
}

void ShowStatisticsCommand(DialogEnv& env, AppState& app) {
  ShowStatistics(*app.work().dictionary(), *env.prompter);
}

void GrepCommand(DialogEnv& env, AppState& app, DialogsState& state) {
  InputDialog dialog(env.parent, QStringLiteral("Wörter vom Grep"),
                     QStringLiteral("Schreiben Sie was Sie vom Wort kennen (? oder . für "
                                    "unbekannte Buchstaben)"),
                     state.grep_pattern, DialogsState::kGrepChars);
  if (env.exec(dialog) != QDialog::Accepted) return;
  state.grep_pattern = dialog.text().left(DialogsState::kGrepChars);
  GrepWords(*app.work().dictionary(), Cp1252Of(state.grep_pattern), app.work().alphabet(),
            app.work().rotation(), *env.prompter);
}

}  // namespace kq
