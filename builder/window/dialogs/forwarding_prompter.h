// A prompter that lets a worker thread ask through the window's thread.
#pragma once

#include <QObject>

#include "platform/prompter.h"

namespace kq {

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
