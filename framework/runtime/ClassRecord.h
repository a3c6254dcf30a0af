#pragma once
// Class records: the runtime's registration of one class, its virtual table,
// members, events, properties and attributes. Real data: dispatch goes through it.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/runtime/Function.h"
#include "framework/runtime/Value.h"

namespace fw {

struct Attribute {
  std::string name;
  std::string value;
  uint8_t hasValue = 0;  // 1 when the attribute carries a value
};

struct Member {
  std::string name;
  std::vector<Attribute> attributes;
  std::string typeSignature;  // member form, e.g. "%b%s"
  TargetEntry implementation = nullptr;
  Invoker invoker = nullptr;
};

struct EventSlot {
  std::string name;
  TargetEntry handler = nullptr;
};

struct Colour {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Colour&) const = default;
};

enum class PropertyKind { Int32, Boolean, Colour, String };
using PropertyValue = std::variant<int32_t, bool, Colour, String>;

struct Property {
  std::string name;
  PropertyKind kind;
  std::function<void(Object&, const PropertyValue&)> set;
  std::function<PropertyValue(const Object&)> get;
};

// The six counts a class is registered with, as the registering code gave them,
// in the order the runtime takes them.
struct ClassCounts {
  int32_t memberPlaces = 0;  // inherited ones included
  int32_t interfaces = 0;    // interfaces the class implements
  int32_t events = 0;
  int32_t further = 0;
  int32_t properties = 0;  // inherited ones included
  int32_t attributes = 0;  // class attributes
  bool operator==(const ClassCounts&) const = default;
};

using Vtable = std::vector<TargetEntry>;
using Allocator = std::function<ObjectRef(const ClassRecord&)>;

class ClassRecord {
 public:
  const ClassRecord* parent = nullptr;
  std::string name;  // class name or class path
  uint8_t isInterface = 0;
  std::size_t instanceSize = 0;
  ClassCounts counts;
  Vtable vtable;
  std::vector<Member> members;        // the class's own, in registration order
  std::vector<EventSlot> events;      // taken over from the parent, then bound
  std::vector<Attribute> attributes;  // class attributes
  std::vector<Property> properties;   // the class's own
  Allocator allocate;                 // inherited when empty

  bool IsA(const ClassRecord& other) const;
  // Searches this class and its bases.
  const Property* FindProperty(std::string_view propertyName) const;
  const Member* FindMember(std::string_view memberName) const;
  // The virtual operation of that name; nullptr when the table has none.
  TargetEntry VirtualOperation(std::string_view operationName) const;
  EventSlot* FindEvent(std::string_view eventName);
  const EventSlot* FindEvent(std::string_view eventName) const;
  const Allocator& EffectiveAllocator() const;

  // Calls one of the class's members by name through its invoker.
  Value CallMember(std::string_view memberName, ObjectRef self, std::span<const Value> args) const;
  // Binds a handler to one of the class's events; throws when there is no such event.
  void SetEventHandler(std::string_view eventName, TargetEntry handler);
};

// Registers a new class record; the runtime owns it until the process ends.
// The parent's events are taken over, unbound.
ClassRecord& RuntimeNewClass(const ClassRecord* parent, const ClassCounts& counts,
                             const ClassRecord* parentAgain);
Vtable RuntimeNewVtable(std::size_t slots);

// A class's `__Lookup`: the record `holder` keeps, built first by `build` when
// there is none yet.
const ClassRecord& LookupClass(ClassRecord* const& holder, void (*build)());
// The first step of a framework class's `__ctblinit`: registers the record named
// `name`, with the parent's events and virtual table and `instanceSize`, and
// keeps it in `holder` at once, so lookups made while it is filled in find it.
ClassRecord& NewClassRecord(ClassRecord*& holder, const ClassRecord& parent, const ClassCounts& counts,
                            std::string name, std::size_t instanceSize);

// The registered class of that name or class path; nullptr when there is none.
const ClassRecord* RuntimeFindClass(std::string_view name);
// Gives member `entry` of `members` `count` attribute records to fill.
std::span<Attribute> RuntimeAllocateAttributeTable(std::vector<Member>& members, std::size_t entry,
                                                   std::size_t count);

// Raises an event of an object's class: calls the handler bound in its class
// record. Returns the handler's result, or nothing when no handler is bound.
Value RaiseClassEvent(const ObjectRef& object, std::string_view eventName, std::span<const Value> args = {});

// Calls a virtual operation of the object's class by name.
Value CallVirtual(const ObjectRef& object, std::string_view operationName, std::span<const Value> args = {});

// Functions that live as long as the process (framework operations, class methods).
TargetEntry RegisterFunction(Function function);

}  // namespace fw
