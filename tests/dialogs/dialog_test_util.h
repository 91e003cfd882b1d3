// A small world for the dialog tests: a temporary current folder, an application state, a
// recording prompter and a dialog port whose modal runs, file dialogs and text editor follow a
// script.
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
#include "builder/window/dialogs/dialog_port.h"
#include "builder/window/dialogs/dialog_support.h"
#include "builder/window/dialogs/input_dialog.h"
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/file_info.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/qt/worker.h"
#include "platform/registry.h"

namespace kq::test {

// One step of a script: gets the dialog that is run modally and answers its result.
using DialogStep = std::function<int(QDialog&)>;

class DialogWorld;

// The dialogs' port over a DialogWorld: dialogs run modally by the world's script, file
// questions answered from its list, one-line questions as InputDialogs run by the script,
// long work in place (or on a worker with the progress box, on_worker).
class TestDialogPort : public DialogPort {
 public:
  explicit TestDialogPort(DialogWorld& world) : world_(world) {}
  QWidget* parent() const override { return nullptr; }
  int Exec(QDialog& dialog) override;
  Prompter& prompter() override;
  void Beep(int hz, int ms) override { beeps.Beep(hz, ms); }
  void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }
  std::optional<std::string> AskFile(FileDialogRecord& record, FileDialogMode mode,
                                     std::string_view title) override;
  std::optional<std::string> AskText(const TextQuestion& question) override {
    return AskInInputDialog(*this, question);
  }
  std::optional<SizeText> AskSize(const SizeText&) override { return std::nullopt; }
  std::optional<int> AskNumber(const TextQuestion&, int, int, int) override { return std::nullopt; }
  void OpenTextFile(const std::string& path) override;
  bool RunLong(std::string_view label, const LongWork& work) override;
  void SetBusy(bool on) override { busy += on ? 1 : -1; }
  bool StartRun(RunJob) override { return false; }

  RecordingBeeper beeps;
  std::vector<std::string> statuses;
  int busy = 0;
  bool on_worker = false;

 private:
  DialogWorld& world_;
};

class DialogWorld {
 public:
  DialogWorld() {
    old_cwd_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    registry_ = std::make_unique<Registry>((dir_.path() + "/registry").toStdString());
    // The program starts in the temporary folder: working files are named there.
    app_ = std::make_unique<AppState>(
        AppServices{prompter, clock_, keys_, *registry_, dir_.path().toStdString()}, 1);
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
  TestDialogPort port{*this};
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

inline int TestDialogPort::Exec(QDialog& d) {
  if (world_.steps.empty()) {
    QTest::qFail("a dialog was run that the script did not expect", __FILE__, __LINE__);
    return int(QDialog::Rejected);
  }
  DialogStep step = std::move(world_.steps.front());
  world_.steps.pop_front();
  world_.shown.push_back(d.objectName() + "|" + d.windowTitle());
  return step(d);
}

inline Prompter& TestDialogPort::prompter() {
  return world_.prompter;
}

inline std::optional<std::string> TestDialogPort::AskFile(FileDialogRecord& r, FileDialogMode m,
                                                          std::string_view) {
  world_.file_requests.push_back({r.filter, m});
  if (world_.files.empty()) return std::nullopt;
  auto answer = world_.files.front();
  world_.files.pop_front();
  if (answer) r.file_name = *answer;
  return answer;
}

inline void TestDialogPort::OpenTextFile(const std::string& path) {
  world_.opened.push_back(path);
}

inline bool TestDialogPort::RunLong(std::string_view label, const LongWork& work) {
  if (on_worker)
    return RunWithProgress(nullptr, world_.prompter, QString::fromUtf8(label.data(), label.size()),
                           work);
  StopFlag stop;
  if (world_.cancel_long_work) stop.Raise();
  work(world_.prompter, stop);
  return world_.cancel_long_work;
}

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
