// The finishing table's document and its undo commands.
#include "drawer/puzzle_document.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <utility>

namespace kq {

// One edit: the puzzle before and after. Puzzles are small (a few hundred cells and words), so
// keeping both values is cheaper than working out the inverse of every kind of change.
class PuzzleEdit : public QUndoCommand {
 public:
  PuzzleEdit(PuzzleDocument* doc, clues::Puzzle before, clues::Puzzle after, const QString& what)
      : QUndoCommand(what), doc_(doc), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { doc_->Set(before_); }
  void redo() override { doc_->Set(after_); }

 private:
  PuzzleDocument* doc_;
  clues::Puzzle before_;
  clues::Puzzle after_;
};

PuzzleDocument::PuzzleDocument(clues::Puzzle puzzle, QString source, QString ipuz_path,
                               QObject* parent)
    : QObject(parent),
      puzzle_(std::move(puzzle)),
      source_(std::move(source)),
      ipuz_path_(std::move(ipuz_path)) {}

QString PuzzleDocument::name() const {
  if (!puzzle_.title.empty()) return QString::fromStdString(puzzle_.title);
  return QFileInfo(ipuz_path_.isEmpty() ? source_ : ipuz_path_).fileName();
}

void PuzzleDocument::Edit(const clues::Puzzle& after, const QString& what) {
  if (after == puzzle_) return;
  undo_.push(new PuzzleEdit(this, puzzle_, after, what));
}

void PuzzleDocument::SetClue(int word, const clues::Clue& clue) {
  if (word < 0 || word >= static_cast<int>(puzzle_.words.size())) return;
  clues::Puzzle after = puzzle_;
  after.words[static_cast<size_t>(word)].clue = clue;
  Edit(after,
       QString::fromUtf8("Hinweis für %1").arg(QString::fromStdString(puzzle_.words[word].answer)));
}

void PuzzleDocument::MarkSaved(const QString& path) {
  ipuz_path_ = path;
  undo_.setClean();
}

void PuzzleDocument::Set(const clues::Puzzle& puzzle) {
  puzzle_ = puzzle;
  Q_EMIT changed();
}

}  // namespace kq
