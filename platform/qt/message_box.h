// The programs' message box, drawn with Qt: the prompter's icons and buttons as a QMessageBox
// shows them, and the answer of the button pressed. GUI thread only (QtPrompter brings other
// threads' messages there).
#pragma once

#include <QString>

#include "platform/prompter.h"

class QWidget;

namespace kq {

// Shows a modal message box over parent (a box of its own when null) and answers the
// button pressed. Progress boxes are hidden while it is up (ProgressBoxesSuspended). Closed with
// Esc or the title bar, it answers what its Cancel or No button would (Ok when it has only Ok).
// Threads: the GUI thread only.
MsgAnswer ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
                         MsgButtons buttons);

}  // namespace kq
