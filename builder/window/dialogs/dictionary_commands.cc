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

std::optional<std::string> AskDictionaryFile(DialogEnv& env, AppState& app, FileDialogMode mode) {
  return env.ask_file(app.config().record(FileKind::kDictionary), mode);
}

}  // namespace

void LoadNewVocabularyCommand(DialogEnv& env, AppState& app) {
  const auto path = AskDictionaryFile(env, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyCursor busy;
  const Alphabet alphabet = app.work().alphabet();
  WithDictionarySlot(app, [&](std::unique_ptr<BogPoint>& slot) {
    env.run_long(kLoadingText, [&](Prompter& p) { LoadNewVocabulary(slot, *path, alphabet, p); });
  });
}

void AddVocabularyCommand(DialogEnv& env, AppState& app) {
  const auto path = AskDictionaryFile(env, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyCursor busy;
  const Alphabet alphabet = app.work().alphabet();
  BogPoint& store = app.work().EditDictionary();
  env.run_long(kLoadingText, [&](Prompter& p) { AddVocabulary(store, *path, alphabet, p); });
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
  env.run_long(kLoadingText, [&](Prompter& p) {
    SkipAnnouncement once(p);
    SubtractVocabulary(store, *path, alphabet, once);
  });
}

void JoinVocabularyCommand(DialogEnv& env, AppState& app) {
  const auto path = AskDictionaryFile(env, app, FileDialogMode::kOpen);
  if (!path) return;
  BusyCursor busy;
  const Alphabet alphabet = app.work().alphabet();
  const std::string temp = env.InCurrentFolder(kJoinTempFile);
  Random& random = app.work().random();
  WithDictionarySlot(app, [&](std::unique_ptr<BogPoint>& slot) {
    env.run_long(kLoadingText,
                 [&](Prompter& p) { JoinVocabulary(slot, *path, alphabet, random, p, temp); });
  });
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
