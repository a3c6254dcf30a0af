// Layout property lists: the encoded form of the program's four lists, the
// reader's decoding, and its handling of malformed lists.
#include <gtest/gtest.h>

#include <map>

#include "framework/Framework.h"
#include "window/Window1Layout.h"

namespace {

using fw::PropertyKind;
using Bytes = std::vector<uint8_t>;

// The left side is taken by value, so in a chain such as Name(..) + Bytes{..} + Name(..) each step
// appends to the buffer the last step returned.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// An encoded name is its letters followed by one space, which ends it, so "Width" takes 6 bytes.
// The value follows with no byte for its type.
Bytes Name(const std::string& n) {
  Bytes b(n.begin(), n.end());
  b.push_back(0x20);
  return b;
}

// The list does not say what type a value has, so the reader has to ask for the kind to know how
// many bytes to take. A name left out here is an unknown property; the "Colour" case below relies
// on that.
const std::map<std::string, PropertyKind> kKinds = {
    {"Placement", PropertyKind::Int32},  {"Width", PropertyKind::Int32},
    {"Index", PropertyKind::Int32},      {"Visible", PropertyKind::Boolean},
    {"BackColor", PropertyKind::Colour}, {"HelpTag", PropertyKind::String},
    {"Name", PropertyKind::String}};

std::optional<PropertyKind> KindOf(std::string_view name) {
  auto it = kKinds.find(std::string(name));
  return it == kKinds.end() ? std::nullopt : std::optional(it->second);
}

// Keeps the entries in the order the reader reports them. An exception passes through and the
// collected entries are lost with it, which is why the malformed cases call ReadLayoutList
// themselves.
std::vector<fw::DecodedEntry> Decode(const Bytes& list) {
  std::vector<fw::DecodedEntry> out;
  fw::ReadLayoutList(list, KindOf, [&](const fw::DecodedEntry& e) { out.push_back(e); });
  return out;
}

TEST(LayoutLists, TheProgramsListsHaveTheirEncodedSizes) {
  // The list's size depends on the length of the text "Pellorin": 267 + 8 = 275 bytes.
  EXPECT_EQ(window1_layout::kWindow.size(), 267u + std::string_view("Pellorin").size());
  EXPECT_EQ(window1_layout::kTextField1.size(), 435u);
  EXPECT_EQ(window1_layout::kHTMLViewer2.size(), 205u);
  EXPECT_EQ(window1_layout::kHTMLViewer1.size(), 205u);
  // The tables are counted in entries, the lists above in bytes. A property added to a table
  // changes both numbers.
  EXPECT_EQ(std::size(window1_layout::kWindowTable), 21u);
  EXPECT_EQ(std::size(window1_layout::kTextField1Table), 37u);
  EXPECT_EQ(std::size(window1_layout::kHTMLViewer2Table), 17u);
  EXPECT_EQ(std::size(window1_layout::kHTMLViewer1Table), 17u);
}

TEST(LayoutLists, EncodeToTheByteFormat) {
  const auto& w = window1_layout::kWindow;
  // Placement 0 is four zero bytes, and the reader goes on to Width.
  const Bytes windowStart =
      Name("Placement") + Bytes{0, 0, 0, 0} + Name("Width") + Bytes{0x00, 0x00, 0x03, 0xFC};
  // 24 bytes are "Placement " (10), its value (4), "Width " (6) and its value (4). Integers are
  // stored high byte first, so 00 00 03 FC is 1020.
  EXPECT_EQ(Bytes(w.begin(), w.begin() + 24), windowStart);
  // The last value ends at the last byte: MacProcID's four zero bytes.
  const Bytes windowEnd = Name("MacProcID") + Bytes{0, 0, 0, 0};
  // "MacProcID " is 10 bytes and its value 4, hence the last 14. Nothing such as an end marker
  // follows the last value.
  EXPECT_EQ(Bytes(w.end() - 14, w.end()), windowEnd);
  const auto& t = window1_layout::kTextField1;
  const Bytes fieldStart = Name("Name") + Bytes{0, 0, 0, 0x0A} +
                           Bytes{'T', 'e', 'x', 't', 'F', 'i', 'e', 'l', 'd', '1'} + Name("Index") +
                           Bytes{0x80, 0, 0, 0};
  // "Name " (5), the length (4), ten letters, "Index " (6) and its value (4) make 29 bytes. The
  // length 0x0A counts the letters only.
  EXPECT_EQ(Bytes(t.begin(), t.begin() + 29), fieldStart);
}

TEST(LayoutLists, DecodeCases) {
  struct Case {
    const char* what;
    Bytes list;
    // Each entry is name, value and the offset at which its name begins. An empty HelpTag takes 8
    // + 4 bytes, so Visible is expected at 12; Placement takes 10 + 4, so Width is expected at 14.
    std::vector<fw::DecodedEntry> want;
  };
  // The string holding a zero byte is built with its length, 3, because a plain C string would end
  // at that byte and the case would compare with an empty string.
  const Case cases[] = {
      {"Index 80 00 00 00 is the smallest int32",
       Name("Index") + Bytes{0x80, 0, 0, 0},
       {{"Index", int32_t{-2147483647 - 1}, 0}}},
      {"an empty string is four zero bytes and the next name follows at once",
       Name("HelpTag") + Bytes{0, 0, 0, 0} + Name("Visible") + Bytes{1},
       {{"HelpTag", fw::String(), 0}, {"Visible", true, 12}}},
      {"Placement 0 is read past",
       Name("Placement") + Bytes{0, 0, 0, 0} + Name("Width") + Bytes{0, 0, 3, 0xFC},
       {{"Placement", int32_t{0}, 0}, {"Width", int32_t{1020}, 14}}},
      {"a colour is three bytes",
       Name("BackColor") + Bytes{0xBF, 0xBF, 0xBF},
       {{"BackColor", fw::Colour{0xBF, 0xBF, 0xBF}, 0}}},
      {"strings hold zero bytes and high bytes",
       Name("Name") + Bytes{0, 0, 0, 3, 0x00, 0xFF, 'x'},
       {{"Name", fw::String("\0\xFFx", 3), 0}}},
      {"an empty list sets nothing", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.list), c.want) << c.what;
}

TEST(LayoutLists, MalformedListsRaiseNamingTheEntryAndOffset) {
  struct Case {
    const char* what;
    Bytes list;
    // Only a part of the exception's text, so the wording around it may change while the entry
    // number, offset or name has to stay.
    std::string message;
    // How many entries the reader has handed over when it raises.
    std::size_t appliedBefore;
  };
  // A valid entry in front makes the bad one entry 2 at offset 9, so a reader that always reported
  // the start of the list would fail.
  const Bytes good = Name("Visible") + Bytes{1};  // 9 bytes
  // The length FF FF FF FF has to be checked against the bytes that are left, here one. Added to
  // an offset in 32 bits it would wrap round and could pass a careless bounds check.
  const Case cases[] = {
      {"ends inside a name", good + Bytes{'W', 'i', 'd'}, "entry 2 at offset 9", 1},
      {"ends inside an int32", good + Name("Width") + Bytes{0, 0}, "entry 2 at offset 9", 1},
      {"ends inside a string's length", good + Name("Name") + Bytes{0, 0, 0}, "entry 2 at offset 9", 1},
      {"a string longer than the list", good + Name("Name") + Bytes{0xFF, 0xFF, 0xFF, 0xFF, 'a'},
       "entry 2 at offset 9", 1},
      {"an unknown property", good + Name("Colour") + Bytes{1}, "no property \"Colour\"", 1},
      {"a Boolean that is neither 0 nor 1", good + Name("Visible") + Bytes{2}, "cannot take the byte 2", 1},
      {"a name with a byte that is no letter", Bytes{'V', 0x00, 'x', 0x20, 1}, "entry 1 at offset 0", 0},
      {"a space where the name should be", good + Bytes{0x20}, "entry 2 at offset 9", 1},
  };
  for (const auto& c : cases) {
    // Declared outside the try block so the entries handed over before the exception can still be
    // counted after it.
    std::vector<fw::DecodedEntry> applied;
    try {
      fw::ReadLayoutList(c.list, KindOf, [&](const fw::DecodedEntry& e) { applied.push_back(e); });
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const fw::LayoutListException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    // The bad entry itself is never handed over: the count is 1 where a good entry comes first and
    // 0 where the first entry is bad.
    EXPECT_EQ(applied.size(), c.appliedBefore) << c.what;
  }
}

TEST(LayoutLists, TheWindowsListSetsItsPropertiesOnAWindow) {
  // This test makes a window without running the program, so it has to set up the framework's
  // classes itself.
  fw::InitializeFrameworkClasses();
  fw::ObjectRef window = fw::RuntimeNewObject(fw::Window::__Lookup());
  fw::_SetProperties(window, window1_layout::kWindow);
  // The table is the readable form of the same list. Every property is read back from the window
  // and compared with its table entry, so a setter that stores something else is noticed too.
  for (const auto& entry : window1_layout::kWindowTable) {
    fw::PropertyValue want;
    // A table entry has a separate field for each kind, and only the one its kind names is to be
    // compared.
    switch (entry.kind) {
      case PropertyKind::Int32: want = entry.int32; break;
      case PropertyKind::Boolean: want = entry.boolean; break;
      case PropertyKind::Colour: want = entry.colour; break;
      case PropertyKind::String: want = fw::String(entry.string); break;
    }
    EXPECT_EQ(fw::GetProperty(*window, entry.name), want) << entry.name;
  }
  // It places nothing: Left and Top are the framework's until code sets them.
  EXPECT_EQ(fw::GetProperty(*window, "Left"), fw::PropertyValue(int32_t{0}));
  EXPECT_EQ(fw::GetProperty(*window, "Top"), fw::PropertyValue(int32_t{0}));
}

TEST(LayoutLists, AControlsListStopsAtABadEntryKeepingTheOnesBefore) {
  fw::InitializeFrameworkClasses();
  fw::ObjectRef viewer = fw::RuntimeNewObject(fw::HTMLViewer::__Lookup());
  // Width comes before the bad entry on purpose: it is applied as it is read, and the exception
  // does not undo it, so 42 is still there afterwards.
  const Bytes list = Name("Width") + Bytes{0, 0, 0, 42} + Name("Title") + Bytes{0, 0, 0, 0};
  EXPECT_THROW(fw::_SetProperties(viewer, list),
               fw::LayoutListException);  // a window's property, not a viewer's
  EXPECT_EQ(fw::GetProperty(*viewer, "Width"), fw::PropertyValue(int32_t{42}));
}

}  // namespace
