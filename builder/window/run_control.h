// Runs in the window: a generation run or a hand-over batch works on a worker thread while
// the window stays painted, shows the run's progress from snapshots and feeds it keys.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "builder/generator/progress.h"
#include "builder/generator/run.h"
#include "builder/shell/drawer_link.h"
#include "builder/window/kp_window.h"
#include "builder/window/qt_services.h"
#include "platform/key_poll.h"

class QThread;

namespace kq {

// The window's side of a run. Every RunHost, FillProgress and DrawerLinkHost call arrives on
// the worker and is passed on to the GUI thread (queued); progress snapshots are copies.
class RunController : public QObject, public RunHost, public FillProgress, public DrawerLinkHost {
  Q_OBJECT
 public:
  RunController(AppState& app, TKpWindow& window, KeyQueue& keys, QWidget* frame);
  ~RunController() override;

  bool busy() const { return busy_; }
  // Runs job(ctx) on a worker, with a run context on the application's state (a filler of
  // the work's strategy, this controller as host and progress, its stop flag) and the output
  // folder made absolute (and created). GUI thread. False when a run works already.
  bool Start(std::function<void(RunContext&)> job);
  // Blocks until a running job has ended (GUI thread; for shut-down and tests).
  void Wait();
  // Ends a running job without its question (the window closes). Any thread.
  void Stop() { stop_.Raise(); }
  // Whether the worker works now (any thread).
  bool working() const { return working_.load(); }

  // RunHost (worker thread).
  void ShowStatusText(std::string_view text) override;
  void ShowPointer(bool visible) override;
  void DrawCounts(int produced, int tries, std::time_t attempt_start) override;
  void DrawGrid(const ProgressSnapshot& snapshot) override;
  void MarkModifiedUnnamed() override;
  // FillProgress (worker thread).
  void Draw(const ProgressSnapshot& snapshot) override;
  // DrawerLinkHost (worker or GUI thread).
  void BringBuilderToFront() override;
  uint64_t ActiveWindowHandle() override;
  void OpenInTextEditor(const std::string& path) override;
  void HandOverFailed(const std::string& text) override;

 Q_SIGNALS:
  void statusText(const QString& text);
  void finished();

 private:
  void Publish(WindowProgress s);
  void OnGui(std::function<void()> f);
  void Finish();

  AppState& app_;
  TKpWindow& window_;
  KeyQueue& keys_;
  StopFlag stop_;
  QWidget* frame_;
  bool busy_ = false;
  std::atomic<bool> working_{false};
  std::atomic<Prompter*> run_prompter_{nullptr};  // the running job's, on the worker
  QThread* thread_ = nullptr;
  uint64_t frame_handle_ = 0;  // read on the GUI thread when a run starts
  // The snapshot the window paints (GUI thread) and the newest one from the worker.
  WindowProgress shown_;
  std::mutex pending_mutex_;
  WindowProgress pending_;
  bool pending_posted_ = false;
};

// Shows a text file in a plain window of the builder (the editor fall-back). GUI thread.
void ShowTextFileWindow(QWidget* parent, const QString& path);

}  // namespace kq
