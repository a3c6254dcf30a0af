/*
 * Returns the stored wait, then doubles it: 2, 4, 8, 16, 32, then 60 s.
 */
#include "framework/ui/RetryBackoff.h"

#include <algorithm>

namespace fw::ui {

RetryBackoff::Delay RetryBackoff::Next() {
  const Delay now = next_;
  next_ = std::min(next_ * 2, kLongest);
  return now;
}

}  // namespace fw::ui
