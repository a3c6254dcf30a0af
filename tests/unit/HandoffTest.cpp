// New-window requests of the main viewer's pages, the hand-off viewer's
// CancelLoad, DocumentComplete and the viewers' Edit-menu handlers.
#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"
#include "window/Window1.h"

namespace {

using fake::FakePlatform;

// Runs the program; `user` acts on the open window's viewers, then it is closed.
void WithOpenWindow(
    const std::function<void(FakePlatform&, fake::FakeWebView& main, fake::FakeWebView& handoff)>& user) {
  // Each run gets its own temporary XDG folders and a freshly installed platform, so a test does
  // not depend on files or recorded calls from the one before.
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  // The callback is set before RunProgram, which enters the loop and comes back only after it has
  // ended. Checks made through user therefore run while both viewers are open.
  p.whileLoopRuns = [&](FakePlatform& platform) {
    // webViews is in creation order. HTMLViewer2, the hand-off viewer, is made before HTMLViewer1,
    // so index 1 is the main viewer and index 0 the hidden one.
    user(platform, *platform.webViews.at(1), *platform.webViews.at(0));
    platform.windows.at(0)->events.OnCloseRequest();
  };
  ASSERT_EQ(fake::RunProgram(), 0);
}

TEST(Handoff, EveryNewWindowRequestIsAnsweredWithTheHiddenViewer) {
  WithOpenWindow([](FakePlatform&, fake::FakeWebView& main, fake::FakeWebView& handoff) {
    // Three requests in a row must get the same object: the hidden viewer is reused, and no new
    // one is made for each request.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(main.events.OnNewWindow(), &handoff);
  });
}

TEST(Handoff, TheHiddenViewersLoadsGoToShowURLUnchangedAndAreCancelled) {
  struct Case {
    std::string url;
    bool handedOn;  // ShowURL hands only http, https and mailto to the browser
  };
  // The scheme alone does not decide. "http:no-authority" and the URL with a space both begin with
  // http and are still refused, while an upper-case HTTPS is accepted.
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8000/a?b=c#d", true},
      {"https://example.org/", true},
      {"HTTPS://Example.org/Path", true},
      {"mailto:someone@example.org", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"smb://server/share", false},
      {"pellorin-custom:thing", false},
      {"javascript:alert(1)", false},
      {"not a url", false},
      {"http:no-authority", false},
      {"http://host/with space", false},
  };
  WithOpenWindow([&](FakePlatform& p, fake::FakeWebView&, fake::FakeWebView& handoff) {
    std::vector<std::string> expectedOpened;
    for (const auto& c : cases) {
      // Capturing anew for each URL ties the output to one case. The capture has to be fetched
      // before the next one starts, as googletest allows one stderr capture at a time.
      testing::internal::CaptureStderr();
      // True cancels the load, and it is expected for handed-on and refused URLs alike, so the
      // hidden viewer never shows a page itself.
      EXPECT_TRUE(handoff.events.OnCancelLoad(c.url)) << c.url;
      const std::string err = testing::internal::GetCapturedStderr();
      if (c.handedOn) {
        expectedOpened.push_back(c.url);
        EXPECT_EQ(err, "") << c.url;
      } else {
        // A refused URL leaves exactly one line on stderr, while one that is handed on leaves
        // none.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.url << ": " << err;
      }
    }
    EXPECT_EQ(p.openedURLs, expectedOpened) << "in order, unchanged";
    EXPECT_TRUE(handoff.loads.empty());
    EXPECT_FALSE(handoff.state.visible);
  });
}

TEST(Handoff, TheMainViewerRefusesNoLoadOfItsOwn) {
  WithOpenWindow([](FakePlatform& p, fake::FakeWebView& main, fake::FakeWebView&) {
    EXPECT_FALSE(main.events.OnCancelLoad("http://127.0.0.1:9/next"));
    EXPECT_TRUE(p.openedURLs.empty());
  });
}

TEST(Handoff, DocumentCompleteRefreshesTheMainViewerOnceWithErase) {
  WithOpenWindow([](FakePlatform&, fake::FakeWebView& main, fake::FakeWebView& handoff) {
    for (const std::string url : {"http://127.0.0.1:9/unit-home", "", "about:blank"}) {
      // Redraws recorded while the window opened or by the previous URL are dropped, so the
      // comparison below means exactly one redraw for this event.
      main.state.redraws.clear();
      main.events.OnDocumentComplete(url);
      EXPECT_EQ(main.state.redraws, std::vector<bool>{true}) << "url \"" << url << "\"";
    }
    handoff.events.OnDocumentComplete("http://x/");  // no handler on the hidden viewer
    EXPECT_TRUE(handoff.state.redraws.empty());
  });
}

TEST(Handoff, EachViewersEditMenuHandlersAnswerFalse) {
  WithOpenWindow([](FakePlatform& p, fake::FakeWebView& main, fake::FakeWebView& handoff) {
    auto window = std::dynamic_pointer_cast<fw::Window>(fw::_GetImplicitWindow("Window1.Window1"));
    for (const char* viewerName : {"HTMLViewer2", "HTMLViewer1"}) {
      auto viewer = std::dynamic_pointer_cast<fw::RectControl>(window->ControlByName(viewerName));
      for (const char* item : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"}) {
        SCOPED_TRACE(std::string(viewerName) + " " + item);
        fw::TargetEntry entry = viewer->MenuHandler(item);
        // entry is dereferenced below, so a null one has to stop here. The assertion leaves only
        // this lambda, and WithOpenWindow still closes the window.
        ASSERT_NE(entry, nullptr);
        // For EditCopy the name built is "_EditCopy_Action". The viewer must return the same entry
        // its class holds under that name.
        EXPECT_EQ(entry, viewer->Class().VirtualOperation(std::string("_") + item + "_Action"));
        EXPECT_EQ(entry->Invoke(viewer, {}), fw::Value(false));
      }
    }
    // A shortcut reaches the handler, whose False lets the engine edit.
    EXPECT_FALSE(main.events.OnEditShortcut("EditCopy"));
    EXPECT_FALSE(handoff.events.OnEditShortcut("EditPaste"));
    EXPECT_TRUE(p.openedURLs.empty());
  });
}

}  // namespace
