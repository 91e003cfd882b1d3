// Keys pressed while a long operation runs, taken out of the queue one at a time, and the
// stop flag a front end raises to end the operation without a key.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

namespace kq {

// Key codes as the grid window delivers them.
namespace keys {
constexpr int kEscape = 27;
constexpr int kDigit0 = 0x30;   // '0'..'9' on the main keyboard: 0x30..0x39
constexpr int kNumpad0 = 0x60;  // the numeric keypad: 0x60..0x69
}  // namespace keys

// Threads: TakeKey is called by the thread that runs the fill or the run loop (the worker in
// the window, the main thread in kq). Implementations that are fed from another thread lock.
class KeyPoll {
 public:
  virtual ~KeyPoll() = default;
  // Removes and answers the next waiting key, if any. Never blocks.
  virtual std::optional<int> TakeKey() = 0;
};

// No keyboard at all.
class NoKeys : public KeyPoll {
 public:
  std::optional<int> TakeKey() override { return std::nullopt; }
};

// Test double: keys pushed in are taken out in order. One thread only.
class ScriptedKeys : public KeyPoll {
 public:
  void Push(int key) { keys_.push_back(key); }
  std::optional<int> TakeKey() override {
    if (keys_.empty()) return std::nullopt;
    int k = keys_.front();
    keys_.pop_front();
    return k;
  }

 private:
  std::deque<int> keys_;
};

// The queue a front end feeds from its own thread (the window's key events) while a worker
// takes the keys out. Push, TakeKey and Clear may be called from any thread.
class KeyQueue : public KeyPoll {
 public:
  void Push(int key) {
    std::lock_guard<std::mutex> lock(mutex_);
    keys_.push_back(key);
  }
  std::optional<int> TakeKey() override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (keys_.empty()) return std::nullopt;
    int k = keys_.front();
    keys_.pop_front();
    return k;
  }
  // Drops every waiting key (before a run starts, keys typed earlier do not count).
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    keys_.clear();
  }

 private:
  std::mutex mutex_;
  std::deque<int> keys_;
};

// A flag set from a signal handler or another thread, taken out as one Esc (kq's Ctrl-C).
class EscapeFlag : public KeyPoll {
 public:
  void Raise() { raised_.store(true); }
  std::optional<int> TakeKey() override {
    if (raised_.exchange(false)) return keys::kEscape;
    return std::nullopt;
  }

 private:
  std::atomic<bool> raised_{false};
};

// Ends a fill or a run without asking: the front end has decided (a window that closes, the
// parallel run that has its crosswords). Unlike Esc it is not taken out by reading it: once
// raised it stays raised until Clear. Raise and Clear from any thread (and from a signal
// handler); raised() is read by the fill's thread at every poll and by the run loop.
class StopFlag {
 public:
  void Raise() { raised_.store(true, std::memory_order_relaxed); }
  void Clear() { raised_.store(false, std::memory_order_relaxed); }
  bool raised() const { return raised_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> raised_{false};
};

}  // namespace kq
