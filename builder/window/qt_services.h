// The platform services as the window provides them: message boxes (the programs' QtPrompter),
// the display's bell, and text conversions at the Qt edge (platform/qt/text.h).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/beeper.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/qt/qt_prompter.h"
#include "platform/qt/text.h"

namespace kq {

// A run's prompter: a notice (an OK button only) that the run repeats, such as the warning
// about a full output folder after every raw crossword, is shown the first time only; its
// answer holds for the rest of the run. Everything else goes to the inner prompter. Threads:
// the run's thread.
class OncePerRunPrompter : public Prompter {
 public:
  explicit OncePerRunPrompter(Prompter& inner) : inner_(inner) {}
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override;

 private:
  Prompter& inner_;
  std::set<std::pair<std::string, std::string>> shown_;
};

// The display's bell for every beep (no tone generator is assumed). GUI thread.
class BellBeeper : public Beeper {
 public:
  void Beep(int hz, int ms) override;
};

}  // namespace kq
