// Runs in the window: a run's job works on a worker thread while the window stays painted,
// shows the run's progress from snapshots and feeds it keys; the job's result is applied to
// the application state on the GUI thread when the worker has ended.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "builder/shell/drawer_link.h"
#include "builder/shell/run_job.h"
#include "builder/window/kp_window.h"
#include "builder/window/qt_services.h"
#include "platform/key_poll.h"

class QThread;

namespace kq {

// The window's side of a run. Every RunHost, FillProgress and DrawerLinkHost call arrives on
// the worker (the drawer link's also on the GUI thread) and is passed on to the GUI thread
// (queued); progress snapshots are copies.
class RunController : public QObject, public RunHost, public FillProgress, public DrawerLinkHost {
  Q_OBJECT
 public:
  RunController(AppState& app, TKpWindow& window, KeyQueue& keys, QWidget* frame);
  ~RunController() override;

  bool busy() const { return busy_; }
  // Runs the job on a worker; its result goes into the application state when it ends, and
  // finished() follows. GUI thread. False, starting nothing, when a run works already.
  bool Start(RunJob job);
  // Blocks until a running job has ended and its result is applied (GUI thread; for
  // shut-down and tests).
  void Wait();
  // Ends a running job without its question (the window closes). Any thread.
  void Stop() { stop_.Raise(); }

  // RunHost (worker thread).
  void ShowStatusText(std::string_view text) override;
  void ShowPointer(bool visible) override;
  void DrawCounts(int produced, int tries, std::time_t attempt_start) override;
  void DrawGrid(const ProgressSnapshot& snapshot) override;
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

  AppState& app_;  // GUI thread only: the result is applied to it
  Clock& clock_;   // the services the worker uses (safe from any thread)
  Prompter& prompter_;
  TKpWindow& window_;
  KeyQueue& keys_;
  StopFlag stop_;
  QWidget* frame_;
  bool busy_ = false;
  QThread* thread_ = nullptr;
  // What the worker hands back; read on the GUI thread once the worker has ended.
  std::unique_ptr<RunResult> result_;
  uint64_t frame_handle_ = 0;  // read on the GUI thread when a run starts
  // The snapshot the window paints (GUI thread) and the newest one from the worker.
  WindowProgress shown_;
  std::mutex pending_mutex_;
  WindowProgress pending_;
  bool pending_posted_ = false;
};

}  // namespace kq
