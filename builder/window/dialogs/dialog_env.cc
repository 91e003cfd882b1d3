// Default hooks of the dialogs and small helpers they share.
#include "builder/window/dialogs/dialog_env.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QThread>

#include "builder/shell/paths.h"
#include "builder/window/dialogs/forwarding_prompter.h"
#include "platform/cp1252.h"
#include "platform/program_start.h"
#include "platform/qt/progress_box.h"

namespace kq {

std::string DialogEnv::InCurrentFolder(std::string_view name) const {
  return current_folder.empty() ? std::string(name) : JoinPath(current_folder, name);
}

namespace {

bool RunOnWorker(QWidget* parent, Prompter& prompter, const QString& label,
                 const DialogEnv::LongWork& work) {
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

}  // namespace

DialogEnv DefaultDialogEnv(QWidget* parent, Prompter& prompter) {
  DialogEnv env;
  env.parent = parent;
  env.prompter = &prompter;
  env.exec = [](QDialog& d) { return d.exec(); };
  env.ask_file = [parent](FileDialogRecord& r, FileDialogMode m) {
    return RunFileDialog(parent, r, m);
  };
  env.open_text_file = [](const std::string& path) { OpenWithDesktop(path); };
  Prompter* p = &prompter;
  env.run_long = [parent, p](const QString& label, const DialogEnv::LongWork& work) {
    return RunOnWorker(parent, *p, label, work);
  };
  env.show_status = [](std::string_view) {};
  return env;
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

BusyCursor::BusyCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}
BusyCursor::~BusyCursor() {
  QApplication::restoreOverrideCursor();
}

}  // namespace kq
