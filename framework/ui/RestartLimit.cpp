/*
 * Slides a time window over the granted restarts; refused ones are not recorded, so asking again
 * never prolongs the wait.
 */
#include "framework/ui/RestartLimit.h"

namespace fw::ui {

bool RestartLimit::Allow(Clock::time_point now) {
  while (!recent_.empty() && now - recent_.front() >= window_) recent_.pop_front();
  if (recent_.size() >= count_) return false;
  recent_.push_back(now);
  return true;
}

}  // namespace fw::ui
