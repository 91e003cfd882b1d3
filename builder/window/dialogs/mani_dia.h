// ManiDia, "Wörterbuch manipulieren": insert, delete and test single words, or make the
// dictionary empty.
#pragma once

#include <QDialog>

#include "builder/shell/dictionary_commands.h"
#include "builder/window/dialogs/dialog_port.h"

class QLineEdit;

namespace kq {

// The dialog stays open after every button but "Schließen" (id 1), which closes it. The word
// buttons hand the field's text to the editor, which does nothing for an empty one.
class ManiDia : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWordField = 110;
  static constexpr int kInsert = 102;
  static constexpr int kTest = 103;
  static constexpr int kDelete = 104;
  static constexpr int kMakeEmpty = 109;

  // editor: the operations on the current dictionary's slot; it outlives the dialog.
  ManiDia(QWidget* parent, DictionaryEditor& editor);

  QLineEdit* wordField() const { return word_; }

 private:
  std::string Word() const;

  DictionaryEditor& editor_;
  QLineEdit* word_;
};

// The command "&Inhalt ändern": runs ManiDia on the current dictionary.
void RunManiDia(DialogPort& port, AppState& app);

}  // namespace kq
