// Beeps of a given pitch and length: the grid window's answer to a refused edit.
#pragma once

#include <utility>
#include <vector>

namespace kq {

// Called on the thread that handles the user's input (the GUI thread).
class Beeper {
 public:
  virtual ~Beeper() = default;
  // A tone of hz for ms milliseconds where sound is available, else the display's bell.
  virtual void Beep(int hz, int ms) = 0;
};

// Test double: records every beep as (hz, ms).
class RecordingBeeper : public Beeper {
 public:
  void Beep(int hz, int ms) override { calls_.emplace_back(hz, ms); }
  const std::vector<std::pair<int, int>>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::pair<int, int>> calls_;
};

}  // namespace kq
