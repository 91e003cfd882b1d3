// The "please wait" box with its cancel button, and its suspension while a message is asked.
#include "platform/qt/progress_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kq {

ProgressBox::ProgressBox(QWidget* parent, const QString& label, int show_after_ms)
    : QDialog(parent) {
  setObjectName("progressDialog");
  setWindowTitle(QStringLiteral("Bitte warten"));
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(label, this);
  label_->setObjectName("progressLabel");
  layout->addWidget(label_);
  auto* bar = new QProgressBar(this);
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  layout->addWidget(bar);
  cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  cancel_->setObjectName("progressCancel");
  layout->addWidget(cancel_, 0, Qt::AlignRight);
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(show_after_ms);
  connect(timer_, &QTimer::timeout, this, [this] {
    due_ = true;
    ShowIfDue();
  });
}

ProgressBox::~ProgressBox() = default;

void ProgressBox::Start() {
  timer_->start();
}

void ProgressBox::Finish() {
  finished_ = true;
  timer_->stop();
  hide();
}

void ProgressBox::Suspend() {
  ++suspended_;
  hide();
}

void ProgressBox::Resume() {
  if (suspended_ > 0) --suspended_;
  ShowIfDue();
}

void ProgressBox::ShowIfDue() {
  if (!due_ || finished_ || suspended_ > 0) return;
  show();
  raise();
  activateWindow();
}

void ProgressBox::reject() {
  // The box does not go by itself: the work stops at its next safe point, then it goes.
  if (cancelled_ || finished_) return;
  cancelled_ = true;
  label_->setText(QStringLiteral("Wird abgebrochen - bitte warten Sie"));
  cancel_->setEnabled(false);
  if (on_cancel) on_cancel();
}

void ProgressBox::closeEvent(QCloseEvent* event) {
  // Closing the box by its title bar asks the work to stop, as "Abbrechen" does.
  if (!finished_) {
    event->ignore();
    reject();
    return;
  }
  QDialog::closeEvent(event);
}

ProgressBoxesSuspended::ProgressBoxesSuspended() {
  for (QWidget* w : QApplication::allWidgets()) {
    if (auto* box = dynamic_cast<ProgressBox*>(w)) {
      box->Suspend();
      boxes_.append(box);
    }
  }
}

ProgressBoxesSuspended::~ProgressBoxesSuspended() {
  for (const QPointer<ProgressBox>& box : boxes_) {
    if (box) box->Resume();
  }
}

}  // namespace kq
