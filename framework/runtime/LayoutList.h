#pragma once
// Layout property lists: the byte record of design-time properties of a window or
// control. Entries follow one another: the property's name in ASCII, one space,
// then the value in the width its kind gives (int32: 4 bytes big-endian; Boolean:
// 1 byte; colour: 3 bytes; string: a 4-byte big-endian length, then the bytes).
// No header, no count, no terminator: the list's length is its only bound.
//
// Lists are written as typed tables and encoded at compile time:
//   inline constexpr LayoutEntry kTable[] = {Int32Entry("Width", 1020), ...};
//   inline constexpr auto kList = EncodeLayoutList<kTable>();
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/runtime/ClassRecord.h"

namespace fw {

using LayoutPropertyList = std::span<const uint8_t>;

struct LayoutEntry {
  std::string_view name;
  PropertyKind kind;
  int32_t int32 = 0;
  bool boolean = false;
  Colour colour{};
  std::string_view string{};

  constexpr std::size_t EncodedSize() const {
    std::size_t value = 0;
    switch (kind) {
      case PropertyKind::Int32: value = 4; break;
      case PropertyKind::Boolean: value = 1; break;
      case PropertyKind::Colour: value = 3; break;
      case PropertyKind::String: value = 4 + string.size(); break;
    }
    return name.size() + 1 + value;
  }
};

constexpr LayoutEntry Int32Entry(std::string_view name, int32_t v) { return {name, PropertyKind::Int32, v}; }
constexpr LayoutEntry BooleanEntry(std::string_view name, bool v) {
  return {name, PropertyKind::Boolean, 0, v};
}
constexpr LayoutEntry ColourEntry(std::string_view name, Colour v) {
  return {name, PropertyKind::Colour, 0, false, v};
}
constexpr LayoutEntry StringEntry(std::string_view name, std::string_view v) {
  return {name, PropertyKind::String, 0, false, {}, v};
}

template <std::size_t N>
constexpr std::size_t EncodedLayoutSize(const LayoutEntry (&table)[N]) {
  std::size_t size = 0;
  for (const auto& e : table) size += e.EncodedSize();
  return size;
}

template <const auto& Table>
constexpr auto EncodeLayoutList() {
  std::array<uint8_t, EncodedLayoutSize(Table)> bytes{};
  std::size_t at = 0;
  auto put32 = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes[at++] = static_cast<uint8_t>(v >> shift);
  };
  for (const auto& e : Table) {
    for (char c : e.name) bytes[at++] = static_cast<uint8_t>(c);
    bytes[at++] = 0x20;
    switch (e.kind) {
      case PropertyKind::Int32: put32(static_cast<uint32_t>(e.int32)); break;
      case PropertyKind::Boolean: bytes[at++] = e.boolean ? 1 : 0; break;
      case PropertyKind::Colour:
        bytes[at++] = e.colour.red;
        bytes[at++] = e.colour.green;
        bytes[at++] = e.colour.blue;
        break;
      case PropertyKind::String:
        put32(static_cast<uint32_t>(e.string.size()));
        for (char c : e.string) bytes[at++] = static_cast<uint8_t>(c);
        break;
    }
  }
  return bytes;
}

// One entry as read back from a list.
struct DecodedEntry {
  std::string name;
  PropertyValue value;
  std::size_t offset;  // of the entry's first byte
  bool operator==(const DecodedEntry&) const = default;
};

using PropertyKindLookup = std::function<std::optional<PropertyKind>(std::string_view name)>;

// Reads the list entry by entry, calling `apply` for each in stored order. Reads
// counted bytes only, never past the list's end. A list that ends inside an entry,
// names a property `kindOf` does not know, or holds a value its kind cannot take
// throws LayoutListException naming the entry and its offset; the entries before
// it have been applied.
void ReadLayoutList(LayoutPropertyList list, const PropertyKindLookup& kindOf,
                    const std::function<void(const DecodedEntry&)>& apply);

// The framework's property setter: applies each entry of the list to the object,
// taking each property's kind from the object's class or its bases.
void _SetProperties(const ObjectRef& object, LayoutPropertyList list);

}  // namespace fw
