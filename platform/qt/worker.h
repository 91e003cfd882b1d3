// Long work on a worker thread while the window stays painted: a progress box whose
// "Abbrechen" asks the work to stop, and the work's messages answered on the GUI thread.
// RunWithProgress is called on the GUI thread; the work runs on a thread of its own.
#pragma once

#include <QString>
#include <functional>

#include "platform/key_poll.h"
#include "platform/prompter.h"

class QWidget;

namespace kq {

// The work gets a prompter that is safe to call from its thread (each message is handed to
// `prompter` on the GUI thread; the progress box steps aside meanwhile) and the stop flag
// that the box's "Abbrechen" raises. Returns once the work has ended, answering whether the
// person asked it to stop. When the program is told to end meanwhile, the work is asked to
// stop and waited for, its questions still answered.
using ProgressWork = std::function<void(Prompter& prompter, const StopFlag& stop)>;
bool RunWithProgress(QWidget* parent, Prompter& prompter, const QString& label,
                     const ProgressWork& work);

}  // namespace kq
