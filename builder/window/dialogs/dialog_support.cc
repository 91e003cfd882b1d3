// What the dialogs share.
#include "builder/window/dialogs/dialog_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

#include "builder/window/dialogs/forwarding_prompter.h"
#include "platform/cp1252.h"
#include "platform/qt/progress_box.h"

namespace kq {

bool RunOnWorker(QWidget* parent, Prompter& prompter, const QString& label, const LongWork& work) {
  StopFlag stop;
  ProgressBox progress(parent, label);
  progress.on_cancel = [&stop] { stop.Raise(); };
  // Messages of the work are asked on this thread, while the worker waits for the answer;
  // the progress box steps aside meanwhile (ShowMessageBox).
  ForwardingPrompter forward(prompter, &progress);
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

std::string Cp1252Of(const QString& text) {
  std::string out;
  Utf8ToCp1252(text.toStdString(), &out);
  return out;
}

QString QStringOfCp1252(std::string_view bytes) {
  return QString::fromStdString(Cp1252ToUtf8(bytes));
}

QString ControlName(int id) {
  return QStringLiteral("id_%1").arg(id);
}

void SetControlId(QWidget* widget, int id) {
  widget->setObjectName(ControlName(id));
  widget->setProperty("controlId", id);
}

}  // namespace kq
