// The two wizards: GadTDialog (the first crossword from a ready model) and Sletdia (cleaning
// up raw crosswords model by model).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QPushButton;

namespace kq {

class Prompter;

// One ready model of the first-crossword wizard.
struct WizardChoice {
  int picture_id;             // 102..107
  const char* text;           // the text under the picture
  const char* template_name;  // the template LoadTemplate loads
  const char* model_file;     // the model the picture shows
  bool anagram;               // the anagram search instead of raw crosswords
};
// In the order the pictures are tested: 102 to 107.
const std::array<WizardChoice, 6>& WizardChoices();
const WizardChoice* WizardChoiceFor(int picture_id);

// A picture of a model file: clue cells dark, letter cells white, at most max_side pixels.
QPixmap ModelPicture(const std::string& path, int max_side);

// MTStatic: a picture that leaves a left click to its dialog.
class MTStatic : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class GadTDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GadTDialog(QWidget* parent = nullptr);
  // (count * 65536) + picture id, the count read from text (1 unless a positive number).
  static int ClickResult(int picture_id, const QString& count_text);
  // The first picture (in the order 102..107) whose rectangle contains p (dialog
  // coordinates), or 0.
  int PictureAt(QPoint p) const;
  QComboBox* count_box() const { return count_; }
  MTStatic* picture(int id) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::array<MTStatic*, 6> pictures_{};
  QComboBox* count_;
};

class Sletdia : public QDialog {
  Q_OBJECT
 public:
  struct ModelButton {
    int id;
    const char* label;    // "Modell %d"
    const char* pattern;  // after the output folder and a slash
  };
  static const std::array<ModelButton, 6>& Buttons();

  // output_folder is read at opening and changed by the browse buttons.
  Sletdia(std::string& output_folder, Prompter& prompter, QWidget* parent = nullptr);
  void Refresh();
  void DeleteModel(int button_id);
  void Browse();
  QPushButton* button(int id) const;
  QString total_text() const;
  QString folder_text() const;
  // Replaced by tests: the browse dialog; answers the folder the user ended in, or nullopt.
  std::function<std::optional<QString>(const QString& start)> ask_browse;

 private:
  std::string& output_folder_;
  Prompter& prompter_;
  QLabel* folder_;
  QLabel* total_;
  std::array<QPushButton*, 6> buttons_{};
};

}  // namespace kq
