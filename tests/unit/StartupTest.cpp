// The program's life on a stand-in toolkit: start-up order, the main window's
// construction and controls, quitting, and exceptions that nobody caught.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/App.h"
#include "app/Startup.h"
#include "tests/support/ProgramRun.h"
#include "window/Window1.h"

namespace {

using fake::FakePlatform;

// Wraps the main window's construction handlers so a test sees them run.
class HandlerSpy {
 public:
  // The spy has to outlive the program run, since the handlers it installs hold a pointer to it.
  explicit HandlerSpy(std::vector<std::string>& log) : log_(log) {
    // The class has to be set up first, as its record is where the event slots are looked up
    // below.
    initialize();
    // The lookup gives read access only. The record belongs to the class, not to one window, so
    // the change holds for every Window1 made until the destructor puts the old handlers back.
    auto& record = const_cast<fw::ClassRecord&>(Window1::__Lookup());
    for (const char* event : {"Layout", "CreateControls", "Open"}) {
      fw::EventSlot* slot = record.FindEvent(event);
      // The original is kept twice: here for restoring it, and in the wrapper for calling it.
      saved_.emplace_back(slot, slot->handler);
      fw::TargetEntry original = slot->handler;
      std::string name = event;
      // The wrapper takes over the original's signature and passes on its arguments and result, so
      // the window is built as it would be without the spy.
      slot->handler = fw::RegisterFunction(
          fw::Function(name, original->Signature(),
                       [this, original, name](fw::ObjectRef self, std::span<const fw::Value> args) {
                         // Logged before the original runs, so a handler that throws still appears
                         // in the log.
                         log_.push_back(name);
                         if (name == "Open") openSelf_ = self;
                         auto result = original->Invoke(self, args);
                         // Asked after the original Open has run but before the event returns, so
                         // the window is still being opened.
                         if (name == "Open") accessorInOpen_ = Window1();
                         return result;
                       }));
    }
  }
  // The class record lives on after the test, and a wrapper left in it would call into a destroyed
  // spy.
  ~HandlerSpy() {
    for (auto& [slot, handler] : saved_) slot->handler = handler;
  }
  fw::ObjectRef openSelf_, accessorInOpen_;

