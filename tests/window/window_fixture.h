// A builder window on test services: a temporary start folder and registry, a recording
// prompter and beeper, no socket, no wizard.
#pragma once

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "builder/window/kp_app.h"
#include "builder/window/sdi_dec_frame.h"
#include "platform/beeper.h"
#include "platform/prompter.h"
#include "platform/window_messages.h"

namespace kq::test {

// In a file dialog: types path into its name field and presses OK, as a person would.
inline void ChooseFile(QWidget* dialog, const QString& path) {
  auto* files = qobject_cast<QFileDialog*>(dialog);
  QVERIFY(files);
  auto* name = files->findChild<QLineEdit*>("fileNameEdit");
  QVERIFY(name);
  name->setText(path);
  static_cast<QDialog*>(files)->accept();
}

// Acts on the next modal dialog once it is up (as a person would), e.g. fills it and presses
// OK; call it before the command that opens the dialog. A dialog the step leaves open is
// cancelled.
inline void AnswerNextDialog(std::function<void(QWidget* dialog)> step) {
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, step = std::move(step)] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    poll->stop();
    poll->deleteLater();
    step(dialog);
    // A step that failed leaves its dialog open: closed, the test fails instead of hanging.
    if (auto* d = qobject_cast<QDialog*>(dialog); d && d->isVisible()) d->reject();
  });
  poll->start();
}

class WindowFixture {
 public:
  WindowFixture() {
    old_folder_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    qputenv("KQ_RUNTIME_DIR", (dir_.path() + "/rt").toUtf8());
    TKpServices s;
    s.prompter = &prompter;
    s.beeper = &beeper;
    s.registry_path = (dir_.path() + "/registry").toStdString();
    s.listen = false;
    app = std::make_unique<TKpApp>(messages, s);
    app->InitMainWindow();
    frame()->grid()->set_suppress_wizard(true);
    frame()->resize(600, 500);
  }
  ~WindowFixture() {
    app.reset();
    QDir::setCurrent(old_folder_);
  }
  TSDIDecFrame* frame() { return app->frame(); }
  TKpWindow* grid() { return app->frame()->grid(); }
  AppState& state() { return app->state(); }
  QString path() const { return dir_.path(); }

  // Records every file the desktop is asked to open into opened.txt in the folder.
  void RecordOpens() {
    const QString script = dir_.path() + "/open.sh";
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(("#!/bin/sh\necho \"$1\" >> '" + dir_.path() + "/opened.txt'\n").toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("KQ_OPEN_COMMAND", script.toUtf8());
  }
  QStringList Opened() {
    QFile f(dir_.path() + "/opened.txt");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  MessageRegistry messages;
  RecordingPrompter prompter;
  RecordingBeeper beeper;
  std::unique_ptr<TKpApp> app;

 private:
  QTemporaryDir dir_;
  QString old_folder_;
};

}  // namespace kq::test
