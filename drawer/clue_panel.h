// The finishing table's side panel: the selected word with its clue, the clue proposals (marked
// ones in italics with "(Vorschlag)"), a line to type one's own clue, the solution word field
// and what the finishing has to say about the puzzle. It shows what it is given and reports what
// the person enters; the window turns that into edits of the puzzle. Threads: the GUI thread.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "builder/clues/clue_library.h"
#include "builder/clues/puzzle.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace kq {

class CluePanel : public QWidget {
  Q_OBJECT

 public:
  explicit CluePanel(QWidget* parent = nullptr);

  // Shows word `word` of puzzle (nullptr or -1: none) with its proposals. The clue line shows
  // the word's clue unless the person is typing into it for this same word.
  void ShowWord(const clues::Puzzle* puzzle, int word,
                const std::vector<clues::ClueProposal>& proposals);
  void ShowSolutionWord(const QString& word);
  // A line under the solution word field (the reason a word was refused); empty hides it.
  void ShowSolutionNote(const QString& note);
  void ShowNotes(const QStringList& notes);
  // Puts the keyboard into the clue line, its text selected.
  void EditClue();

  QLabel* word_label() const { return word_label_; }
  QLineEdit* clue_line() const { return clue_line_; }
  QListWidget* proposals() const { return proposals_; }
  QLineEdit* solution_line() const { return solution_line_; }
  QLabel* solution_note() const { return solution_note_; }
  QLabel* notes() const { return notes_; }

 Q_SIGNALS:
  // Enter in the clue line: the text typed for the shown word.
  void clueEntered(const QString& text);
  // A proposal taken (Enter or double click): its index in the shown proposals.
  void proposalChosen(int index);
  // Enter in the solution word field.
  void solutionWordEntered(const QString& word);
  // Esc in the panel: back to the grid (the clue line shows the clue again).
  void leaveRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* word_label_;
  QLabel* clue_label_;
  QListWidget* proposals_;
  QLineEdit* clue_line_;
  QLineEdit* solution_line_;
  QLabel* solution_note_;
  QLabel* notes_;
  int shown_word_ = -1;
  QString shown_clue_;  // the shown word's clue, as the puzzle has it
};

}  // namespace kq
