#pragma once
// Growing waits between tries of something that may come back.
#include <chrono>

namespace fw::ui {

// 2 s, then doubling, at most 60 s.
class RetryBackoff {
 public:
  using Delay = std::chrono::milliseconds;
  static constexpr Delay kFirst = std::chrono::seconds(2);
  static constexpr Delay kLongest = std::chrono::seconds(60);

  // The wait before the next try; each call gives the following one.
  Delay Next();
  // The next wait is the first one again.
  void Reset() { next_ = kFirst; }

 private:
  Delay next_ = kFirst;
};

}  // namespace fw::ui