 private:
  // A reference to the test's own vector, which therefore has to be declared before the spy.
  std::vector<std::string>& log_;
  std::vector<std::pair<fw::EventSlot*, fw::TargetEntry>> saved_;
};

void CloseLikeTheUser(FakePlatform& p) { p.windows.at(0)->events.OnCloseRequest(); }

TEST(Startup, OpensOneWindowWhoseConstructionEventsRunOnceInOrder) {
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  std::vector<std::string> log;
  HandlerSpy spy(log);
  // Stays -1 if the loop never runs, so that cannot be mistaken for a run without windows.
  int windowsDuringLoop = -1;
  fw::ObjectRef registeredDuringLoop;
  p.whileLoopRuns = [&](FakePlatform& platform) {
    windowsDuringLoop = static_cast<int>(platform.windows.size());
    // Read while the loop runs, because finalisation releases the list of implicit windows, as
    // checked at the end.
    registeredDuringLoop = fw::_GetImplicitWindow("Window1.Window1");
    CloseLikeTheUser(platform);
  };

  EXPECT_EQ(fake::RunProgram(), 0);

  EXPECT_EQ(log, (std::vector<std::string>{"Layout", "CreateControls", "Open"}));
  EXPECT_EQ(windowsDuringLoop, 1);
  EXPECT_EQ(p.loopRuns, 1);
  ASSERT_NE(spy.openSelf_, nullptr);
  EXPECT_EQ(spy.accessorInOpen_, spy.openSelf_) << "the accessor inside Open returns the window being opened";
  EXPECT_EQ(registeredDuringLoop, spy.openSelf_);
  EXPECT_TRUE(p.windows[0]->shown);
  EXPECT_TRUE(p.windows[0]->destroyed);
  EXPECT_EQ(p.windows[0]->title, "Pellorin");
  EXPECT_EQ(p.windows[0]->minimum, (fw::ui::Size{600, 300}));
  EXPECT_EQ(p.windows[0]->maximum, (fw::ui::Size{32000, 32000}));
  EXPECT_TRUE(p.windows[0]->resizable);
  EXPECT_TRUE(p.windows[0]->decorations.closeButton && p.windows[0]->decorations.minimizeButton &&
              p.windows[0]->decorations.maximizeButton);
  // Finalisation released the framework's shared objects.
  EXPECT_EQ(fw::_mImplicitWindowList, nullptr);
  EXPECT_EQ(fw::_WindowSupport::Windows, nullptr);
  EXPECT_EQ(fw::_ApplicationSupport::mApplication, nullptr);
}

TEST(Startup, RegistersTheApplicationObjectAndResolvesTheViewersEntryPoints) {
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  fw::ObjectRef app;
  std::vector<fw::TargetEntry> entries;
  p.whileLoopRuns = [&](FakePlatform& platform) {
    // Both are copied during the loop. mApplication is null again after the run, and the copy
    // keeps the object alive for the checks below.
    app = fw::_ApplicationSupport::mApplication;
    entries = __plugin_entrypoints->entries;
    CloseLikeTheUser(platform);
  };
  EXPECT_EQ(fake::RunProgram(), 0);
  ASSERT_NE(app, nullptr);
  // Comparing addresses of class records demands App itself, not merely some application class.
  EXPECT_EQ(&app->Class(), &App::__Lookup());
  ASSERT_EQ(entries.size(), 11u);
  // Entries and signatures run in parallel, so index i names the entry that was not resolved.
  for (std::size_t i = 0; i < entries.size(); ++i)
    EXPECT_NE(entries[i], nullptr) << kPluginEntrypointSignatures[i];
  EXPECT_EQ(fw::RuntimeLookupPluginEntrypoint("_HTMLViewerPlugin.Unknown()"), nullptr);
}

TEST(Startup, TheViewerCallsItsLoadEntryWhereverTheTableHoldsIt) {
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  std::vector<std::string> loads;
  std::string missing;
  p.whileLoopRuns = [&](FakePlatform& platform) {
    auto window = fw::_GetImplicitWindow("Window1.Window1");
    auto& viewer = fw::SelfAs<fw::HTMLViewer>(fw::SelfAs<fw::Window>(window).ControlByName("HTMLViewer1"));
    auto& entries = __plugin_entrypoints->entries;
    // Found by signature before the table is changed, so the same entry can be recognised again at
    // its new place.
    const fw::TargetEntry loadURL =
        fw::RuntimeLookupPluginEntrypoint(std::string(kPluginEntrypointSignatures[1]));
    // Reversing eleven entries moves index 1 to index 9. A viewer that called by a fixed position
    // would now reach another function.
    std::ranges::reverse(entries);
    EXPECT_NO_THROW(viewer.LoadURL("http://127.0.0.1:9/reordered"));
    // Copied before the second call, so the list ends with the reordered load.
    loads = platform.webViews.at(1)->loads;
    // Emptying the slot stands for an entry point that could not be resolved. The viewer has to
    // raise an exception naming the operation and not call through null.
    std::ranges::replace(entries, loadURL, fw::TargetEntry{});
    // Caught here so that the window is still closed below; the message is checked after the run.
    try {
      viewer.LoadURL("http://127.0.0.1:9/unresolved");
    } catch (const fw::UnsupportedOperationException& e) {
      missing = e.what();
    }
    CloseLikeTheUser(platform);
  };
  EXPECT_EQ(fake::RunProgram(), 0);
  ASSERT_FALSE(loads.empty());
  // Only the last load is compared, as the viewer may already have loaded a page while the window
  // opened.
  EXPECT_EQ(loads.back(), "http://127.0.0.1:9/reordered");
  EXPECT_EQ(missing, "the HTML viewer component has no entry point for LoadURL");
}

TEST(Startup, AnExceptionFromTheFrameworksInitialisationEndsTheRunWithAFailure) {
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  p.failOnInitialize = [] { throw fw::RuntimeException("cannot open display"); };
  testing::internal::CaptureStderr();
  const int32_t status = fake::RunProgram();
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_NE(status, 0);
  EXPECT_EQ(p.loopRuns, 0) << "the event loop is not entered";
  EXPECT_TRUE(p.windows.empty());
  // The failure is reported in exactly one line, which names the exception's type.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("RuntimeException"), std::string::npos) << err;
  EXPECT_EQ(fw::_WindowSupport::Windows, nullptr) << "finalisation ran";
}

TEST(Startup, AnExceptionLeavingAHandlerEndsTheLoopAndTheProcessFails) {
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  p.whileLoopRuns = [](FakePlatform& platform) {
    // A Nil control reaching the main viewer's handler is the framework's NilObjectException.
    auto window = fw::_GetImplicitWindow("Window1.Window1");
    auto& w = fw::SelfAs<fw::Window>(window);
    auto viewer = w.ControlByName("HTMLViewer1");
    const fw::Value args[] = {fw::Value(fw::String("x"))};
    // The null in place of the control makes the handler raise. The window is never closed here,
    // so the run can end only because the exception leads to a request to quit.
    fw::RunGuarded([&] { viewer->EventHandler("DocumentComplete")->Invoke(nullptr, args); });
    (void)platform;
  };
  testing::internal::CaptureStderr();
  const int32_t status = fake::RunProgram();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_NE(err.find("NilObjectException"), std::string::npos) << err;
  EXPECT_GE(p.quitRequests, 1);
}

TEST(Controls, AreCreatedInOrderAndFoundByName) {
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  std::vector<std::string> seenAtSecondViewer;
  p.onCreateWebView = [&](FakePlatform& platform) {
    // The hook runs before the new view is added: size 0 means the hand-off viewer is about to be
    // made, size 1 the main one.
    if (platform.webViews.size() != 1) return;  // about to make the main viewer
    auto window = fw::_GetImplicitWindow("Window1.Window1");
    auto& w = fw::SelfAs<fw::Window>(window);
    // Lists the controls that already exist at this moment, which shows the order of creation and
    // not just the final order.
    for (const auto& [name, control] : w.Controls()) seenAtSecondViewer.push_back(name);
    // The hand-off viewer is bound before the main viewer exists.
    EXPECT_NE(w.ControlByName("HTMLViewer2")->EventHandler("CancelLoad"), nullptr);
  };
  std::shared_ptr<fw::Window> window;
  p.whileLoopRuns = [&](FakePlatform& platform) {
    // Holding the window beyond the run lets its controls be inspected after the framework has
    // dropped its own references.
    window = std::dynamic_pointer_cast<fw::Window>(fw::_GetImplicitWindow("Window1.Window1"));
    CloseLikeTheUser(platform);
  };
  EXPECT_EQ(fake::RunProgram(), 0);
  EXPECT_EQ(seenAtSecondViewer, (std::vector<std::string>{"TextField1", "HTMLViewer2"}));

  ASSERT_NE(window, nullptr);
  std::vector<std::string> names;
  for (const auto& [name, control] : window->Controls()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"TextField1", "HTMLViewer2", "HTMLViewer1"}));

  auto field = fw::RuntimeCheckCast<fw::TextField>(fw::RuntimeWindowControlByName(window, "TextField1"),
                                                   fw::TextField::__Lookup());
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->Visible());
  EXPECT_EQ(field->TextUnit(), 0);
  EXPECT_EQ(field->Name(), "TextField1");
  // The smallest int32, which the text field's layout list stores as 80 00 00 00.
  EXPECT_EQ(field->Index(), -2147483647 - 1);
  ASSERT_EQ(p.textFields.size(), 1u);
  EXPECT_FALSE(p.textFields[0]->state.visible);

  ASSERT_EQ(p.webViews.size(), 2u);
  EXPECT_FALSE(p.webViews[0]->state.visible) << "HTMLViewer2 is never shown";
  EXPECT_EQ(p.webViews[0]->state.bounds, (fw::ui::Rect{974, 35, 36, 19}));
  EXPECT_TRUE(p.webViews[1]->state.visible);
  EXPECT_EQ(p.webViews[0]->loads, std::vector<std::string>{}) << "the hand-off viewer is given no URL";
}

