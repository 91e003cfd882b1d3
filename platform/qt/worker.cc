// A worker thread with a progress box, and the GUI thread kept turning until it ends.
#include "platform/qt/worker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include "platform/qt/progress_box.h"
#include "platform/qt/qt_prompter.h"

namespace kq {

bool RunWithProgress(QWidget* parent, Prompter& prompter, const QString& label,
                     const ProgressWork& work) {
  StopFlag stop;
  ProgressBox progress(parent, label);
  progress.on_cancel = [&stop] { stop.Raise(); };
  // Messages of the work are asked on this thread, while the worker waits for the answer;
  // the progress box steps aside meanwhile (ShowMessageBox).
  QtPrompter forward(prompter);
  QThread* worker = QThread::create([&] { work(forward, stop); });
  QEventLoop loop;
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  progress.Start();
  loop.exec();
  // The loop also ends when the program is told to end: the work is asked to stop, and its
  // questions are still answered (at once, as no box opens any more) while it does.
  if (!worker->isFinished()) stop.Raise();
  while (!worker->wait(QDeadlineTimer(20))) QCoreApplication::processEvents();
  delete worker;
  progress.Finish();
  return progress.cancelled();
}

}  // namespace kq
