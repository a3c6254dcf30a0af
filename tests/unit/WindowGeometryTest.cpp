// The main window's Open and Close handlers, run through the program's whole life
// on the fake toolkit: the geometry files, the default geometry, the home page
// and quitting; and how a window's controls follow its size on small desktops
// and in full screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/Framework.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/ProgramRun.h"

// Readable rectangles in failure messages; found by argument-dependent lookup.
namespace fw::ui {
static void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}
}  // namespace fw::ui

namespace {

namespace fs = std::filesystem;
using fw::ui::Point;
using fw::ui::Rect;
using fw::ui::Size;

constexpr char kHomePage[] = "http://127.0.0.1:9/unit-home";
constexpr char kPrefix[] = "UnitPrefix";
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

const std::vector<Rect> kOneScreen{{0, 0, 1920, 1080}};
// Screen 0 away from the global origin, and a second screen left of it.
const std::vector<Rect> kTwoScreens{{100, 50, 1920, 1080}, {-1280, 0, 1280, 1024}};

struct Geometry {
  int32_t top = 0, left = 0, height = 0, width = 0;
  bool operator==(const Geometry&) const = default;
};
void PrintTo(const Geometry& g, std::ostream* os) {
  *os << "{top " << g.top << ", left " << g.left << ", height " << g.height << ", width " << g.width << "}";
}

using XY = std::pair<int64_t, int64_t>;
XY Of(Point p) { return {p.x, p.y}; }
XY Of(Size s) { return {s.width, s.height}; }

// A plain window on one screen, well inside it.
constexpr Geometry kOrdinary{100, 200, 500, 800};

std::string FileName(const std::string& suffix) { return kPrefix + suffix; }

// The four geometry files, in the order Top, Left, Height, Width.
const std::vector<std::string> kSuffixes{"-top.txt", "-left.txt", "-height.txt", "-width.txt"};

std::vector<std::string> TextsOf(const Geometry& g) {
  return {std::to_string(g.top), std::to_string(g.left), std::to_string(g.height), std::to_string(g.width)};
}

void WriteGeometryFiles(const fake::TempXdg& xdg, const Geometry& g) {
  const auto texts = TextsOf(g);
  for (std::size_t i = 0; i < kSuffixes.size(); ++i) xdg.WriteConfigFile(FileName(kSuffixes[i]), texts[i]);
}

std::vector<std::string> SavedTexts(const fake::TempXdg& xdg) {
  std::vector<std::string> texts;
  for (const auto& suffix : kSuffixes) texts.push_back(xdg.ReadConfigFile(FileName(suffix)));
  return texts;
}

// What the window and its peers showed while the event loop ran, after Open.
struct Observed {
  bool open = false;
  std::string prefixText, prefixPeerText;
  Geometry geometry;
  Size peerContentSize, peerMinimum, peerMaximum;
  Point peerPosition;
  std::vector<Point> peerPositionSets;
  bool shown = false;
  std::size_t webViewCount = 0;
  std::vector<std::string> mainLoads, hiddenLoads;
  Rect mainViewerBounds;  // as the toolkit was told
};

std::shared_ptr<fw::Window> OpenMainWindow() {
  return std::dynamic_pointer_cast<fw::Window>(fw::_GetImplicitWindow("Window1.Window1"));
}

// Read while the loop runs: once the window is closed its peers may be gone.
Observed Observe(const fake::FakePlatform& p) {
  Observed o;
  auto window = OpenMainWindow();
  if (!window || p.windows.size() != 1) return o;
  o.open = true;
  if (auto field = std::dynamic_pointer_cast<fw::TextField>(window->ControlByName("TextField1"))) {
    o.prefixText = field->Text();
  }
  if (p.textFields.size() == 1) o.prefixPeerText = p.textFields[0]->text;
  o.geometry = {window->Top(), window->Left(), window->Height(), window->Width()};
  const fake::FakeWindow& peer = *p.windows[0];
  o.peerContentSize = peer.contentSize;
  o.peerMinimum = peer.minimum;
  o.peerMaximum = peer.maximum;
  o.peerPosition = peer.position;
  o.peerPositionSets = peer.positionSets;
  o.shown = peer.shown && window->IsShown();
  o.webViewCount = p.webViews.size();
  if (p.webViews.size() == 2) {
    o.hiddenLoads = p.webViews[0]->loads;
    o.mainLoads = p.webViews[1]->loads;
    o.mainViewerBounds = p.webViews[1]->state.bounds;
  }
  return o;
}

enum class Ending { kCloseButton, kTermination };

struct RunOptions {
  std::vector<Rect> screens = kOneScreen;
  // The user, after the open window has been observed and before it is closed.
  std::function<void(fake::FakePlatform&)> user;
  Ending ending = Ending::kCloseButton;
};

struct RunResult {
  int32_t exitCode = -1;
  Observed seen;
  int quitRequests = 0;
  std::string errors;  // standard error of the whole run
};

// One program life on a freshly installed fake; the caller provides the TempXdg.
RunResult RunOnce(const RunOptions& options) {
  fake::FakePlatform& p = fake::InstallFakePlatform();
  p.screens = options.screens;
  RunResult result;
  p.whileLoopRuns = [&](fake::FakePlatform& platform) {
    result.seen = Observe(platform);
    if (options.user) options.user(platform);
    if (options.ending == Ending::kTermination) {
      ASSERT_TRUE(platform.terminate);
      platform.terminate();
    } else {
      ASSERT_EQ(platform.windows.size(), 1u);
      platform.windows[0]->events.OnCloseRequest();
    }
  };
  testing::internal::CaptureStderr();
  result.exitCode = fake::RunProgram();
  result.errors = testing::internal::GetCapturedStderr();
  result.quitRequests = p.quitRequests;
  return result;
}

RunOptions OnScreens(std::vector<Rect> screens) {
  RunOptions options;
  options.screens = std::move(screens);
  return options;
}

RunResult RunOnce() { return RunOnce(RunOptions{}); }

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The home page in the main viewer once, nothing in the hidden one, the prefix in
// its field, the window shown as large as it says and filled by the main viewer,
// and a clean quit.
void ExpectOrdinaryLife(const RunResult& r) {
  ASSERT_TRUE(r.seen.open);
  EXPECT_EQ(r.seen.prefixText, kPrefix);
  EXPECT_EQ(r.seen.prefixPeerText, kPrefix);
  EXPECT_EQ(r.seen.webViewCount, 2u);
  EXPECT_EQ(r.seen.mainLoads, std::vector<std::string>{kHomePage});
  EXPECT_TRUE(r.seen.hiddenLoads.empty());
  EXPECT_TRUE(r.seen.shown);
  EXPECT_EQ(Of(r.seen.peerContentSize), (XY{r.seen.geometry.width, r.seen.geometry.height}));
  EXPECT_EQ(r.seen.mainViewerBounds, (Rect{0, 0, r.seen.geometry.width, r.seen.geometry.height}));
  EXPECT_EQ(Of(r.seen.peerMinimum), (XY{600, 300}));
  EXPECT_EQ(Of(r.seen.peerMaximum), (XY{32000, 32000}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GE(r.quitRequests, 1);
}

// The peer was given the window's position in global coordinates: screen 0's
// origin plus the screen-0-relative value.
void ExpectPeerAt(const RunResult& r, const std::vector<Rect>& screens) {
  const XY origin = screens.empty() ? XY{0, 0} : XY{screens[0].left, screens[0].top};
  EXPECT_EQ(Of(r.seen.peerPosition),
            (XY{origin.first + r.seen.geometry.left, origin.second + r.seen.geometry.top}));
}

// The window's upper edge lies on some screen across part of its width: it can
// still be grabbed and moved. The fake's frame is empty, so the outer size is the
// content size.
bool TopEdgeOnAScreen(const Geometry& g, const std::vector<Rect>& screens) {
  const int64_t x = int64_t{screens[0].left} + g.left, y = int64_t{screens[0].top} + g.top;
  return std::any_of(screens.begin(), screens.end(), [&](const Rect& s) {
    return y >= s.top && y < int64_t{s.top} + s.height && x < int64_t{s.left} + s.width &&
           x + g.width > s.left;
  });
}

// A window moved back the least distance comes back on the side it left from: it
// never crosses a screen to the other side.
void ExpectMovedBackFrom(int32_t requested, int32_t moved) {
  if (requested > 0) {
    EXPECT_GT(moved, 0) << "requested " << requested;
    EXPECT_LT(moved, requested);
  } else {
    EXPECT_LE(moved, 0) << "requested " << requested;
    EXPECT_GT(moved, requested);
  }
}

// ---- Open without saved geometry ----------------------------------------------

TEST(WindowGeometryTest, WithoutTopFileOpensWithTheDefaultSizeCentredOnScreen0) {
  struct Case {
    const char* name;
    std::vector<Rect> screens;
    std::vector<std::pair<std::string, std::string>> files;
    int32_t left, top;
    int32_t width = 1020, height = 677;
  };
  const Case cases[] = {
      {"1920x1080", kOneScreen, {}, 450, 201},
      {"odd height rounds the half toward zero", {{0, 0, 1920, 1081}}, {}, 450, 202},
      {"screen 0 away from the origin", kTwoScreens, {}, 450, 201},
      // Centred with the size the window holds: no larger than the screen, but
      // never below the minimum.
      {"screen smaller than the minimum", {{0, 0, 500, 200}}, {}, -50, -50, 600, 300},
      // The half is truncated toward zero (342 - 338.5 = 3.5 -> 3).
      {"screen smaller than the default size", {{0, 0, 1000, 684}}, {}, 0, 3, 1000, 677},
      {"no screen leaves the position alone", {}, {}, 0, 0},
      {"other three files without the top file",
       kOneScreen,
       {{"-left.txt", "7"}, {"-height.txt", "400"}, {"-width.txt", "800"}},
       450,
       201},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::TempXdg xdg;
    for (const auto& [suffix, text] : c.files) xdg.WriteConfigFile(FileName(suffix), text);
    const RunResult r = RunOnce(OnScreens(c.screens));

    ExpectOrdinaryLife(r);
    const Geometry expected{c.top, c.left, c.height, c.width};
    EXPECT_EQ(r.seen.geometry, expected);
    if (c.screens.empty()) {
      EXPECT_TRUE(r.seen.peerPositionSets.empty());
    } else {
      ExpectPeerAt(r, c.screens);
    }
    EXPECT_EQ(SavedTexts(xdg), TextsOf(expected));
  }
}

TEST(WindowGeometryTest, UnavailablePreferencesFolderGivesTheDefaultGeometryAndStillQuits) {
  fake::TempXdg xdg;
  // XDG_CONFIG_HOME names a plain file: no preferences folder can be had.
  std::ofstream(xdg.Config(), std::ios::binary) << "not a folder";
  const RunResult r = RunOnce();

  ExpectOrdinaryLife(r);
  EXPECT_EQ(r.seen.geometry, (Geometry{201, 450, 677, 1020}));
  // One line for each of the four files that could not be saved.
  EXPECT_EQ(LineCount(r.errors), 4u) << r.errors;
  for (const auto& suffix : kSuffixes)
    EXPECT_NE(r.errors.find(FileName(suffix)), std::string::npos) << suffix;
  std::ifstream in(xdg.Config(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a folder");
}

// ---- Open with saved geometry -------------------------------------------------

TEST(WindowGeometryTest, RestoresTheSavedGeometryAndSavesItBackUnchanged) {
  struct Case {
    const char* name;
    std::vector<Rect> screens;
    Geometry saved;
  };
  const Case cases[] = {
      {"inside screen 0", kOneScreen, kOrdinary},
      {"partly off screen 0 stays where it was put", kOneScreen, {-20, -100, 500, 800}},
      {"on the second screen, relative to screen 0", kTwoScreens, {10, -1000, 500, 800}},
      {"inside screen 0 away from the origin", kTwoScreens, kOrdinary},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::TempXdg xdg;
    WriteGeometryFiles(xdg, c.saved);
    const RunResult r = RunOnce(OnScreens(c.screens));

    ExpectOrdinaryLife(r);
    EXPECT_EQ(r.seen.geometry, c.saved);
    ExpectPeerAt(r, c.screens);
    // Top is restored before Left: the first position given holds the new top
    // with the left the window had.
    ASSERT_GE(r.seen.peerPositionSets.size(), 2u);
    EXPECT_EQ(Of(r.seen.peerPositionSets[0]),
              (XY{c.screens[0].left, int64_t{c.screens[0].top} + c.saved.top}));
    EXPECT_EQ(SavedTexts(xdg), TextsOf(c.saved));
    EXPECT_EQ(r.errors, "");
  }
}

TEST(WindowGeometryTest, UnreadableGeometryFileKeepsWhatTheWindowHad) {
  enum class Kind { kMissing, kFolder };
  struct Case {
    const char* suffix;
    Kind kind;
    Geometry expected;  // the layout's 1020 x 700, or the untouched left of 0
  };
  const Case cases[] = {
      {"-left.txt", Kind::kMissing, {100, 0, 500, 800}},
      {"-left.txt", Kind::kFolder, {100, 0, 500, 800}},
      {"-height.txt", Kind::kMissing, {100, 200, 700, 800}},
      {"-height.txt", Kind::kFolder, {100, 200, 700, 800}},
      {"-width.txt", Kind::kMissing, {100, 200, 500, 1020}},
      {"-width.txt", Kind::kFolder, {100, 200, 500, 1020}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.suffix) + (c.kind == Kind::kMissing ? " missing" : " a folder"));
    fake::TempXdg xdg;
    WriteGeometryFiles(xdg, kOrdinary);
    const fs::path file = xdg.Config() / FileName(c.suffix);
    fs::remove(file);
    if (c.kind == Kind::kFolder) fs::create_directory(file);
    const RunResult r = RunOnce();

    ExpectOrdinaryLife(r);
    EXPECT_EQ(r.seen.geometry, c.expected);
    ExpectPeerAt(r, kOneScreen);
    const auto expectedTexts = TextsOf(c.expected);
    const auto saved = SavedTexts(xdg);
    for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
      if (kSuffixes[i] != c.suffix) {
        EXPECT_EQ(saved[i], expectedTexts[i]) << kSuffixes[i];
      } else if (c.kind == Kind::kMissing) {
        EXPECT_EQ(saved[i], expectedTexts[i]) << kSuffixes[i];
      } else {
        // A folder in the way is not replaced: that file alone is skipped.
        EXPECT_TRUE(fs::is_directory(file));
        EXPECT_EQ(LineCount(r.errors), 1u) << r.errors;
        EXPECT_NE(r.errors.find(FileName(c.suffix)), std::string::npos) << r.errors;
      }
    }
    if (c.kind == Kind::kMissing) {
      EXPECT_EQ(r.errors, "");
    }
  }
}

TEST(WindowGeometryTest, SizesAreHeldToTheWindowsLimits) {
  struct Case {
    const char* width;
    const char* height;
    int32_t heldWidth, heldHeight;
    std::vector<Rect> screens = kOneScreen;
  };
  // No larger than the desktop either: a window the display cannot draw is lost.
  const std::vector<Rect> kHugeScreen = {{0, 0, 40000, 40000}};
  const Case cases[] = {
      {"100", "100", 600, 300},
      {"599", "299", 600, 300},
      {"600", "300", 600, 300},
      {"1920", "1080", 1920, 1080},
      {"1921", "1081", 1920, 1080},
      {"99999999", "99999999", 1920, 1080},
      {"32000", "32000", 32000, 32000, kHugeScreen},
      {"32001", "32001", 32000, 32000, kHugeScreen},
      {"5000", "3000", 3300, 1130, kTwoScreens},  // the rectangle holding both screens
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    fake::TempXdg xdg;
    WriteGeometryFiles(xdg, kOrdinary);
    xdg.WriteConfigFile(FileName("-width.txt"), c.width);
    xdg.WriteConfigFile(FileName("-height.txt"), c.height);
    const RunResult r = RunOnce(OnScreens(c.screens));

    ExpectOrdinaryLife(r);
    const Geometry expected{kOrdinary.top, kOrdinary.left, c.heldHeight, c.heldWidth};
    EXPECT_EQ(r.seen.geometry, expected);
    EXPECT_EQ(SavedTexts(xdg), TextsOf(expected));
  }
}

TEST(WindowGeometryTest, WindowWhollyOffEveryScreenIsMovedBackWithinReach) {
  struct Case {
    const char* name;
    std::vector<Rect> screens;
  };
  const Case cases[] = {{"one screen", kOneScreen}, {"two screens", kTwoScreens}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::TempXdg xdg;
    WriteGeometryFiles(xdg, {5000, 5000, 500, 800});
    const RunResult r = RunOnce(OnScreens(c.screens));

    ExpectOrdinaryLife(r);
    const Geometry& g = r.seen.geometry;
    EXPECT_TRUE(TopEdgeOnAScreen(g, c.screens)) << testing::PrintToString(g);
    ExpectMovedBackFrom(5000, g.left);
    ExpectMovedBackFrom(5000, g.top);
    EXPECT_EQ(g.height, 500);
    EXPECT_EQ(g.width, 800);
    ExpectPeerAt(r, c.screens);
    EXPECT_EQ(SavedTexts(xdg), TextsOf(g));
  }
}

TEST(WindowGeometryTest, EdgeValuesOfLeftAndTopRoundTripUnlessTheWindowMustBeMoved) {
  enum class Value { kTop, kLeft };
  struct Case {
    const std::vector<Rect>* screens;
    Value value;
    int32_t saved;
    bool stays;
  };
  // The other coordinate is 100 and the size 800 x 500 in every case.
  const Case cases[] = {
      {&kOneScreen, Value::kLeft, kMin32, false},
      {&kOneScreen, Value::kLeft, kMin32 + 1, false},
      {&kOneScreen, Value::kLeft, -800, false},
      {&kOneScreen, Value::kLeft, -799, true},
      {&kOneScreen, Value::kLeft, -1, true},
      {&kOneScreen, Value::kLeft, 0, true},
      {&kOneScreen, Value::kLeft, 1, true},
      {&kOneScreen, Value::kLeft, 1919, true},
      {&kOneScreen, Value::kLeft, 1920, false},
      {&kOneScreen, Value::kLeft, kMax32 - 1, false},
      {&kOneScreen, Value::kLeft, kMax32, false},
      {&kOneScreen, Value::kTop, kMin32, false},
      {&kOneScreen, Value::kTop, kMin32 + 1, false},
      {&kOneScreen, Value::kTop, -500, false},
      {&kOneScreen, Value::kTop, -499, true},
      {&kOneScreen, Value::kTop, -1, true},
      {&kOneScreen, Value::kTop, 0, true},
      {&kOneScreen, Value::kTop, 1, true},
      {&kOneScreen, Value::kTop, 1079, true},
      {&kOneScreen, Value::kTop, 1080, false},
      {&kOneScreen, Value::kTop, kMax32 - 1, false},
      {&kOneScreen, Value::kTop, kMax32, false},
      {&kTwoScreens, Value::kLeft, kMin32, false},
      {&kTwoScreens, Value::kLeft, kMin32 + 1, false},
      {&kTwoScreens, Value::kLeft, -2180, false},
      {&kTwoScreens, Value::kLeft, -2179, true},
      {&kTwoScreens, Value::kLeft, -800, true},
      {&kTwoScreens, Value::kLeft, 0, true},
      {&kTwoScreens, Value::kLeft, 1919, true},
      {&kTwoScreens, Value::kLeft, 1920, false},
      {&kTwoScreens, Value::kLeft, kMax32 - 1, false},
      {&kTwoScreens, Value::kLeft, kMax32, false},
      {&kTwoScreens, Value::kTop, kMin32, false},
      {&kTwoScreens, Value::kTop, -1, true},
      {&kTwoScreens, Value::kTop, 0, true},
      {&kTwoScreens, Value::kTop, 1079, true},
      {&kTwoScreens, Value::kTop, 1080, false},
      {&kTwoScreens, Value::kTop, kMax32 - 1, false},
      {&kTwoScreens, Value::kTop, kMax32, false},
  };
  for (const auto& c : cases) {
    const bool isLeft = c.value == Value::kLeft;
    SCOPED_TRACE(std::string(c.screens == &kOneScreen ? "one screen, " : "two screens, ") +
                 (isLeft ? "left " : "top ") + std::to_string(c.saved));
    fake::TempXdg xdg;
    const Geometry saved{isLeft ? 100 : c.saved, isLeft ? c.saved : 100, 500, 800};
    WriteGeometryFiles(xdg, saved);
    const RunResult r = RunOnce(OnScreens(*c.screens));

    ExpectOrdinaryLife(r);
    const Geometry& g = r.seen.geometry;
    const int32_t other = isLeft ? g.top : g.left;
    const int32_t result = isLeft ? g.left : g.top;
    EXPECT_EQ(SavedTexts(xdg), TextsOf(g));
    if (c.stays) {
      EXPECT_EQ(g, saved);
      ExpectPeerAt(r, *c.screens);
    } else {
      EXPECT_TRUE(TopEdgeOnAScreen(g, *c.screens)) << testing::PrintToString(g);
      ExpectMovedBackFrom(c.saved, result);
      // Moved no further than it must: the other coordinate was already fine on
      // screen 0.
      if (c.screens == &kOneScreen) {
        EXPECT_EQ(other, 100);
      }
      ExpectPeerAt(r, *c.screens);
    }
  }
}

TEST(WindowGeometryTest, BadFileContentsStillOpenAUsableWindow) {
  struct Case {
    const char* text;
    std::optional<int32_t> top;  // nullopt: moved back within reach
    int32_t width;
  };
  const Case cases[] = {
      {"", 0, 600},
      {"abc", 0, 600},
      {" 42\n", 42, 600},
      {"500.7", 500, 600},
      {"99999999999", std::nullopt, 1920},  // held to the screen
      {"-99999999999", std::nullopt, 600},
      {"nan", 0, 600},
      {"1e400", std::nullopt, 1920},
      {"-1e400", std::nullopt, 600},
  };
  const std::vector<std::pair<std::string, bool>> files{{"-top.txt", true}, {"-width.txt", false}};
  for (const auto& [suffix, isTop] : files) {
    for (const auto& c : cases) {
      SCOPED_TRACE(suffix + " holding \"" + c.text + "\"");
      fake::TempXdg xdg;
      WriteGeometryFiles(xdg, kOrdinary);
      xdg.WriteConfigFile(FileName(suffix), c.text);
      const RunResult r = RunOnce();

      ExpectOrdinaryLife(r);
      const Geometry& g = r.seen.geometry;
      EXPECT_GE(g.width, 600);
      EXPECT_LE(g.width, 32000);
      EXPECT_GE(g.height, 300);
      EXPECT_LE(g.height, 32000);
      EXPECT_TRUE(TopEdgeOnAScreen(g, kOneScreen)) << testing::PrintToString(g);
      ExpectPeerAt(r, kOneScreen);
      if (isTop) {
        if (c.top) {
          EXPECT_EQ(g, (Geometry{*c.top, kOrdinary.left, kOrdinary.height, kOrdinary.width}));
        } else {
          EXPECT_EQ(g.left, kOrdinary.left);
        }
      } else {
        EXPECT_EQ(g, (Geometry{kOrdinary.top, kOrdinary.left, kOrdinary.height, c.width}));
      }
      EXPECT_EQ(SavedTexts(xdg), TextsOf(g));
    }
  }
}

// ---- Close ----------------------------------------------------------------------

TEST(WindowGeometryTest, CloseReplacesLongerOldTextWithExactlyTheDecimalValue) {
  fake::TempXdg xdg;
  xdg.WriteConfigFile(FileName("-top.txt"), " 20   \n\n");
  xdg.WriteConfigFile(FileName("-left.txt"), "-0000000100");
  xdg.WriteConfigFile(FileName("-height.txt"), "480.000000000");
  xdg.WriteConfigFile(FileName("-width.txt"), "640\n\n\n\n");
  const RunResult r = RunOnce();

  ExpectOrdinaryLife(r);
  EXPECT_EQ(SavedTexts(xdg), (std::vector<std::string>{"20", "-100", "480", "640"}));
  EXPECT_EQ(r.errors, "");
}

TEST(WindowGeometryTest, MoveAndResizeByTheUserAreWhatCloseSaves) {
  struct Case {
    const char* name;
    Ending ending;
  };
  const Case cases[] = {{"close button", Ending::kCloseButton}, {"termination signal", Ending::kTermination}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::TempXdg xdg;
    WriteGeometryFiles(xdg, kOrdinary);
    Geometry afterMove;
    RunOptions options = OnScreens(kTwoScreens);
    options.ending = c.ending;
    options.user = [&](fake::FakePlatform& p) {
      // Reported in global coordinates: screen 0 is at (100, 50).
      p.windows[0]->events.OnGeometryChanged({100 + 300, 50 - 40}, {1111, 555});
      auto window = OpenMainWindow();
      ASSERT_TRUE(window);
      afterMove = {window->Top(), window->Left(), window->Height(), window->Width()};
    };
    const RunResult r = RunOnce(options);

    ExpectOrdinaryLife(r);
    EXPECT_EQ(afterMove, (Geometry{-40, 300, 555, 1111}));
    EXPECT_EQ(SavedTexts(xdg), (std::vector<std::string>{"-40", "300", "555", "1111"}));
    EXPECT_EQ(r.errors, "");
  }
}

TEST(WindowGeometryTest, FileThatCannotBeSavedIsSkippedAndTheOthersAreWritten) {
  for (const auto& blocked : kSuffixes) {
    SCOPED_TRACE(blocked);
    fake::TempXdg xdg;
    WriteGeometryFiles(xdg, kOrdinary);
    const fs::path file = xdg.Config() / FileName(blocked);
    RunOptions options;
    // Read at open, then something the file cannot replace stands in its place.
    options.user = [&](fake::FakePlatform&) {
      fs::remove(file);
      fs::create_directory(file);
      std::ofstream(file / "keep") << "x";
    };
    const RunResult r = RunOnce(options);

    ExpectOrdinaryLife(r);
    EXPECT_EQ(r.seen.geometry, kOrdinary);
    EXPECT_EQ(LineCount(r.errors), 1u) << r.errors;
    EXPECT_NE(r.errors.find(FileName(blocked)), std::string::npos) << r.errors;
    EXPECT_TRUE(fs::is_directory(file));
    const auto saved = SavedTexts(xdg);
    const auto expected = TextsOf(kOrdinary);
    for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
      if (kSuffixes[i] != blocked) {
        EXPECT_EQ(saved[i], expected[i]) << kSuffixes[i];
      }
    }
  }
}

// ---- The window's first appearance ----------------------------------------------

// A window peer that counts Show and notes what Open had done by then.
class ShowRecordingWindow : public fake::FakeWindow {
 public:
  ShowRecordingWindow(fw::ui::WindowPeerEvents& events, const fake::FakePlatform& platform)
      : FakeWindow(events), platform_(platform) {}
  void Show() override {
    if (shows++ == 0) {
      loadsAtFirstShow = platform_.webViews.size() == 2 ? platform_.webViews[1]->loads.size() : 0;
      positionAtFirstShow = position;
      contentSizeAtFirstShow = contentSize;
    }
    FakeWindow::Show();
  }
  int shows = 0;
  std::size_t loadsAtFirstShow = 0;
  Point positionAtFirstShow;
  Size contentSizeAtFirstShow;

 private:
  const fake::FakePlatform& platform_;
};

class ShowRecordingPlatform : public fake::FakePlatform {
 public:
  std::unique_ptr<fw::ui::WindowPeer> CreateWindow(fw::ui::WindowPeerEvents& events) override {
    auto window = std::make_unique<ShowRecordingWindow>(events, *this);
    window->canPosition = canPosition;
    windows.push_back(window.get());
    return window;
  }
};

TEST(WindowGeometryTest, WindowIsShownOnceAfterOpenWhereOpenPutIt) {
  fake::TempXdg xdg;
  WriteGeometryFiles(xdg, kOrdinary);
  auto owned = std::make_unique<ShowRecordingPlatform>();
  ShowRecordingPlatform& p = *owned;
  fw::ui::InstallPlatform(std::move(owned));
  p.screens = kTwoScreens;
  int shows = -1;
  std::size_t loadsAtFirstShow = 0;
  XY position, size;
  p.whileLoopRuns = [&](fake::FakePlatform& platform) {
    ASSERT_EQ(platform.windows.size(), 1u);
    const auto& window = static_cast<const ShowRecordingWindow&>(*platform.windows[0]);
    shows = window.shows;
    loadsAtFirstShow = window.loadsAtFirstShow;
    position = Of(window.positionAtFirstShow);
    size = Of(window.contentSizeAtFirstShow);
    platform.windows[0]->events.OnCloseRequest();
  };
  testing::internal::CaptureStderr();
  const int32_t exitCode = fake::RunProgram();
  const std::string errors = testing::internal::GetCapturedStderr();

  EXPECT_EQ(shows, 1);
  EXPECT_EQ(loadsAtFirstShow, 1u);
  EXPECT_EQ(position, (XY{100 + kOrdinary.left, 50 + kOrdinary.top}));
  EXPECT_EQ(size, (XY{kOrdinary.width, kOrdinary.height}));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(errors, "");
}

// ---- Small desktops ---------------------------------------------------------------

// Desktops smaller than the main window's 1020 x 700 layout: a netbook, a small
// virtual machine, and a 1920 x 1080 laptop at scale 2, in logical pixels.
struct SmallDesktop {
  const char* name;
  std::vector<Rect> screens;
  Size content;  // what the window is held to
};
const SmallDesktop kSmallDesktops[] = {
    {"1024x600", {{0, 0, 1024, 600}}, {1020, 600}},
    {"800x600", {{0, 0, 800, 600}}, {800, 600}},
    {"1920x1080 at scale 2", {{0, 0, 960, 540}}, {960, 540}},
};

// A window laid out like the main one (1020 x 700, limits 600 x 300 to 32000 x
// 32000) with three text fields: "all" locked to the four sides and filling the
// layout, "corner" locked right and bottom only, 20 px from both edges, and
// "fixed" locked left and top only.
namespace laid_out {

constexpr Rect kAll{0, 0, 1020, 700};
constexpr Rect kCorner{900, 650, 100, 30};
constexpr Rect kFixed{10, 10, 50, 20};

// What the window's Open handler asks for, as the main window's does; none when unset.
std::optional<Size> gOpenSize;

void Layout(fw::ObjectRef self) {
  auto& window = fw::SelfAs<fw::Window>(self);
  window.SetWidth(1020);
  window.SetHeight(700);
  window.SetMinWidth(600);
  window.SetMinHeight(300);
  window.SetMaxWidth(32000);
  window.SetMaxHeight(32000);
}

struct Locks {
  bool left, top, right, bottom;
};

// Added first, then given its bounds and locks, as the layout lists do.
void AddField(const fw::ObjectRef& self, const char* name, const Rect& bounds, Locks locks) {
  auto& window = fw::SelfAs<fw::Window>(self);
  fw::ObjectRef object = window.__New(fw::TextField::__Lookup());
  auto& field = fw::SelfAs<fw::TextField>(object);
  field.Constructor();
  window._AddControl(name, object);
  field.SetLeft(bounds.left);
  field.SetTop(bounds.top);
  field.SetWidth(bounds.width);
  field.SetHeight(bounds.height);
  field.SetLockLeft(locks.left);
  field.SetLockTop(locks.top);
  field.SetLockRight(locks.right);
  field.SetLockBottom(locks.bottom);
}

void CreateControls(fw::ObjectRef self) {
  AddField(self, "all", kAll, {true, true, true, true});
  AddField(self, "corner", kCorner, {false, false, true, true});
  AddField(self, "fixed", kFixed, {true, true, false, false});
}

void Open(fw::ObjectRef self) {
  if (!gOpenSize) return;
  auto& window = fw::SelfAs<fw::Window>(self);
  window.SetWidth(gOpenSize->width);
  window.SetHeight(gOpenSize->height);
}

// A subclass of the framework's window that binds the three construction events;
// only this test uses it, so it stays out of the runtime's registry.
const fw::ClassRecord& Class() {
  static const fw::ClassRecord record = [] {
    const fw::ClassRecord& base = fw::Window::__Lookup();
    fw::ClassRecord r;
    r.parent = &base;
    r.name = "WindowGeometryTest.LaidOut";
    r.instanceSize = base.instanceSize;
    r.vtable = base.vtable;
    r.events = base.events;
    r.SetEventHandler("Layout", fw::RegisterFunction(fw::MakeFunction("Layout", "%%", &Layout)));
    r.SetEventHandler("CreateControls",
                      fw::RegisterFunction(fw::MakeFunction("CreateControls", "%%", &CreateControls)));
    r.SetEventHandler("Open", fw::RegisterFunction(fw::MakeFunction("Open", "%%", &Open)));
    return r;
  }();
  return record;
}

// Where each field is, as the toolkit was told, in the order all, corner, fixed.
std::vector<Rect> Placed(const fake::FakePlatform& p) {
  std::vector<Rect> placed;
  for (const auto* field : p.textFields) placed.push_back(field->state.bounds);
  return placed;
}

// Where the locks put the fields in a content area of `size`.
std::vector<Rect> Expected(Size size) {
  return {{0, 0, size.width, size.height},
          {size.width - 120, size.height - 50, kCorner.width, kCorner.height},
          kFixed};
}

}  // namespace laid_out

TEST(WindowGeometryTest, LocksKeepTheLayoutsDistancesToTheEdgesWhateverHoldsTheWindow) {
  struct Case {
    std::string name;
    std::vector<Rect> screens;
    std::optional<Size> openSize;
    Size atOpen;
  };
  std::vector<Case> cases;
  for (const auto& d : kSmallDesktops) {
    cases.push_back({d.name, d.screens, std::nullopt, d.content});
    // The main window's first run asks for 1020 x 677 in its Open handler.
    cases.push_back({std::string(d.name) + ", 1020x677 asked in Open",
                     d.screens,
                     Size{1020, 677},
                     {std::min(d.content.width, 1020), std::min(d.content.height, 677)}});
  }
  cases.push_back({"1920x1080 holds nothing", kOneScreen, std::nullopt, {1020, 700}});
  cases.push_back({"held to the minimum", kOneScreen, Size{100, 100}, {600, 300}});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakePlatform& p = fake::InstallFakePlatform();
    p.screens = c.screens;
    laid_out::gOpenSize = c.openSize;
    fw::ObjectRef object = fw::RuntimeNewObject(laid_out::Class());
    auto& window = fw::SelfAs<fw::Window>(object);
    window.Constructor();
    ASSERT_EQ(p.windows.size(), 1u);
    ASSERT_EQ(p.textFields.size(), 3u);
    fake::FakeWindow& peer = *p.windows[0];

    EXPECT_EQ(Of(peer.contentSize), Of(c.atOpen));
    EXPECT_EQ(laid_out::Placed(p), laid_out::Expected(c.atOpen)) << "at open";

    peer.events.OnGeometryChanged({0, 0}, {700, 400});  // the user's resize
    EXPECT_EQ(laid_out::Placed(p), laid_out::Expected({700, 400})) << "after the user's resize";

    window.SetWidth(640);
    window.SetHeight(360);
    EXPECT_EQ(laid_out::Placed(p), laid_out::Expected({640, 360})) << "after a resize by code";

    // Asking for more than the desktop holds, as a restored size may.
    window.SetWidth(5000);
    window.SetHeight(5000);
    const Size held{std::max(c.screens[0].width, 600), std::max(c.screens[0].height, 300)};
    EXPECT_EQ(laid_out::Placed(p), laid_out::Expected(held)) << "after a resize past the desktop";

    window.Close();
  }
  laid_out::gOpenSize.reset();
}

TEST(WindowGeometryTest, MainViewerFillsTheWindowOnSmallDesktops) {
  for (const auto& d : kSmallDesktops) {
    SCOPED_TRACE(d.name);
    fake::TempXdg xdg;
    RunOptions options = OnScreens(d.screens);
    Rect afterResize;
    options.user = [&](fake::FakePlatform& p) {
      p.windows[0]->events.OnGeometryChanged({0, 0}, {700, 400});
      afterResize = p.webViews.at(1)->state.bounds;
    };
    const RunResult r = RunOnce(options);

    ExpectOrdinaryLife(r);  // the viewer fills the window at open
    EXPECT_EQ(Of(r.seen.peerContentSize), (XY{d.content.width, std::min(d.content.height, 677)}));
    EXPECT_EQ(afterResize, (Rect{0, 0, 700, 400}));
  }
}

// ---- Full screen ----------------------------------------------------------------

TEST(WindowGeometryTest, FullScreenKeepsTheGeometryFromBeforeForTheGettersAndTheSave) {
  struct Case {
    const char* name;
    Ending ending;
    bool leaveFirst;  // full screen ends before the window is closed
  };
  const Case cases[] = {
      {"closed in full screen", Ending::kCloseButton, false},
      {"terminated in full screen", Ending::kTermination, false},
      {"closed after leaving full screen", Ending::kCloseButton, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::TempXdg xdg;
    WriteGeometryFiles(xdg, kOrdinary);
    Geometry inFullScreen, afterLeaving;
    Rect viewerInFullScreen, viewerAfterLeaving;
    RunOptions options = OnScreens(kTwoScreens);
    options.ending = c.ending;
    options.user = [&](fake::FakePlatform& p) {
      auto window = OpenMainWindow();
      ASSERT_TRUE(window);
      auto geometry = [&] {
        return Geometry{window->Top(), window->Left(), window->Height(), window->Width()};
      };
      auto& events = p.windows[0]->events;
      // The window manager announces full screen, then covers screen 0 (at 100, 50).
      events.OnFullScreenChanged(true);
      events.OnGeometryChanged({100, 50}, {1920, 1080});
      inFullScreen = geometry();
      viewerInFullScreen = p.webViews.at(1)->state.bounds;
      if (c.leaveFirst) {
        events.OnFullScreenChanged(false);
        events.OnGeometryChanged({100 + 30, 50 + 20}, {900, 450});
        afterLeaving = geometry();
        viewerAfterLeaving = p.webViews.at(1)->state.bounds;
      }
    };
    const RunResult r = RunOnce(options);

    EXPECT_EQ(inFullScreen, kOrdinary);
    EXPECT_EQ(viewerInFullScreen, (Rect{0, 0, 1920, 1080})) << "the page fills the screen";
    if (c.leaveFirst) {
      EXPECT_EQ(afterLeaving, (Geometry{20, 30, 450, 900}));
      EXPECT_EQ(viewerAfterLeaving, (Rect{0, 0, 900, 450}));
      EXPECT_EQ(SavedTexts(xdg), TextsOf(afterLeaving));
    } else {
      EXPECT_EQ(SavedTexts(xdg), TextsOf(kOrdinary));
    }
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.errors, "");
  }
}

TEST(WindowGeometryTest, GeometrySetInFullScreenIsWhatTheWindowAnswersAndTheScreenStaysFilled) {
  fake::TempXdg xdg;
  WriteGeometryFiles(xdg, kOrdinary);
  Geometry answered;
  Rect viewer;
  std::size_t moves = 0;
  RunOptions options;
  options.user = [&](fake::FakePlatform& p) {
    auto window = OpenMainWindow();
    ASSERT_TRUE(window);
    auto& events = p.windows[0]->events;
    events.OnFullScreenChanged(true);
    events.OnGeometryChanged({0, 0}, {1920, 1080});
    moves = p.windows[0]->positionSets.size();
    window->SetTop(30);
    window->SetLeft(40);
    window->SetWidth(700);
    window->SetHeight(100);  // held to the minimum
    answered = {window->Top(), window->Left(), window->Height(), window->Width()};
    viewer = p.webViews.at(1)->state.bounds;
    moves = p.windows[0]->positionSets.size() - moves;
  };
  const RunResult r = RunOnce(options);

  EXPECT_EQ(answered, (Geometry{30, 40, 300, 700}));
  EXPECT_EQ(viewer, (Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(moves, 0u) << "a full-screen window is not moved";
  EXPECT_EQ(SavedTexts(xdg), TextsOf(answered));
}

}  // namespace
