// The seedable pseudo-random source behind every random choice of the builder.
#pragma once

#include <cstdint>

namespace kq {

// A linear congruential source with the C library's contract: Rand() answers 0..kRandMax.
// Same seed, same sequence, on every machine.
class Random {
 public:
  static constexpr int kRandMax = 0x7FFF;

  explicit Random(uint32_t seed = 1) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  int Rand() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

}  // namespace kq
