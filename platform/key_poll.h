// Keys pressed while a long operation runs, taken out of the queue one at a time.
#pragma once

#include <atomic>
#include <deque>
#include <optional>

namespace kq {

// Key codes as the grid window delivers them.
namespace keys {
constexpr int kEscape = 27;
constexpr int kDigit0 = 0x30;    // '0'..'9' on the main keyboard: 0x30..0x39
constexpr int kNumpad0 = 0x60;   // the numeric keypad: 0x60..0x69
}  // namespace keys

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

// Test double and queue for front ends: keys pushed in are taken out in order.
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

// A flag set from a signal handler or another thread, taken out as one Esc.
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

}  // namespace kq
