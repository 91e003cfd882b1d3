// A prompter that lets a worker thread ask through the window's thread.
#include "builder/window/dialogs/forwarding_prompter.h"

#include <QThread>

namespace kq {

MsgAnswer ForwardingPrompter::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                                   MsgButtons buttons) {
  if (context_ == nullptr || QThread::currentThread() == context_->thread())
    return inner_.Show(text, caption, icon, buttons);
  MsgAnswer answer = DefaultAnswer(buttons);
  const std::string t(text), c(caption);
  QMetaObject::invokeMethod(
      context_, [&] { answer = inner_.Show(t, c, icon, buttons); }, Qt::BlockingQueuedConnection);
  return answer;
}

}  // namespace kq
