// The platform services as the window provides them: message boxes (the programs' QtPrompter),
// the display's bell, and text conversions at the Qt edge (platform/qt/text.h).
#pragma once

#include "platform/beeper.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/qt/qt_prompter.h"
#include "platform/qt/text.h"

namespace kq {

// The display's bell for every beep (no tone generator is assumed). GUI thread.
class BellBeeper : public Beeper {
 public:
  void Beep(int hz, int ms) override;
};

}  // namespace kq
