// What a page may ask for in the name of the user's actions, and the cap on kept
// objects that the hidden new windows use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/CappedList.h"
#include "framework/ui/UserActions.h"

namespace {

using fw::ui::UserActions;
using Answer = UserActions::Answer;
using std::chrono::milliseconds;

// Drives UserActions with fixed times counted from this point, so no test waits or depends on the
// real clock. Begin starts an action, and HandOff and Print are then asked until they refuse. The
// CappedList tests store elements that log their own construction and destruction, which shows the
// order in which the list makes room.
const UserActions::Clock::time_point kStart{std::chrono::hours(100)};

std::vector<Answer> NewWindows(UserActions& actions, int count) {
  std::vector<Answer> answers;
  for (int i = 0; i < count; ++i) answers.push_back(actions.HandOff());
  return answers;
}

TEST(UserActions, OneActionGetsOneNewWindowAndSaysSoOnce) {
  UserActions actions;
  actions.Begin(kStart);
  // The first refusal differs from the later ones, so a caller can report it once per action.
  EXPECT_EQ(NewWindows(actions, 4), (std::vector<Answer>{Answer::kGranted, Answer::kRefused,
                                                         Answer::kRefusedQuietly, Answer::kRefusedQuietly}));
  actions.Begin(kStart + milliseconds(10));
  EXPECT_EQ(NewWindows(actions, 3),
            (std::vector<Answer>{Answer::kGranted, Answer::kRefused, Answer::kRefusedQuietly}))
      << "a second press is a new action";
}

TEST(UserActions, PressesWithoutRequestsLeaveOnlyTheLatestAction) {
  UserActions actions;
  // Grants do not add up: five presses still allow one window, and the second request is refused.
  for (int i = 0; i < 5; ++i) actions.Begin(kStart + milliseconds(i));
  EXPECT_EQ(NewWindows(actions, 2), (std::vector<Answer>{Answer::kGranted, Answer::kRefused}));
}

TEST(UserActions, BeforeAnyPressThereIsOneWindowAtMost) {
  UserActions actions;
  // A new object grants one window without Begin, whereas Print without a press is refused.
  EXPECT_EQ(NewWindows(actions, 3),
            (std::vector<Answer>{Answer::kGranted, Answer::kRefused, Answer::kRefusedQuietly}));
}

TEST(UserActions, PrintNeedsARecentPressAndOneDialogAtATime) {
  struct Case {
    std::string name;
    bool pressed;
    milliseconds after;
    bool dialogOpen;
    Answer expected;
  };
  // The delay includes its end: 1000 ms is granted and 1001 ms is refused. A time 5 ms before the
  // press is refused too, although it is below the limit.
  const std::vector<Case> cases = {
      {"right after a press", true, milliseconds(0), false, Answer::kGranted},
      {"within the delay", true, milliseconds(900), false, Answer::kGranted},
      {"at the end of the delay", true, milliseconds(1000), false, Answer::kGranted},
      {"after the delay", true, milliseconds(1001), false, Answer::kRefused},
      {"long after", true, milliseconds(60000), false, Answer::kRefused},
      {"a dialog is open", true, milliseconds(0), true, Answer::kRefused},
      {"no press at all", false, milliseconds(0), false, Answer::kRefused},
      {"clock before the press", true, milliseconds(-5), false, Answer::kRefused},
  };
  for (const auto& c : cases) {
    // A new object for each case keeps an earlier grant from turning the next one into a refusal.
    UserActions actions;
    if (c.pressed) actions.Begin(kStart);
    EXPECT_EQ(actions.Print(kStart + c.after, c.dialogOpen), c.expected) << c.name;
  }
}

TEST(UserActions, OneActionOpensOnePrintDialogAndItsRefusalIsSaidOnce) {
  UserActions actions;
  actions.Begin(kStart);
  EXPECT_EQ(actions.Print(kStart, false), Answer::kGranted);
  // The dialog was answered at once; the page asks again within the same action.
  EXPECT_EQ(actions.Print(kStart + milliseconds(100), false), Answer::kRefused);
  EXPECT_EQ(actions.Print(kStart + milliseconds(200), false), Answer::kRefusedQuietly);
  // By now the press is also too old, but this second reason does not bring back the louder
  // refusal.
  EXPECT_EQ(actions.Print(kStart + milliseconds(5000), false), Answer::kRefusedQuietly)
      << "a page printing on a timer fills no log";
  actions.Begin(kStart + milliseconds(6000));
  EXPECT_EQ(actions.Print(kStart + milliseconds(6100), false), Answer::kGranted);
}

TEST(UserActions, NewWindowsAndPrintingAreCountedApart) {
  UserActions actions;
  actions.Begin(kStart);
  EXPECT_EQ(actions.HandOff(), Answer::kGranted);
  EXPECT_EQ(actions.Print(kStart, false), Answer::kGranted);
  // The print grant in between did not renew the window allowance, and this first window refusal
  // is still the loud one.
  EXPECT_EQ(actions.HandOff(), Answer::kRefused);
}

// Records its own end in a shared log.
// Logs "+name" when made and "-name" when dropped.
struct Tracked {
  // In the body, log means the parameter, which is the same vector as the member.
  Tracked(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {
    log.push_back("+" + name);
  }
  ~Tracked() { log.push_back("-" + name); }
  std::string name;
  std::vector<std::string>& log;
};

using Log = std::vector<std::string>;

TEST(CappedList, MakingRoomDropsTheOldestFirst) {
  // Declared before the list so that it outlives it: elements still log when the list is
  // destroyed.
  Log log;
  fw::ui::CappedList<Tracked> list(4);
  for (const char* name : {"a", "b", "c", "d"}) list.Emplace(name, log);
  EXPECT_EQ(log, (Log{"+a", "+b", "+c", "+d"}));
  log.clear();
  list.Emplace("e", log);
  EXPECT_EQ(log, (Log{"-a", "+e"})) << "room is made before the new one exists";
  list.Emplace("f", log);
  EXPECT_EQ(log, (Log{"-a", "+e", "-b", "+f"}));
  EXPECT_EQ(list.Size(), 4u);
}

TEST(CappedList, RemovingOneKeepsTheOthersInOrder) {
  Log log;
  fw::ui::CappedList<Tracked> list(3);
  list.Emplace("a", log);
  Tracked& b = list.Emplace("b", log);
  list.Emplace("c", log);
  log.clear();
  list.Remove(&b);
  EXPECT_EQ(log, Log{"-b"});
  list.Remove(&b);  // no longer there: nothing happens
  EXPECT_EQ(list.Size(), 2u);
  list.Emplace("d", log);
  list.Emplace("e", log);
  // Removing b left two of three places filled, so d fits without a drop. Then e needs room and a,
  // the oldest, goes.
  EXPECT_EQ(log, (Log{"-b", "+d", "-a", "+e"}));
  list.Clear();
  EXPECT_EQ(log, (Log{"-b", "+d", "-a", "+e", "-c", "-d", "-e"}));
}

}  // namespace
