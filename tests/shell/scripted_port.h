// A ShellPort for tests: records messages, beeps and status texts, answers every question
// from a script (then as if cancelled) and runs long work in place.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "builder/shell/port.h"
#include "platform/beeper.h"
#include "platform/prompter.h"

namespace kq {

class ScriptedPort : public ShellPort {
 public:
  RecordingPrompter messages;
  RecordingBeeper beeps;
  std::vector<std::string> statuses;
  std::vector<std::string> opened_files;
  std::vector<std::string> long_work_labels;
  // Each file question: the record's filter, open or save, and how many messages had been
  // shown before it.
  struct FileRequest {
    std::string filter;
    FileDialogMode mode;
    size_t messages_before;
  };
  std::vector<FileRequest> file_requests;
  // Answers, taken in order; an empty queue answers nullopt (cancelled).
  std::deque<std::optional<std::string>> files;
  std::deque<std::optional<std::string>> texts;
  std::deque<std::optional<SizeText>> sizes;
  std::deque<std::optional<int>> numbers;
  // What the questions were asked with.
  std::vector<TextQuestion> text_questions;
  std::vector<SizeText> size_questions;
  bool stop_long_work = false;  // RunLong raises the stop flag before the work starts
  int busy = 0;                 // SetBusy(true) minus SetBusy(false)

  Prompter& prompter() override { return messages; }
  void Beep(int hz, int ms) override { beeps.Beep(hz, ms); }
  void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }
  std::optional<std::string> AskFile(FileDialogRecord& record, FileDialogMode mode,
                                     std::string_view) override {
    file_requests.push_back({record.filter, mode, messages.messages().size()});
    std::optional<std::string> a = Take(files);
    if (a) record.file_name = *a;
    return a;
  }
  std::optional<std::string> AskText(const TextQuestion& q) override {
    text_questions.push_back(q);
    return Take(texts);
  }
  std::optional<SizeText> AskSize(const SizeText& current) override {
    size_questions.push_back(current);
    return Take(sizes);
  }
  std::optional<int> AskNumber(const TextQuestion& q, int, int, int) override {
    text_questions.push_back(q);
    return Take(numbers);
  }
  void OpenTextFile(const std::string& path) override { opened_files.push_back(path); }
  bool RunLong(std::string_view label, const LongWork& work) override {
    long_work_labels.emplace_back(label);
    StopFlag stop;
    if (stop_long_work) stop.Raise();
    work(messages, stop);
    return stop_long_work;
  }
  void SetBusy(bool on) override { busy += on ? 1 : -1; }
  // Keeps the job; a test runs it (ExecuteRun) when it likes.
  bool StartRun(RunJob job) override {
    runs.push_back(std::move(job));
    return true;
  }
  std::vector<RunJob> runs;

 private:
  template <typename T>
  static std::optional<T> Take(std::deque<std::optional<T>>& q) {
    if (q.empty()) return std::nullopt;
    std::optional<T> a = std::move(q.front());
    q.pop_front();
    return a;
  }
};

}  // namespace kq
