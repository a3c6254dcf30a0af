// The class records of the application and the main window, as the framework
// dispatches through them.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Startup.h"
#include "tests/support/FakePlatform.h"
#include "window/Window1.h"

namespace {

struct ExpectedMember {
  const char* name;
  const char* typeSignature;
  bool hidden;
};

// Listed in record order, since the test compares by index. In a signature the result stands
// between the two percent signs and the parameters follow: "%b%s" takes a String and gives a
// Boolean, "%%" has neither.
constexpr ExpectedMember kWindow1Members[] = {
    {"Layout", "%%", false},
    {"CreateControls", "%%", false},
    {"_CreateControls0", "%%", true},
    {"TextField1", "%o<TextField>%s", false},
    {"HTMLViewer2", "%o<HTMLViewer>%s", false},
    {"HTMLViewer1", "%o<HTMLViewer>%s", false},
    {"HTMLViewer2_CancelLoad", "%b%s", false},
    {"HTMLViewer1_NewWindow", "%o<HTMLViewer>%", false},
    {"HTMLViewer1_DocumentComplete", "%%s", false},
    {"Event_Resized", "%%", false},
    {"Event_Close", "%%", false},
    {"Event_Open", "%%", false},
    {"Event_Maximize", "%%", false},
};

TEST(AppClass, IsOneRecordBuiltOnceWithTheApplicationsOperations) {
  // Held by reference from before the set-up, so comparing addresses afterwards shows whether a
  // second record was built.
  const fw::ClassRecord& first = App::__Lookup();
  initialize();  // the class set-up at start-up must not build it again
  EXPECT_EQ(&first, &App::__Lookup());
  EXPECT_EQ(first.name, "App");
  EXPECT_EQ(first.parent, &fw::Application::__Lookup());
  EXPECT_EQ(first.counts, (fw::ClassCounts{76, 0, 10, 0, 19, 0}));
  EXPECT_TRUE(first.members.empty());
  EXPECT_TRUE(first.attributes.empty());

  const std::vector<std::string> operations = {
      "NewDocument",        "OpenDocument",       "DoEvents",
      "_AddMenuHandler",    "_AddPollableObject", "_RemovePollableObject",
      "AddTrayItem",        "RemoveTrayItem",     "YieldToNextThread",
      "SleepCurrentThread", "_DoSingleEvent",     "_EnableMenuItems",
      "_CallOpen",          "_HandleMenuCommand", "_LoadPictureFromBundle",
      "_LoadBundleSound",   "__DependencyList"};
  // Stops the test on a different size, because the loop below indexes both tables with the same
  // i.
  ASSERT_EQ(first.vtable.size(), operations.size());
  for (std::size_t i = 0; i < operations.size(); ++i) {
    // The name checks the order; the pointer comparison that follows is stricter, as an override
    // with the same name would be a different entry.
    EXPECT_EQ(first.vtable[i]->Name(), operations[i]);
    EXPECT_EQ(first.vtable[i], fw::Application::__Lookup().vtable[i]) << "App overrides nothing";
  }
  ASSERT_EQ(first.events.size(), 10u);
  for (const auto& e : first.events) EXPECT_EQ(e.handler, nullptr) << e.name;
}

TEST(Window1Class, HasExactlyItsThirteenMembersInOrder) {
  const fw::ClassRecord& r = Window1::__Lookup();
  EXPECT_EQ(r.name, "Window1.Window1");
  EXPECT_EQ(r.parent, &fw::Window::__Lookup());
  EXPECT_EQ(r.isInterface, 0);
  EXPECT_EQ(r.counts, (fw::ClassCounts{215, 0, 33, 0, 47, 1}));
  // Equal sizes mean the class adds no storage of its own to an instance; its controls are reached
  // through accessors instead.
  EXPECT_EQ(r.instanceSize, fw::Window::__Lookup().instanceSize);

  ASSERT_EQ(r.members.size(), std::size(kWindow1Members));
  for (std::size_t i = 0; i < r.members.size(); ++i) {
    const auto& m = r.members[i];
    const auto& want = kWindow1Members[i];
    // Adds the member's name to any failure in this round, which would otherwise show only values.
    SCOPED_TRACE(want.name);
    EXPECT_EQ(m.name, want.name);
    EXPECT_EQ(m.typeSignature, want.typeSignature);
    // Must stop the test on a mismatch, since attributes[1] is read for a hidden member.
    // _CreateControls0 is the one entry expected to have two.
    ASSERT_EQ(m.attributes.size(), want.hidden ? 2u : 1u);
    EXPECT_EQ(m.attributes[0].name, "__Scope");
    EXPECT_EQ(m.attributes[0].value, "Public");
    EXPECT_EQ(m.attributes[0].hasValue, 1);
    if (want.hidden) {
      EXPECT_EQ(m.attributes[1].name, "Hidden");
      EXPECT_EQ(m.attributes[1].value, "");
      EXPECT_EQ(m.attributes[1].hasValue, 0);
    }
    ASSERT_NE(m.implementation, nullptr);
    EXPECT_NE(m.invoker, nullptr);
  }
  // The control accessors are the framework's lookup by name.
  EXPECT_EQ(r.members[3].implementation, fw::RuntimeWindowControlByNameEntry());
  ASSERT_EQ(r.attributes.size(), 1u);
  EXPECT_EQ(r.attributes[0].name, "__Scope");
  EXPECT_EQ(r.attributes[0].value, "Public");
  EXPECT_EQ(r.attributes[0].hasValue, 1);
}

TEST(Window1Class, VirtualTableIsTheWindowsThenTheTenOwnMethods) {
  const fw::ClassRecord& r = Window1::__Lookup();
  const fw::ClassRecord& window = fw::Window::__Lookup();
  // Of the thirteen members, the three control accessors (TextField1, HTMLViewer2, HTMLViewer1)
  // take no slot, which leaves ten.
  ASSERT_EQ(r.vtable.size(), window.vtable.size() + 10);
  // The inherited slots keep their index and their entry, so a call by slot made for a Window
  // reaches the same operation on a Window1.
  for (std::size_t i = 0; i < window.vtable.size(); ++i) EXPECT_EQ(r.vtable[i], window.vtable[i]);
  const char* own[] = {"Layout",
                       "CreateControls",
                       "_CreateControls0",
                       "HTMLViewer2_CancelLoad",
                       "HTMLViewer1_NewWindow",
                       "HTMLViewer1_DocumentComplete",
                       "Event_Resized",
                       "Event_Close",
                       "Event_Open",
                       "Event_Maximize"};
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(r.vtable[window.vtable.size() + i]->Name(), own[i]);
}

TEST(Window1Class, BindsSixOfTheThirtyThreeWindowEvents) {
  const fw::ClassRecord& r = Window1::__Lookup();
  ASSERT_EQ(r.events.size(), 33u);
  // Maps the event's name to the method that handles it; the two differ for four of the six, as
  // with Open and Event_Open.
  const std::map<std::string, std::string> bound = {
      {"Layout", "Layout"},     {"CreateControls", "CreateControls"}, {"Open", "Event_Open"},
      {"Close", "Event_Close"}, {"Resized", "Event_Resized"},         {"Maximize", "Event_Maximize"}};
  // The loop walks the record's events, so a bound event missing from the record would go
  // unnoticed there; the count of six catches it.
  std::size_t boundCount = 0;
  for (const auto& e : r.events) {
    auto it = bound.find(e.name);
    if (it == bound.end()) {
      EXPECT_EQ(e.handler, nullptr) << e.name << " must run no program code";
      continue;
    }
    ++boundCount;
    ASSERT_NE(e.handler, nullptr) << e.name;
    // The handler must be the very entry in the virtual table, not another one with the same name.
    EXPECT_EQ(e.handler, r.VirtualOperation(it->second)) << e.name;
  }
  EXPECT_EQ(boundCount, 6u);
  // Binding has to change the subclass's own event list; writing to a shared one would give every
  // plain Window this handler.
  EXPECT_EQ(fw::Window::__Lookup().FindEvent("Open")->handler, nullptr) << "the base class stays unbound";
}

TEST(Window1Class, MembersAreCallableByNameAndCheckTheirArguments) {
  // The hand-off handler through its invoker: a URL in, True out.
  auto& platform = fake::InstallFakePlatform();
  // Called with no window object (nullptr), so the handler must manage without one. The fake
  // platform records the URL instead of opening it.
  const fw::Value url[] = {fw::Value(fw::String("mailto:someone@example.org"))};
  fw::Value answer = Window1::__Lookup().CallMember("HTMLViewer2_CancelLoad", nullptr, url);
  EXPECT_EQ(answer, fw::Value(true));
  EXPECT_EQ(platform.openedURLs, std::vector<std::string>{"mailto:someone@example.org"});

  // Wrong types never reach the target.
  const std::vector<std::vector<fw::Value>> wrong = {
      {},
      {fw::Value(int32_t{7})},
      {fw::Value(true)},
      {fw::Value(fw::String("a")), fw::Value(fw::String("b"))}};
  // Covers too few arguments, two wrong types and too many; each must be refused by the invoker.
  for (const auto& args : wrong) {
    EXPECT_THROW(Window1::__Lookup().CallMember("HTMLViewer2_CancelLoad", nullptr, args),
                 fw::TypeMismatchException);
  }
  // An unknown name raises a different exception from bad arguments, so a caller can tell the two
  // apart.
  EXPECT_THROW(Window1::__Lookup().CallMember("NoSuchMember", nullptr, {}),
               fw::UnsupportedOperationException);
}

TEST(Delegates, AreNilForAMissingTargetOrASignatureThatDoesNotFit) {
  // This target takes a String and gives a Boolean; the delegate texts below are matched against
  // that.
  fw::TargetEntry cancelLoad = Window1::__Lookup().VirtualOperation("HTMLViewer2_CancelLoad");
  EXPECT_NE(fw::RuntimeCreateDelegate(&fw::DelegateInvokers::InvokeBoolean, cancelLoad, nullptr,
                                      "( String ) as Boolean"),
            nullptr);
  // In turn: the parameter is missing, the result is missing, the spaces inside the brackets are
  // missing, the result type is missing, and the text is no signature at all. None may throw; each
  // gives nil.
  for (const char* text :
       {"(  ) as Boolean", "( String )", "(String) as Boolean", "( String ) as", "nonsense"}) {
    EXPECT_EQ(fw::RuntimeCreateDelegate(&fw::DelegateInvokers::InvokeBoolean, cancelLoad, nullptr, text),
              nullptr)
        << text;
  }
  // Here the text is well formed, so the nil comes from the missing target. DelegateTarget accepts
  // that nil in turn.
  EXPECT_EQ(fw::RuntimeCreateDelegate(&fw::DelegateInvokers::Invoke, nullptr, nullptr, "(  )"), nullptr);
  EXPECT_EQ(fw::DelegateTarget(nullptr), nullptr);
}

int gCountedCalls = 0;

// The object parameter is the instance the delegate was made with, here nullptr; it does not
// appear in the signature "%i4%s", which lists the String alone.
int32_t CountedCall(fw::ObjectRef, fw::String) {
  ++gCountedCalls;
  return 3;  // True to a Boolean invoker: its lowest bit is set
}

TEST(Delegates, CallTheirTargetOnlyWithArgumentsThatFitAndAnswerTheLowestBit) {
  // The target is registered with a 32-bit integer result while the delegate text says Boolean,
  // and creation must accept the pair. The answer is then cut to its lowest bit: 3 is binary 11,
  // so True.
  const fw::TargetEntry target = fw::RegisterFunction(fw::MakeFunction("Counted", "%i4%s", &CountedCall));
  auto delegate = fw::RuntimeCreateDelegate(&fw::DelegateInvokers::InvokeBoolean, target, nullptr,
                                            "( String ) as Boolean");
  ASSERT_NE(delegate, nullptr);
  const std::vector<std::vector<fw::Value>> wrong = {
      {},
      {fw::Value(int32_t{7})},
      {fw::Value(true)},
      {fw::Value(fw::String("a")), fw::Value(fw::String("b"))}};
  for (const auto& args : wrong) EXPECT_THROW(delegate->Invoke(args), fw::TypeMismatchException);
  // Shows that the refusals came before the target ran, not after it.
  EXPECT_EQ(gCountedCalls, 0);
  const fw::Value url[] = {fw::Value(fw::String("http://x/"))};
  EXPECT_EQ(delegate->Invoke(url), fw::Value(true));
  EXPECT_EQ(gCountedCalls, 1);
}

TEST(TypeSignatures, ReadAndWriteBothNotations) {
  struct Case {
    const char* member;
    const char* delegate;
  };
  // Each row is one signature in both notations. An empty parameter list is written with two
  // spaces between the brackets, and a missing result drops the "as" part.
  const Case cases[] = {{"%%", "(  )"},
                        {"%b%", "(  ) as Boolean"},
                        {"%b%s", "( String ) as Boolean"},
                        {"%o<HTMLViewer>%", "(  ) as HTMLViewer"},
                        {"%%s", "( String )"}};
  for (const auto& c : cases) {
    auto fromMember = fw::TypeSignature::FromMemberText(c.member);
    auto fromDelegate = fw::TypeSignature::FromDelegateText(c.delegate);
    // Both texts must parse to equal values, and each value must write its own text back
    // unchanged, so neither notation loses anything.
    EXPECT_EQ(fromMember, fromDelegate) << c.member;
    EXPECT_EQ(fromMember.MemberText(), c.member);
    EXPECT_EQ(fromDelegate.DelegateText(), c.delegate);
  }
  // Beyond the empty text, these lack the second percent sign, lack the first, name an unknown
  // type letter, leave the class name unclosed, or leave it empty.
  for (const char* bad : {"", "%", "b%", "%x%", "%o<%", "%o<>%"}) {
    EXPECT_THROW(fw::TypeSignature::FromMemberText(bad), fw::TypeMismatchException) << bad;
  }
}

TEST(Casts, FailWithAFrameworkExceptionNeverUndefinedBehaviour) {
  // No program start-up runs in this test, so the framework's classes are set up here before an
  // object is made from one.
  fw::InitializeFrameworkClasses();
  fw::ObjectRef field = fw::RuntimeNewObject(fw::TextField::__Lookup());
  EXPECT_EQ(fw::RuntimeCheckCast<fw::TextField>(field, fw::TextField::__Lookup()), field);
  // A cast to an ancestor succeeds, while the sibling class HTMLViewer below is refused.
  EXPECT_NE(fw::RuntimeCheckCast<fw::RectControl>(field, fw::RectControl::__Lookup()), nullptr);
  EXPECT_THROW(fw::RuntimeCheckCast<fw::HTMLViewer>(field, fw::HTMLViewer::__Lookup()),
               fw::IllegalCastException);
  // The record passed in decides the outcome: the field is no Window1, whatever the template type
  // says.
  EXPECT_THROW(fw::RuntimeCheckCast<fw::Window>(field, Window1::__Lookup()), fw::IllegalCastException);
  // Nil passes through a cast to any class unchanged, so callers must still check the result
  // before using it.
  EXPECT_EQ(fw::RuntimeCheckCast<fw::Window>(nullptr, Window1::__Lookup()), nullptr);
}

}  // namespace
