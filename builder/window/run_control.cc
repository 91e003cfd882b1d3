// The worker thread of the window's runs and the queued hand-back of their progress.
#include "builder/window/run_control.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>

#include "builder/window/window_port.h"
#include "platform/program_start.h"

namespace kq {
namespace {

WindowProgress Convert(const ProgressSnapshot& s, bool with_grid) {
  WindowProgress p;
  p.produced = s.produced;
  p.tries = s.tries;
  p.attempt_start = s.attempt_start;
  if (with_grid) {
    p.status = Q(s.status);
    for (int y = 0; y < s.grid.height; ++y) p.rows.push_back(FromCp1252(s.grid.Row(y)));
    p.has_grid = true;
  }
  return p;
}

}  // namespace

RunController::RunController(AppState& app, TKpWindow& window, KeyQueue& keys, QWidget* frame)
    : QObject(frame),
      app_(app),
      clock_(app.services().clock),
      prompter_(app.services().prompter),
      window_(window),
      keys_(keys),
      frame_(frame) {}

RunController::~RunController() {
  stop_.Raise();
  Wait();
}

void RunController::Wait() {
  if (!thread_) return;
  // The worker may be waiting for an answer or a hand-back of this thread: keep serving them.
  while (!thread_->wait(QDeadlineTimer(20))) QCoreApplication::processEvents();
  QApplication::processEvents();
}

bool RunController::Start(RunJob job) {
  if (busy_) return false;
  busy_ = true;
  frame_handle_ = static_cast<uint64_t>(frame_->winId());
  stop_.Clear();
  keys_.Clear();
  shown_ = WindowProgress{};
  window_.set_progress(&shown_);
  window_.set_key_sink([this](int key) { keys_.Push(key); });

  thread_ = QThread::create([this, job = std::move(job)]() mutable {
    // The application's prompter shows the run's questions on the GUI thread while the
    // worker waits for the answer. The worker touches nothing of the application state.
    const RunServices services{.clock = clock_,
                               .keys = keys_,
                               .prompter = prompter_,
                               .host = *this,
                               .progress = this,
                               .stop = &stop_};
    result_ = std::make_unique<RunResult>(ExecuteRun(std::move(job), services));
  });
  connect(thread_, &QThread::finished, this, &RunController::Finish);
  thread_->start();
  return true;
}

void RunController::Finish() {
  thread_->wait();
  thread_->deleteLater();
  thread_ = nullptr;
  if (result_) ApplyRunResult(app_, std::move(*result_));
  result_.reset();
  busy_ = false;
  window_.set_key_sink(nullptr);
  window_.set_progress(nullptr);
  window_.RunEnded();
  keys_.Clear();
  Q_EMIT finished();
}

void RunController::OnGui(std::function<void()> f) {
  QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

void RunController::ShowStatusText(std::string_view text) {
  const QString t = Q(text);
  OnGui([this, t] { Q_EMIT statusText(t); });
}

void RunController::ShowPointer(bool visible) {
  OnGui([this, visible] {
    if (!busy_) return;
    if (visible) {
      window_.viewport()->unsetCursor();
    } else {
      window_.viewport()->setCursor(Qt::BlankCursor);
    }
  });
}

void RunController::Publish(WindowProgress s) {
  std::lock_guard<std::mutex> lock(pending_mutex_);
  // Counts alone keep the grid of the snapshot before them.
  if (!s.has_grid && (pending_.has_grid || shown_.has_grid)) {
    const WindowProgress& before = pending_.has_grid ? pending_ : shown_;
    s.status = before.status;
    s.rows = before.rows;
    s.has_grid = true;
  }
  pending_ = std::move(s);
  if (pending_posted_) return;
  // One queued paint at a time: the newest snapshot replaces the one still waiting.
  pending_posted_ = true;
  OnGui([this] {
    {
      std::lock_guard<std::mutex> inner(pending_mutex_);
      shown_ = pending_;
      pending_posted_ = false;
    }
    if (busy_) window_.viewport()->update();
  });
}

void RunController::DrawCounts(int produced, int tries, std::time_t attempt_start) {
  ProgressSnapshot s;
  s.produced = produced;
  s.tries = tries;
  s.attempt_start = attempt_start;
  Publish(Convert(s, false));
}

void RunController::DrawGrid(const ProgressSnapshot& snapshot) {
  Publish(Convert(snapshot, true));
}

void RunController::Draw(const ProgressSnapshot& snapshot) {
  Publish(Convert(snapshot, true));
}

void RunController::BringBuilderToFront() {
  OnGui([this] {
    frame_->raise();
    frame_->activateWindow();
  });
}

uint64_t RunController::ActiveWindowHandle() {
  if (QThread::currentThread() == thread()) return static_cast<uint64_t>(frame_->winId());
  return frame_handle_;
}

void RunController::HandOverFailed(const std::string& text) {
  prompter_.Show(text, kHandOverFailedCaption, MsgIcon::kWarning);
}

void RunController::OpenInTextEditor(const std::string& path) {
  const QString p = Q(path);
  OnGui([this, p] {
    if (!OpenWithDesktop(U8(p))) ShowTextFileWindow(frame_, p);
  });
}

}  // namespace kq
