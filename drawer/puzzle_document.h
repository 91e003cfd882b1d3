// One puzzle on the finishing table: the puzzle value, the file it belongs to and the undo
// stack of its edits. Every edit replaces the value whole through one undo command, so that
// undo and redo give back exactly the puzzle as it was; nothing about the puzzle lives in the
// widgets that show it. Threads: the GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include "builder/clues/puzzle.h"

namespace kq {

class PuzzleDocument : public QObject {
  Q_OBJECT

 public:
  // source: the file the puzzle came from (a raw crossword or an ipuz file); ipuz_path: the
  // file that "Speichern" writes, empty until the puzzle has been saved or opened as ipuz.
  PuzzleDocument(clues::Puzzle puzzle, QString source, QString ipuz_path,
                 QObject* parent = nullptr);

  const clues::Puzzle& puzzle() const { return puzzle_; }
  QUndoStack* undo_stack() { return &undo_; }
  const QString& source() const { return source_; }
  const QString& ipuz_path() const { return ipuz_path_; }
  // The puzzle's name for titles and lists: its title, else the file name of its source.
  QString name() const;
  bool modified() const { return !undo_.isClean(); }

  // Replaces the puzzle by `after` as one undoable step named `what`; nothing happens when
  // `after` equals the puzzle.
  void Edit(const clues::Puzzle& after, const QString& what);
  // Gives word `word` the clue `clue` (one undoable step).
  void SetClue(int word, const clues::Clue& clue);
  // What the finishing said about the puzzle when it was opened (words without a clue cell,
  // a clue database that could not be opened): shown beside it, never saved.
  const QStringList& notes() const { return notes_; }
  void set_notes(QStringList notes) { notes_ = std::move(notes); }
  // After the puzzle was written to path: that file is now the puzzle's, unchanged.
  void MarkSaved(const QString& path);

 Q_SIGNALS:
  // The puzzle value changed (an edit, undo or redo).
  void changed();

 private:
  friend class PuzzleEdit;
  void Set(const clues::Puzzle& puzzle);

  clues::Puzzle puzzle_;
  QString source_;
  QString ipuz_path_;
  QStringList notes_;
  QUndoStack undo_;
};

}  // namespace kq
