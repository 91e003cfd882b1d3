// A small world for the dialog tests: a temporary current folder, an application state, a
// recording prompter and a dialog environment whose modal runs, file dialogs and text editor
// follow a script.
#pragma once

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "builder/shell/app_state.h"
#include "builder/window/dialogs/dialog_env.h"
#include "platform/clock.h"
#include "platform/file_info.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/registry.h"

namespace kq::test {

// One step of a script: gets the dialog that is run modally and answers its result.
using DialogStep = std::function<int(QDialog&)>;

class DialogWorld {
 public:
  DialogWorld() {
    old_cwd_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    registry_ = std::make_unique<Registry>((dir_.path() + "/registry").toStdString());
    app_ = std::make_unique<AppState>(
        AppServices{prompter, clock_, keys_, *registry_, WorkingFolder()}, 1);
    env.parent = nullptr;
    env.prompter = &prompter;
    env.exec = [this](QDialog& d) {
      if (steps.empty()) {
        QTest::qFail("a dialog was run that the script did not expect", __FILE__, __LINE__);
        return int(QDialog::Rejected);
      }
      DialogStep step = std::move(steps.front());
      steps.pop_front();
      shown.push_back(d.objectName() + "|" + d.windowTitle());
      return step(d);
    };
    env.ask_file = [this](FileDialogRecord& r, FileDialogMode m) -> std::optional<std::string> {
      file_requests.push_back({r.filter, m});
      if (files.empty()) return std::nullopt;
      auto answer = files.front();
      files.pop_front();
      if (answer) r.file_name = *answer;
      return answer;
    };
    env.open_text_file = [this](const std::string& p) { opened.push_back(p); };
    env.run_long = [this](const QString&, const DialogEnv::LongWork& work) {
      StopFlag stop;
      if (cancel_long_work) stop.Raise();
      work(prompter, stop);
      return cancel_long_work;
    };
  }
  ~DialogWorld() { QDir::setCurrent(old_cwd_); }

  AppState& app() { return *app_; }
  std::string Path(const std::string& name) const {
    return (dir_.path() + "/" + QString::fromStdString(name)).toStdString();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The messages shown so far as "caption: text".
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : prompter.messages()) out.push_back(m.caption + ": " + m.text);
    return out;
  }

  RecordingPrompter prompter;
  DialogEnv env;
  std::deque<DialogStep> steps;                  // modal runs, in order
  std::deque<std::optional<std::string>> files;  // answers of the file dialogs
  struct FileRequest {
    std::string filter;
    FileDialogMode mode;
  };
  std::vector<FileRequest> file_requests;
  std::vector<QString> shown;       // "objectName|title" of each dialog run
  std::vector<std::string> opened;  // files shown in the text editor
  bool cancel_long_work = false;    // long work runs as if "Abbrechen" had been clicked at once

 private:
  QString old_cwd_;
  QTemporaryDir dir_;
  FakeClock clock_;
  NoKeys keys_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<AppState> app_;
};

// Checks for use inside script steps and hooks, which answer a value and so cannot use
// QVERIFY and QCOMPARE (they return from the function): a failure is recorded and the step
// goes on.
#define STEP_CHECK(cond) QTest::qVerify(static_cast<bool>(cond), #cond, "", __FILE__, __LINE__)
#define STEP_COMPARE(a, b) QTest::qCompare(a, b, #a, #b, __FILE__, __LINE__)

// Finds a control by its id.
template <class T>
T* Control(QWidget& dialog, int id) {
  return dialog.findChild<T*>(ControlName(id));
}

inline void Click(QWidget& dialog, int id) {
  QPushButton* b = Control<QPushButton>(dialog, id);
  QVERIFY2(b != nullptr, qPrintable(QStringLiteral("no button %1").arg(id)));
  b->click();
}

// The text of a one-line input dialog's field set, then OK.
inline DialogStep TypeAndOk(const QString& text) {
  return [text](QDialog& d) {
    auto* field = d.findChild<QLineEdit*>("field");
    if (field) field->setText(text);
    return int(QDialog::Accepted);
  };
}
inline DialogStep Cancel() {
  return [](QDialog&) { return int(QDialog::Rejected); };
}

}  // namespace kq::test
