// The programs' one prompter with windows: message boxes that any thread may ask for, shown by
// the GUI thread while the asking thread waits. Built on the GUI thread; Show and Silence from
// any thread.
#pragma once

#include <QObject>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include "platform/prompter.h"

class QWidget;

namespace kq {

// Show may be called from any thread: on the prompter's own thread (the GUI thread it was
// built on) the box is shown at once; from a worker the call waits while that thread shows it
// (the worker is blocked, the window stays painted). The owner widget, when set, parents the
// boxes (the active window otherwise); progress boxes step aside while one is up, so a
// question is always above everything.
//
// Built on an inner prompter, it shows no boxes itself but hands every message to the inner
// one on its own thread: a worker asks a prompter that only the GUI thread may call (the
// window's, or a test's recording one) through it.
class QtPrompter : public QObject, public Prompter {
  Q_OBJECT
 public:
  explicit QtPrompter(QObject* parent = nullptr);
  explicit QtPrompter(Prompter& inner, QObject* parent = nullptr);
  void set_owner(QWidget* owner) { owner_ = owner; }
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon = MsgIcon::kNone,
                 MsgButtons buttons = MsgButtons::kOk) override;
  // The program is ending: from now on every question answers its default at once without a
  // box, and a worker waiting for an answer gets it, so that nobody waits for anybody.
  void Silence();

 private:
  MsgAnswer ShowHere(std::string_view text, std::string_view caption, MsgIcon icon,
                     MsgButtons buttons);
  Prompter* inner_ = nullptr;
  QWidget* owner_ = nullptr;
  // Workers waiting for their answers.
  std::mutex mutex_;
  std::condition_variable answered_;
  bool silent_ = false;
};

}  // namespace kq
