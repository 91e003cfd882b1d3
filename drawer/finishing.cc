// Finishing raw crosswords, reading and writing ipuz, changing the solution word.
#include "drawer/finishing.h"

#include <QFile>
#include <QFileInfo>
#include <string>

#include "builder/clues/finish.h"
#include "builder/clues/ipuz.h"
#include "builder/clues/raw_reader.h"
#include "builder/clues/solution_word.h"
#include "builder/shell/paths.h"
#include "platform/file_system.h"
#include "platform/safe_write.h"

namespace kq {

clues::ClueLibraryPlaces DefaultClueLibraryPlaces() {
  clues::ClueLibraryPlaces places;
  for (const std::string& folder : BundledDataFolders()) {
    const std::string candidate = JoinPath(folder, "clues");
    if (QFileInfo(QString::fromStdString(candidate)).isDir()) {
      places.data_folder = candidate;
      break;
    }
  }
  places.user_clue_file = clues::DefaultUserClueFile();
  if (QFileInfo("/usr/share/hunspell").isDir()) places.hunspell_folder = "/usr/share/hunspell";
  return places;
}

clues::ClueLibrary* ClueLibraries::Get(int language, QString* error) {
  auto found = open_.find(language);
  if (found == open_.end()) {
    Opened opened;
    std::string reason;
    opened.library = clues::ClueLibrary::Open(places_, language, &reason);
    if (!opened.library) opened.error = QString::fromStdString(reason);
    found = open_.emplace(language, std::move(opened)).first;
  }
  if (!found->second.library && error) *error = found->second.error;
  return found->second.library.get();
}

namespace {

bool LooksLikeIpuz(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(64).trimmed();
  return head.startsWith('{') || path.endsWith(".ipuz", Qt::CaseInsensitive);
}

}  // namespace

bool OpenPuzzleFile(const QString& path, ClueLibraries& libraries, int language, OpenedPuzzle* out,
                    QString* error) {
  std::string reason;
  const std::string file = path.toStdString();
  OpenedPuzzle opened;
  if (LooksLikeIpuz(path)) {
    if (!clues::ReadIpuzFile(file, &opened.puzzle, &reason)) {
      *error = QString::fromStdString(reason);
      return false;
    }
    opened.ipuz = true;
    *out = std::move(opened);
    return true;
  }
  if (!clues::ReadRawCrossword(file, &opened.puzzle, &reason)) {
    *error = QString::fromStdString(reason);
    return false;
  }
  clues::Puzzle& puzzle = opened.puzzle;
  puzzle.language = language;
  if (puzzle.title.empty()) puzzle.title = QFileInfo(path).fileName().toStdString();
  QString library_error;
  clues::ClueLibrary* library = libraries.Get(language, &library_error);
  if (!library_error.isEmpty()) {
    opened.notes << QString::fromUtf8("Ohne Hinweisvorschläge: %1").arg(library_error);
  }
  clues::FinishOptions options;
  options.language = language;
  options.seed = kFinishSeed;
  options.user_clue_file = libraries.places().user_clue_file;
  clues::FinishSummary summary;
  clues::LayoutResult layout;
  // A word without a clue cell is no reason to refuse the puzzle: it is named beside it, and
  // the rest can be finished.
  if (!clues::FinishPuzzle(puzzle, library, options, &summary, &layout, &reason)) {
    opened.notes << QString::fromStdString(reason);
  }
  opened.summary = QString::fromUtf8(
                       "%1 Wörter, %2 mit Hinweis, %3 offen (%4 mit Vorschlag), %5 gebogene Pfeile")
                       .arg(summary.words)
                       .arg(summary.clued_automatically)
                       .arg(summary.left_open)
                       .arg(summary.marked)
                       .arg(summary.bent_arrows);
  if (!summary.solution_word.empty()) {
    opened.summary +=
        QString::fromUtf8(", Lösungswort %1").arg(QString::fromStdString(summary.solution_word));
  }
  *out = std::move(opened);
  return true;
}

bool SaveIpuz(const clues::Puzzle& puzzle, const QString& path, QString* error) {
  std::string reason;
  if (WriteFileSafely(FileSystem::Real(), path.toStdString(), clues::WriteIpuz(puzzle), &reason)) {
    return true;
  }
  *error = QString::fromUtf8("Das Rätsel ist nicht gespeichert: %1")
               .arg(QString::fromStdString(reason));
  return false;
}

bool ChangeSolutionWord(clues::Puzzle& puzzle, const QString& word,
                        const clues::ClueLibrary* library, QString* error) {
  const QString upper = QString::fromStdString(clues::UpperCaseWord(word.trimmed().toStdString()));
  if (upper.isEmpty()) {
    if (!library) {
      *error = QString::fromUtf8("Ohne Hinweisdatenbank kann kein Lösungswort gewählt werden.");
      return false;
    }
    clues::Puzzle without = puzzle;
    clues::PlaceSolutionWord(without, "", kFinishSeed);
    if (!clues::ChooseSolutionWord(without, library->SolutionWordCandidates(), kFinishSeed)) {
      *error = QString::fromUtf8("Kein Lösungswort der Hinweisdatenbank passt in dieses Gitter.");
      return false;
    }
    puzzle = std::move(without);
    return true;
  }
  if (!clues::PlaceSolutionWord(puzzle, upper.toStdString(), kFinishSeed)) {
    *error = QString::fromUtf8("„%1“ passt nicht in dieses Gitter: es fehlen Buchstaben dafür.")
                 .arg(upper);
    return false;
  }
  return true;
}

}  // namespace kq
