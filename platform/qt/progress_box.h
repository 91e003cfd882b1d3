// The programs' "please wait" box for work on a worker thread: shown after a short delay, with
// an "Abbrechen" button (and Esc) that asks the work to stop, and hidden while a message box
// is being answered. Everything here is used on the GUI thread only.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace kq {

// Window-modal over its parent once shown. Threads: the GUI thread only.
class ProgressBox : public QDialog {
 public:
  static constexpr int kShowAfterMs = 300;

  ProgressBox(QWidget* parent, const QString& label, int show_after_ms = kShowAfterMs);
  ~ProgressBox() override;

  // Called once, when "Abbrechen" is clicked or Esc pressed; the box then says that the work
  // stops and stays up until its owner closes it.
  std::function<void()> on_cancel;
  bool cancelled() const { return cancelled_; }
  // Starts the delay after which the box shows (unless finished or suspended by then).
  void Start();
  // The work has ended: the box goes and stays gone.
  void Finish();

  // Hidden while a message is answered; Resume shows it again when it was due. Nested calls
  // count.
  void Suspend();
  void Resume();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowIfDue();
  QLabel* label_;
  QPushButton* cancel_;
  QTimer* timer_;
  bool due_ = false;
  bool finished_ = false;
  bool cancelled_ = false;
  int suspended_ = 0;
};

// While it lives, every progress box of the program is hidden (a box that is not up yet does
// not come up); they come back afterwards. Message boxes shown while work runs use it, so
// that the question is above everything and answerable.
class ProgressBoxesSuspended {
 public:
  ProgressBoxesSuspended();
  ~ProgressBoxesSuspended();
  ProgressBoxesSuspended(const ProgressBoxesSuspended&) = delete;
  ProgressBoxesSuspended& operator=(const ProgressBoxesSuspended&) = delete;

 private:
  QList<QPointer<ProgressBox>> boxes_;
};

}  // namespace kq
