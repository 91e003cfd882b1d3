// Message boxes for the window: the core's Prompter shown as a Qt message box, and a wrapper
// that lets a worker thread ask through the window's thread.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/prompter.h"

namespace kq {

// Shows each message as a modal QMessageBox with the exact text and caption. The parent is the
// widget given, else the active modal dialog, else the active window, so that a box asked for
// by a dialog's button is owned by that dialog.
// Thread: the GUI thread only.
class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon = MsgIcon::kNone,
                 MsgButtons buttons = MsgButtons::kOk) override;

 private:
  QPointer<QWidget> parent_;
};

// Forwards every message to `inner` on the thread that owns `context` (the GUI thread) and
// waits there for the answer; on that thread itself it calls inner directly.
// Thread: any; inner is called on context's thread.
class ForwardingPrompter : public Prompter {
 public:
  ForwardingPrompter(Prompter& inner, QObject* context) : inner_(inner), context_(context) {}
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon = MsgIcon::kNone,
                 MsgButtons buttons = MsgButtons::kOk) override;

 private:
  Prompter& inner_;
  QObject* context_;
};

}  // namespace kq
