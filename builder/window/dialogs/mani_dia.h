// ManiDia, "Wörterbuch manipulieren": insert, delete and test single words, or make the
// dictionary empty.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "builder/dictionary/bog_point.h"
#include "builder/window/dialogs/dialog_env.h"

class QLineEdit;

namespace kq {

// The dialog stays open after every button but "Schließen" (id 1), which closes it. The word
// buttons read at most 39 characters of the field and do nothing for an empty one.
class ManiDia : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWordField = 110;
  static constexpr int kInsert = 102;
  static constexpr int kTest = 103;
  static constexpr int kDelete = 104;
  static constexpr int kMakeEmpty = 109;

  // store: the slot of the current dictionary (the "make empty" button replaces it).
  ManiDia(DialogEnv& env, std::unique_ptr<BogPoint>& store, const Alphabet& alphabet);

  QLineEdit* wordField() const { return word_; }

 private:
  std::string Word() const;
  void MakeEmpty();

  DialogEnv& env_;
  std::unique_ptr<BogPoint>& store_;
  const Alphabet& alphabet_;
  QLineEdit* word_;
};

// The command "&Inhalt ändern": runs ManiDia on the current dictionary.
void RunManiDia(DialogEnv& env, AppState& app);

}  // namespace kq
