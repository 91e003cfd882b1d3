// Message prompters: the default answers, the stderr prompter and the recording test double.
#include "platform/prompter.h"

#include <cstdio>
#include <string>

#include "platform/cp1252.h"

namespace kq {

MsgAnswer DefaultAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::kOk:
    case MsgButtons::kOkCancel:
      return MsgAnswer::kOk;
    case MsgButtons::kYesNo:
    case MsgButtons::kYesNoCancel:
      return MsgAnswer::kYes;
  }
  return MsgAnswer::kOk;
}

MsgAnswer StderrPrompter::Show(std::string_view text, std::string_view caption, MsgIcon,
                               MsgButtons buttons) {
  if (!quiet_) {
    const std::string shown_caption = PrintableText(caption);
    const std::string shown_text = PrintableText(text);
    std::fprintf(stderr, "%s: %s\n", shown_caption.c_str(), shown_text.c_str());
  }
  bool question = buttons == MsgButtons::kYesNo || buttons == MsgButtons::kYesNoCancel;
  if (question && has_question_answer_) return question_answer_;
  return DefaultAnswer(buttons);
}

MsgAnswer RecordingPrompter::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                                  MsgButtons buttons) {
  messages_.push_back({std::string(text), std::string(caption), icon, buttons});
  if (next_ < script_.size()) return script_[next_++];
  return DefaultAnswer(buttons);
}

}  // namespace kq
