// Arbitrary bytes as a layout property list: read with the property names of the
// program's own lists, then applied through the framework's property setter to
// unconstructed window and control objects (their setters need no toolkit peer,
// so no display). LayoutListException is the reader's clear refusal; any other
// exception, a crash, or a broken check below is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/runtime/Exceptions.h"
#include "framework/runtime/LayoutList.h"
#include "framework/runtime/Properties.h"
#include "framework/ui/HTMLViewer.h"
#include "framework/ui/TextField.h"
#include "framework/ui/Window.h"
#include "window/Window1Layout.h"

namespace {

using Bytes = std::vector<uint8_t>;
using KindMap = std::map<std::string, fw::PropertyKind, std::less<>>;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "layout list fuzzer: %s\n", what.c_str());
  std::abort();
}

template <std::size_t N>
void AddKinds(KindMap& kinds, const fw::LayoutEntry (&table)[N]) {
  for (const auto& entry : table) {
    auto [it, added] = kinds.emplace(std::string(entry.name), entry.kind);
    if (!added && it->second != entry.kind) Fault("the program's lists give " + it->first + " two kinds");
  }
}

const KindMap& ProgramKinds() {
  static const KindMap kinds = [] {
    KindMap k;
    AddKinds(k, window1_layout::kWindowTable);
    AddKinds(k, window1_layout::kTextField1Table);
    AddKinds(k, window1_layout::kHTMLViewer1Table);
    AddKinds(k, window1_layout::kHTMLViewer2Table);
    return k;
  }();
  return kinds;
}

void Put32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The bytes an entry is stored as: what the reader must have consumed for it.
void Encode(const fw::DecodedEntry& entry, Bytes& out) {
  out.insert(out.end(), entry.name.begin(), entry.name.end());
  out.push_back(0x20);
  if (const auto* i = std::get_if<int32_t>(&entry.value)) {
    Put32(out, static_cast<uint32_t>(*i));
  } else if (const auto* b = std::get_if<bool>(&entry.value)) {
    out.push_back(*b ? 1 : 0);
  } else if (const auto* c = std::get_if<fw::Colour>(&entry.value)) {
    out.insert(out.end(), {c->red, c->green, c->blue});
  } else {
    const auto& s = std::get<fw::String>(entry.value);
    Put32(out, static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
}

// Reads the list, checking that the entries given back are exactly the bytes
// read, in order and at their offsets, and that a refusal names the offset of the
// entry it stopped at. Returns the entries applied.
std::vector<fw::DecodedEntry> CheckedRead(fw::LayoutPropertyList list, const fw::PropertyKindLookup& kindOf) {
  std::vector<fw::DecodedEntry> entries;
  Bytes consumed;
  auto checkConsumed = [&] {
    if (consumed.size() > list.size() || !std::equal(consumed.begin(), consumed.end(), list.begin()))
      Fault("the entries read back are not the bytes of the list");
  };
  try {
    fw::ReadLayoutList(list, kindOf, [&](const fw::DecodedEntry& entry) {
      if (entry.offset != consumed.size()) Fault("an entry's offset is not where it starts");
      if (!kindOf(entry.name)) Fault("an entry was applied for an unknown property " + entry.name);
      Encode(entry, consumed);
      checkConsumed();
      entries.push_back(entry);
    });
  } catch (const fw::LayoutListException& refused) {
    checkConsumed();
    const std::string message = refused.what();
    if (message.find("offset " + std::to_string(consumed.size())) == std::string::npos)
      Fault("the refusal \"" + message + "\" does not name the offset " + std::to_string(consumed.size()));
    return entries;
  }
  if (consumed.size() != list.size()) Fault("the list was read as complete, but bytes were left over");
  return entries;
}

// The entries _SetProperties applies to an object of `cls`, as the class's own
// properties give their kinds.
std::vector<fw::DecodedEntry> EntriesForClass(fw::LayoutPropertyList list, const fw::ClassRecord& cls) {
  return CheckedRead(list, [&cls](std::string_view name) -> std::optional<fw::PropertyKind> {
    const fw::Property* p = cls.FindProperty(name);
    if (!p || !p->set) return std::nullopt;
    return p->kind;
  });
}

// Applies the list to a fresh object of the class; returns it with the entries
// that were applied.
std::pair<fw::ObjectRef, std::vector<fw::DecodedEntry>> Apply(fw::LayoutPropertyList list,
                                                              const fw::ClassRecord& cls) {
  auto expected = EntriesForClass(list, cls);
  fw::ObjectRef object = fw::RuntimeNewObject(cls);
  try {
    fw::_SetProperties(object, list);
  } catch (const fw::LayoutListException&) {
  }
  return {object, expected};
}

// Each property set reads back as the last value the list gave it.
void CheckReadBack(const fw::Object& object, const std::vector<fw::DecodedEntry>& entries,
                   std::initializer_list<std::string_view> derived = {}) {
  std::map<std::string, fw::PropertyValue, std::less<>> last;
  for (const auto& e : entries) last.insert_or_assign(e.name, e.value);
  for (const auto& [name, value] : last) {
    if (std::find(derived.begin(), derived.end(), name) != derived.end()) continue;
    if (fw::GetProperty(object, name) != value)
      Fault(object.Class().name + "." + name + " does not read back as set");
  }
}

void CheckHeldSize(const fw::Window& window) {
  if (window.MinWidth() <= window.MaxWidth() &&
      (window.Width() < window.MinWidth() || window.Width() > window.MaxWidth()))
    Fault("the window's width is outside MinWidth..MaxWidth");
  if (window.MinHeight() <= window.MaxHeight() &&
      (window.Height() < window.MinHeight() || window.Height() > window.MaxHeight()))
    Fault("the window's height is outside MinHeight..MaxHeight");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const fw::LayoutPropertyList list(data, size);
  try {
    const KindMap& kinds = ProgramKinds();
    CheckedRead(list, [&kinds](std::string_view name) -> std::optional<fw::PropertyKind> {
      auto it = kinds.find(name);
      if (it == kinds.end()) return std::nullopt;
      return it->second;
    });

    for (const fw::ClassRecord* cls : {&fw::TextField::__Lookup(), &fw::HTMLViewer::__Lookup()}) {
      auto [control, entries] = Apply(list, *cls);
      CheckReadBack(*control, entries);
    }

    // Width and Height are held to the limits, so they read back held, not as set.
    auto [window, entries] = Apply(list, fw::Window::__Lookup());
    CheckReadBack(*window, entries, {"Width", "Height"});
    CheckHeldSize(fw::SelfAs<fw::Window>(window));
  } catch (const std::exception& e) {
    Fault(std::string("an exception other than LayoutListException escaped: ") + e.what());
  }
  return 0;
}
