// The window's score floor question.
#include "builder/window/score_commands.h"

#include <QInputDialog>
#include <QString>

namespace kq {

// Shows an integer dialog that starts at current, is bounded to 0..kMaxScore and steps by 1.
// Cancelling leaves ok false and yields nullopt; otherwise the chosen number comes back, even when
// it is unchanged.
std::optional<int> AskMinScore(QWidget* parent, int current) {
  bool ok = false;
  const int n = QInputDialog::getInt(
      parent, QString::fromUtf8("Mindestbewertung"),
      QString::fromUtf8("Wörter mit einer Bewertung unter diesem Wert (0 bis 100) werden beim "
                        "Füllen ausgelassen (0: alle Wörter)"),
      current, 0, kMaxScore, 1, &ok);
  if (!ok) return std::nullopt;
  return n;
}

}  // namespace kq
