/*
 * Decodes a layout property list and sets the values on an object. ReadLayoutList walks the bytes
 * through a ListReader, asks kindOf for the kind of each name, and hands each finished entry to
 * apply before it reads the next. _SetProperties supplies both callbacks from the object's class
 * record. A bad entry ends the read with an exception.
 */
#include "framework/runtime/LayoutList.h"

#include <cctype>
#include <string>

#include "framework/runtime/Exceptions.h"
#include "framework/runtime/Object.h"

namespace fw {
namespace {

class ListReader {
 public:
  ListReader(LayoutPropertyList list) : list_(list) {}

  bool AtEnd() const { return at_ >= list_.size(); }
  std::size_t Offset() const { return at_; }

  // Returns false when fewer than n bytes are left.
  bool Take(std::size_t n, std::span<const uint8_t>& out) {
    // at_ never passes the size, so this subtraction cannot wrap; at_ + n could, where size_t has
    // 32 bits and n is a large length from the list.
    if (list_.size() - at_ < n) return false;
    out = list_.subspan(at_, n);
    at_ += n;
    return true;
  }

 private:
  LayoutPropertyList list_;
  std::size_t at_ = 0;
};

[[noreturn]] void Fail(std::size_t entry, std::size_t offset, const std::string& what) {
  throw LayoutListException("layout list entry " + std::to_string(entry) + " at offset " +
                            std::to_string(offset) + ": " + what);
}

uint32_t BigEndian32(std::span<const uint8_t> b) {
  // The bytes 00 00 03 FC give 3 * 256 + 252 = 1020.
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

}  // namespace

void ReadLayoutList(LayoutPropertyList list, const PropertyKindLookup& kindOf,
                    const std::function<void(const DecodedEntry&)>& apply) {
  ListReader reader(list);
  for (std::size_t entry = 1; !reader.AtEnd(); ++entry) {
    const std::size_t start = reader.Offset();
    std::string name;
    std::span<const uint8_t> byte;
    while (true) {
      if (!reader.Take(1, byte)) Fail(entry, start, "the list ends inside the property's name");
      if (byte[0] == 0x20) break;
      const bool letter = std::isalpha(byte[0]) != 0, digit = std::isdigit(byte[0]) != 0;
      // A digit may follow a letter but not lead: "Tab2" passes, "2Tab" fails. The 0x7F test
      // rejects high bytes that isalpha may accept in some locales.
      if (byte[0] > 0x7F || !(letter || (digit && !name.empty()))) {
        Fail(entry, start, "the property's name holds a byte that is no letter or digit");
      }
      name.push_back(static_cast<char>(byte[0]));
    }
    if (name.empty()) Fail(entry, start, "the entry has no property name");
    // The bytes carry no type tag, so the kind alone tells how wide the value is. An unknown name
    // cannot be skipped, as the next entry's start would be unknown.
    auto kind = kindOf(name);
    if (!kind) Fail(entry, start, "no property \"" + name + "\"");

    std::span<const uint8_t> v;
    PropertyValue value;
    switch (*kind) {
      case PropertyKind::Int32:
        if (!reader.Take(4, v)) Fail(entry, start, "the list ends inside the value of " + name);
        // The cast restores the sign: FF FF FF FF gives -1.
        value = static_cast<int32_t>(BigEndian32(v));
        break;
      case PropertyKind::Boolean:
        if (!reader.Take(1, v)) Fail(entry, start, "the list ends inside the value of " + name);
        if (v[0] > 1)
          Fail(entry, start, name + " is a Boolean and cannot take the byte " + std::to_string(v[0]));
        value = v[0] == 1;
        break;
      case PropertyKind::Colour:
        if (!reader.Take(3, v)) Fail(entry, start, "the list ends inside the value of " + name);
        value = Colour{v[0], v[1], v[2]};
        break;
      case PropertyKind::String: {
        if (!reader.Take(4, v)) Fail(entry, start, "the list ends inside the length of " + name);
        const uint32_t length = BigEndian32(v);
        if (!reader.Take(length, v)) Fail(entry, start, "the list ends inside the text of " + name);
        value = String(v.begin(), v.end());
        break;
      }
    }
    apply(DecodedEntry{name, std::move(value), start});
  }
}

void _SetProperties(const ObjectRef& object, LayoutPropertyList list) {
  if (!object) RaiseNilObjectException();
  const ClassRecord& cls = object->Class();
  ReadLayoutList(
      list,
      [&](std::string_view name) -> std::optional<PropertyKind> {
        const Property* p = cls.FindProperty(name);
        // A property without a setter counts as unknown, which lets the apply callback below call
        // set unchecked.
        if (!p || !p->set) return std::nullopt;
        return p->kind;
      },
      [&](const DecodedEntry& e) { cls.FindProperty(e.name)->set(*object, e.value); });
}

}  // namespace fw
