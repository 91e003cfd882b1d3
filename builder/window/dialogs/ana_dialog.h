// AnaDialog, "Anagramm-Suchen", with its input dialogs AnaGivOrd and Ana4: the four forms of
// the anagram search, whose result "anagram.txt" is then shown in the text editor.
#pragma once

#include <QDialog>

#include "builder/anagram/anagram_settings.h"
#include "builder/window/dialogs/dialog_port.h"
#include "builder/window/dialogs/dialog_support.h"

class QComboBox;
class QLineEdit;

namespace kq {

// The search settings are read from the combo boxes when a search starts; a text outside a
// setting's accepted range falls back as AnagramSettings::Accept says.
class AnaDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMinLength = 101;
  static constexpr int kMaxLength = 106;
  static constexpr int kMaxAnswers = 109;
  static constexpr int kMaxWords = 111;
  static constexpr int kStandard = 5;
  static constexpr int kWithWords = 104;
  static constexpr int kWithVerbs = 105;
  static constexpr int kWithList = 103;

  // Fills and presets the combo boxes (3, 25, 2000, 3).
  explicit AnaDialog(QWidget* parent);

  // The settings the combo boxes hold now, before the fall-backs of the search.
  AnagramSettings Settings() const;
  QComboBox* combo(int id) const;

 Q_SIGNALS:
  // One of the four search buttons (its id).
  void searchClicked(int id);

 private:
  QComboBox* min_;
  QComboBox* max_;
  QComboBox* answers_;
  QComboBox* words_;
};

// AnaGivOrd: the input and the given words; shows what was typed there last.
class AnaGivOrd : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kInput = 101;
  static constexpr int kWords = 103;
  AnaGivOrd(QWidget* parent, const QString& input, const QString& words);
  QString input() const;
  QString words() const;

 private:
  QLineEdit* input_;
  QLineEdit* words_;
};

// Ana4: the input and a word-list file, with a browse button.
class Ana4 : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kInput = 101;
  static constexpr int kFile = 103;
  static constexpr int kBrowse = 104;
  Ana4(DialogPort& port, FileDialogRecord& browse_record);
  QString input() const;
  QString file() const;

 private:
  QLineEdit* input_;
  QLineEdit* file_;
};

// The command "Anagrammen" and the wizard's anagram picture: runs AnaDialog; a search button
// opens its input dialog, and after OK the search runs and the result file is opened in the
// text editor. AnaDialog closes in every case.
void RunAnagramDialog(DialogPort& port, AppState& app, DialogsState& state);

}  // namespace kq