TEST(Controls, TheMainViewerFillsTheContentAreaAsTheWindowIsResized) {
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  std::vector<fw::ui::Rect> viewerBounds;
  p.whileLoopRuns = [&](FakePlatform& platform) {
    auto* peer = platform.windows.at(0);
    viewerBounds.push_back(platform.webViews.at(1)->state.bounds);  // after the open: 1020 x 677
    // The first pair is the position, the second the content size. Only the size changes, and the
    // viewer has to follow it in both directions, up to 1400 x 900 and down to 600 x 300.
    peer->events.OnGeometryChanged({10, 10}, {1400, 900});
    viewerBounds.push_back(platform.webViews.at(1)->state.bounds);
    peer->events.OnGeometryChanged({10, 10}, {600, 300});
    viewerBounds.push_back(platform.webViews.at(1)->state.bounds);
    // Code asking for less than the minimum is held at the minimum.
    auto window = std::dynamic_pointer_cast<fw::Window>(fw::_GetImplicitWindow("Window1.Window1"));
    // A width of 100 is raised to 600 and a height of 50 to 300. The toolkit's window and the
    // viewer must both end at the held size, not at the one asked for.
    window->SetWidth(100);
    window->SetHeight(50);
    viewerBounds.push_back(platform.webViews.at(1)->state.bounds);
    EXPECT_EQ(peer->contentSize, (fw::ui::Size{600, 300}));
    peer->events.OnMaximized();  // runs the empty handler, changes nothing
    CloseLikeTheUser(platform);
  };
  EXPECT_EQ(fake::RunProgram(), 0);
  EXPECT_EQ(viewerBounds, (std::vector<fw::ui::Rect>{
                              {0, 0, 1020, 677}, {0, 0, 1400, 900}, {0, 0, 600, 300}, {0, 0, 600, 300}}));
}

TEST(Quitting, ATerminationSignalClosesTheWindowTheOrdinaryWay) {
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  fw::ObjectRef window;  // keeps the window, and so its peer, alive to be looked at
  p.whileLoopRuns = [&](FakePlatform& platform) {
    window = fw::_GetImplicitWindow("Window1.Window1");
    // No close request is sent here, so the window's destruction and the exit status 0 both have
    // to come from the termination path.
    platform.terminate();
  };
  EXPECT_EQ(fake::RunProgram(), 0);
  EXPECT_TRUE(p.windows.at(0)->destroyed);
  // Only the presence of the file is checked. It shows that the signal took the route through the
  // window's Close handler and did not just stop the loop.
  EXPECT_NE(xdg.ReadConfigFile("UnitPrefix-top.txt"), "<missing>") << "the Close handler ran";
}

}  // namespace
