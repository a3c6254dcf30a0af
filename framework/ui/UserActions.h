#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace fw::ui {

// The user's actions on one viewer, each begun by a press (mouse button, key,
// touch) that reaches it, and what its pages have asked for in their name. One
// action lets a page hand on one page and open one print dialog, the dialog
// only shortly after the press; so a page cannot turn one click into a flood of
// browser launches, nor raise dialogs on a timer.
class UserActions {
 public:
  using Clock = std::chrono::steady_clock;

  // How long after its press an action still lets a page open the print dialog.
  static constexpr Clock::duration kPrintDelay = std::chrono::seconds(1);

  enum class Answer {
    kGranted,
    kRefused,         // the first refusal in this action: worth a line on stderr
    kRefusedQuietly,  // this action already had that line
  };

  // A press reached the viewer: a new action begins.
  void Begin(Clock::time_point when);

  // A page asks to hand a page on: a new window, or a link that the viewer cannot
  // show (mailto:). Before any press counts as one action too: the engine itself
  // lets no page open a window without one.
  Answer HandOff();

  // A page asks to print; `dialogOpen` tells whether a print dialog is still open.
  Answer Print(Clock::time_point now, bool dialogOpen);

 private:
  // What one kind of request has had, by action number.
  struct Uses {
    std::optional<uint64_t> granted;
    std::optional<uint64_t> refused;
  };
  Answer Grant(Uses& uses);
  Answer Refuse(Uses& uses);

  uint64_t current_ = 0;  // 0 until the first press
  std::optional<Clock::time_point> began_;
  Uses handOffs_;
  Uses prints_;
};

}  // namespace fw::ui
