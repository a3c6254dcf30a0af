// The rules behind a viewer's recovery from links it cannot show, a dying web
// content process and a page that cannot be reached.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/ui/EngineSchemes.h"
#include "framework/ui/RestartLimit.h"
#include "framework/ui/RetryBackoff.h"
#include "framework/ui/UnreachablePage.h"

namespace {

using namespace std::chrono_literals;
using fw::ui::RestartLimit;
using fw::ui::RetryBackoff;
using fw::ui::UnreachablePage;

TEST(EngineSchemes, OnlyWebSchemesStayInTheViewer) {
  struct Case {
    const char* url;
    bool shown;
  };
  // "httpx" and the bare "http" catch a comparison by prefix or one that forgets the colon. The
  // scheme is matched without regard to case, for the shown and the refused ones.
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8000/a", true},
      {"https://example.org/", true},
      {"HTTPS://Example.org/", true},
      {"about:blank", true},
      {"data:text/html,<p>x</p>", true},
      {"blob:https://example.org/0b1c", true},
      {"mailto:someone@example.org", false},
      {"tel:+1234", false},
      {"file:///etc/hostname", false},
      {"FILE:///etc/hostname", false},
      {"ftp://example.org/f", false},
      {"javascript:alert(1)", false},
      {"pellorin-custom:thing", false},
      {"httpx://example.org/", false},
      {"http", false},
      {"", false},
      {"//example.org/no-scheme", false},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::ui::EngineShowsURL(c.url), c.shown) << c.url;
}

TEST(RestartLimit, ThreeWithinAMinuteThenNoneUntilTheOldestHasLeft) {
  RestartLimit limit(3, 1min);
  // Time is passed in, so the test needs no waiting. Starting an hour after the clock's zero keeps
  // "a minute earlier" from falling before it.
  const auto t0 = RestartLimit::Clock::time_point{} + 1h;
  EXPECT_TRUE(limit.Allow(t0));
  EXPECT_TRUE(limit.Allow(t0 + 10s));
  EXPECT_TRUE(limit.Allow(t0 + 20s));
  // The restarts at 0, 10 and 20 s all lie within the last minute, so the three allowed are used
  // up.
  EXPECT_FALSE(limit.Allow(t0 + 30s));
  EXPECT_FALSE(limit.Allow(t0 + 59s)) << "refused ones do not move the window";
  // At exactly 60 s the first restart no longer counts. Had the refusals at 30 and 59 s been
  // recorded, they would still fill the window and this one would be refused.
  EXPECT_TRUE(limit.Allow(t0 + 60s)) << "the first one has left the window";
  EXPECT_FALSE(limit.Allow(t0 + 65s));
  // At 65 s the window held 10, 20 and 60 and was full; at 70 s the one at 10 has left.
  EXPECT_TRUE(limit.Allow(t0 + 70s));
}

TEST(RestartLimit, SpreadOutRestartsAreNeverRefused) {
  RestartLimit limit(3, 1min);
  auto t = RestartLimit::Clock::time_point{};
  // With 21 s between them, the fourth restart comes 63 s after the first, so at most two earlier
  // ones lie within the minute.
  for (int i = 0; i < 20; ++i, t += 21s) EXPECT_TRUE(limit.Allow(t)) << i;
}

TEST(RetryBackoff, DoublesFromTwoSecondsToAMinuteAndStartsOverOnReset) {
  RetryBackoff backoff;
  std::vector<long> seconds;
  for (int i = 0; i < 8; ++i)
    seconds.push_back(std::chrono::duration_cast<std::chrono::seconds>(backoff.Next()).count());
  // The wait after 32 would be 64 and is held at 60, where it stays for every later try.
  EXPECT_EQ(seconds, (std::vector<long>{2, 4, 8, 16, 32, 60, 60, 60}));
  backoff.Reset();
  EXPECT_EQ(backoff.Next(), 2s);
}

constexpr const char* kHome = "http://127.0.0.1:9/home";

// The engine's events for one failed try: the load fails, then its error page
// starts and is committed under the same URL.
RetryBackoff::Delay FailedTry(UnreachablePage& page, const std::string& url) {
  // OnLoadStarted answers true when the load ends the tries. A start under the same URL is just
  // the next try and has to answer false.
  EXPECT_FALSE(page.OnLoadStarted(url));
  const auto delay = page.OnUnreachable(url);
  EXPECT_FALSE(page.OnLoadStarted(url)) << "the error page";
  // The error page is committed under the failed URL, so the URL cannot tell it from success. What
  // tells them apart is the order: the first start and commit after OnUnreachable belong to the
  // error page, and a commit after a further start is the real page.
  EXPECT_FALSE(page.OnCommitted()) << "the error page is no success";
  EXPECT_TRUE(page.Retrying());
  EXPECT_EQ(page.Url(), url);
  return delay;
}

TEST(UnreachablePage, TriesAgainAtGrowingIntervalsUntilThePageIsShown) {
  UnreachablePage page;
  EXPECT_FALSE(page.Retrying());
  EXPECT_EQ(FailedTry(page, kHome), 2s);
  EXPECT_EQ(FailedTry(page, kHome), 4s);
  EXPECT_EQ(FailedTry(page, kHome), 8s);
  EXPECT_FALSE(page.OnLoadStarted(kHome)) << "the next try";
  // This start and commit have no OnUnreachable between them, so the commit counts as the page
  // itself and ends the tries.
  EXPECT_TRUE(page.OnCommitted()) << "it came";
  EXPECT_FALSE(page.Retrying());
  EXPECT_FALSE(page.OnCommitted()) << "later pages end nothing";
  // Without the reset on success this wait would be 16 s, the next after 2, 4 and 8.
  EXPECT_EQ(FailedTry(page, kHome), 2s) << "a new failure starts from the first wait";
}

TEST(UnreachablePage, GoingElsewhereEndsTheTries) {
  UnreachablePage page;
  FailedTry(page, kHome);
  // True tells the caller that tries were under way and have just ended.
  EXPECT_TRUE(page.OnLoadStarted("http://127.0.0.1:9/other"));
  EXPECT_FALSE(page.Retrying());
  EXPECT_FALSE(page.OnCommitted());
}

TEST(UnreachablePage, AnotherUnreachablePageStartsItsOwnIntervals) {
  UnreachablePage page;
  FailedTry(page, kHome);
  FailedTry(page, kHome);
  EXPECT_TRUE(page.OnLoadStarted("http://127.0.0.1:9/other"));
  // Two failures have moved the first page's wait on to 8 s. The other page must not inherit that
  // and starts at 2.
  EXPECT_EQ(page.OnUnreachable("http://127.0.0.1:9/other"), 2s);
  EXPECT_EQ(page.Url(), "http://127.0.0.1:9/other");
}

TEST(UnreachablePage, AFailureOfAnotherKindEndsTheTries) {
  UnreachablePage page;
  FailedTry(page, kHome);
  // Stop ends the tries with no load event, so the commit that follows has nothing to report.
  page.Stop();
  EXPECT_FALSE(page.Retrying());
  EXPECT_FALSE(page.OnCommitted()) << "nothing left to end";
}

}  // namespace
