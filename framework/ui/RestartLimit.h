#pragma once
// How often something that keeps failing is started again.
#include <chrono>
#include <cstddef>
#include <deque>

namespace fw::ui {

// Allows at most `count` restarts within any `window` of time; past that, a
// restart is refused until the oldest one has left the window.
class RestartLimit {
 public:
  using Clock = std::chrono::steady_clock;

  RestartLimit(std::size_t count, Clock::duration window) : count_(count), window_(window) {}

  // Whether a restart at `now` is allowed; an allowed one is counted.
  bool Allow(Clock::time_point now);

 private:
  std::size_t count_;
  Clock::duration window_;
  std::deque<Clock::time_point> recent_;
};

}  // namespace fw::ui
