/*
 * Grants at most one hand-off and one print per user action. Begin advances current_, which makes
 * the marks of earlier actions stale; within one action, the first refusal of a kind is kRefused
 * and later ones kRefusedQuietly.
 */
#include "framework/ui/UserActions.h"

namespace fw::ui {

void UserActions::Begin(Clock::time_point when) {
  ++current_;
  began_ = when;
}

UserActions::Answer UserActions::HandOff() {
  if (handOffs_.granted == current_) return Refuse(handOffs_);
  return Grant(handOffs_);
}

UserActions::Answer UserActions::Print(Clock::time_point now, bool dialogOpen) {
  // Without a Begin, or with a time before it, nothing counts as recent.
  const bool recent = began_ && now >= *began_ && now - *began_ <= kPrintDelay;
  if (dialogOpen || !recent || prints_.granted == current_) return Refuse(prints_);
  return Grant(prints_);
}

UserActions::Answer UserActions::Grant(Uses& uses) {
  uses.granted = current_;
  return Answer::kGranted;
}

UserActions::Answer UserActions::Refuse(Uses& uses) {
  if (uses.refused == current_) return Answer::kRefusedQuietly;
  uses.refused = current_;
  return Answer::kRefused;
}

}  // namespace fw::ui
