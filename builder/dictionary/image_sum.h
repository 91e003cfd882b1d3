// The checksum of a strip's blocks as a store cache keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kq {

// A checksum over 32-bit words taken in order, in pieces of any size: eight running sums and
// eight sums of those (modulo 2^32), word i going to lane i mod 8, so that any changed bit and
// any swapped pair of words changes it. The lanes side by side let loops run on whole vectors.
struct ImageSum {
  static constexpr size_t kLanes = 8;
  uint32_t a[kLanes] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint32_t b[kLanes] = {};
  uint64_t words = 0;

  // One word, into the lane its place calls for.
  void AddOne(uint32_t w) {
    const size_t k = words % kLanes;
    a[k] += w;
    b[k] += a[k];
    ++words;
  }
  // `count` words from data (any alignment).
  void Add(const void* data, size_t count) {
    const auto* p = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i < count && words % kLanes != 0; ++i) AddOne(Word(p, i));
    // The sums in locals: the data could otherwise alias the members.
    uint32_t la[kLanes];
    uint32_t lb[kLanes];
    std::memcpy(la, a, sizeof la);
    std::memcpy(lb, b, sizeof lb);
    for (; i + kLanes <= count; i += kLanes) {
      uint32_t w[kLanes];
      std::memcpy(w, p + 4 * i, sizeof w);
      for (size_t k = 0; k < kLanes; ++k) {
        la[k] += w[k];
        lb[k] += la[k];
      }
      words += kLanes;
    }
    std::memcpy(a, la, sizeof la);
    std::memcpy(b, lb, sizeof lb);
    for (; i < count; ++i) AddOne(Word(p, i));
  }
  uint64_t Value() const {
    uint64_t h = words * 0x9E3779B97F4A7C15ull;
    for (size_t k = 0; k < kLanes; ++k) h = Mix(h ^ (static_cast<uint64_t>(a[k]) << 32 | b[k]));
    return h;
  }

  static uint64_t Mix(uint64_t h) {
    h ^= h >> 31;
    h *= 0x7FB5D329728EA185ull;
    h ^= h >> 27;
    h *= 0x81DADEF4BC2DD44Dull;
    return h ^ (h >> 33);
  }
  static uint32_t Word(const uint8_t* p, size_t i) {
    uint32_t w;
    std::memcpy(&w, p + 4 * i, 4);
    return w;
  }
};

}  // namespace kq
