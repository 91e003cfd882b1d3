// Message boxes: the core asks a Prompter, each front end answers in its own way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kq {

enum class MsgIcon { kNone, kInformation, kWarning, kError, kQuestion };
enum class MsgButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MsgAnswer { kOk, kCancel, kYes, kNo };

// Shows one modal message. Text and caption are UTF-8. The answer is one of the buttons.
// Threads: called on whichever thread does the work that asks (a run's worker, a loading
// thread); an implementation that shows the message on another thread (the window's) blocks
// the caller until the answer is there. Several threads may ask at once only through a
// prompter that says it is safe for that (the parallel runs lock around theirs).
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual MsgAnswer Show(std::string_view text, std::string_view caption,
                         MsgIcon icon = MsgIcon::kNone, MsgButtons buttons = MsgButtons::kOk) = 0;
};

// The answer a prompter gives when nobody is asked: Ok for Ok/OkCancel, Yes for the Yes kinds.
MsgAnswer DefaultAnswer(MsgButtons buttons);

// Shows nothing and answers the default: for work whose messages nobody is to see (a trial,
// a preview). Any thread.
class SilentPrompter : public Prompter {
 public:
  MsgAnswer Show(std::string_view, std::string_view, MsgIcon, MsgButtons buttons) override {
    return DefaultAnswer(buttons);
  }
};

// Prints "caption: text" (line breaks kept) to stderr and answers the default, or a fixed
// answer for questions when one is set. Used by the command line.
class StderrPrompter : public Prompter {
 public:
  explicit StderrPrompter(bool quiet = false) : quiet_(quiet) {}
  void set_question_answer(MsgAnswer a) {
    question_answer_ = a;
    has_question_answer_ = true;
  }
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override;

 private:
  bool quiet_;
  bool has_question_answer_ = false;
  MsgAnswer question_answer_ = MsgAnswer::kYes;
};

// Test double: records every message and answers from a script, then with the default.
class RecordingPrompter : public Prompter {
 public:
  struct Message {
    std::string text;
    std::string caption;
    MsgIcon icon;
    MsgButtons buttons;
  };

  void Script(std::vector<MsgAnswer> answers) {
    script_ = std::move(answers);
    next_ = 0;
  }
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override;

  const std::vector<Message>& messages() const { return messages_; }
  void Clear() { messages_.clear(); }

 private:
  std::vector<Message> messages_;
  std::vector<MsgAnswer> script_;
  size_t next_ = 0;
};

}  // namespace kq
