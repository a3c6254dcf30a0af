/*
 * Keeps the run-time class records and registered functions, and finds and calls what they hold by
 * name. RuntimeNewClass links a record to its parent; properties, members and allocators are then
 * found by walking that chain, while events and operations are looked up in the record's own
 * tables, which have to be filled from the parent when the class is built. CallMember,
 * CallVirtual, RaiseClassEvent and GetProperty build on those lookups.
 */
#include "framework/runtime/ClassRecord.h"

#include <deque>

#include "framework/runtime/Exceptions.h"
#include "framework/runtime/Object.h"

namespace fw {
namespace {

// Records and functions live until the process ends; deques keep their addresses.
std::deque<ClassRecord>& ClassRegistry() {
  // Made on first use, so a static initialiser elsewhere can register something whatever the order
  // of initialisation.
  static std::deque<ClassRecord> records;
  return records;
}

std::deque<Function>& FunctionRegistry() {
  static std::deque<Function> functions;
  return functions;
}

}  // namespace

// Compares addresses, not names, and counts a class as being itself.
bool ClassRecord::IsA(const ClassRecord& other) const {
  for (const ClassRecord* c = this; c; c = c->parent) {
    if (c == &other) return true;
  }
  return false;
}

// Searches from the class upwards, so a subclass's property hides its parent's of the same name.
const Property* ClassRecord::FindProperty(std::string_view propertyName) const {
  for (const ClassRecord* c = this; c; c = c->parent) {
    for (const auto& p : c->properties) {
      if (p.name == propertyName) return &p;
    }
  }
  return nullptr;
}

const Member* ClassRecord::FindMember(std::string_view memberName) const {
  for (const ClassRecord* c = this; c; c = c->parent) {
    for (const auto& m : c->members) {
      if (m.name == memberName) return &m;
    }
  }
  return nullptr;
}

TargetEntry ClassRecord::VirtualOperation(std::string_view operationName) const {
  // The last slot of a name wins: a subclass's own operations come after its base's.
  for (auto it = vtable.rbegin(); it != vtable.rend(); ++it) {
    // Empty slots are skipped: with slots Open, null, Open the third is returned, and with Open,
    // null the first.
    if (*it && (*it)->Name() == operationName) return *it;
  }
  return nullptr;
}

// No walk to the parent is needed, because RuntimeNewClass copies the parent's event names into
// each new record.
EventSlot* ClassRecord::FindEvent(std::string_view eventName) {
  for (auto& e : events) {
    if (e.name == eventName) return &e;
  }
  return nullptr;
}

const EventSlot* ClassRecord::FindEvent(std::string_view eventName) const {
  return const_cast<ClassRecord*>(this)->FindEvent(eventName);
}

// The nearest class with an allocator decides, so a subclass without its own is allocated by its
// parent's.
const Allocator& ClassRecord::EffectiveAllocator() const {
  for (const ClassRecord* c = this; c; c = c->parent) {
    if (c->allocate) return c->allocate;
  }
  throw UnsupportedOperationException("class " + name + " cannot be instantiated");
}

Value ClassRecord::CallMember(std::string_view memberName, ObjectRef self,
                              std::span<const Value> args) const {
  const Member* member = FindMember(memberName);
  // A member may be found and still lack an implementation or invoker; that counts as not
  // callable, even if a parent has a callable one of the same name.
  if (!member || !member->implementation || !member->invoker) {
    throw UnsupportedOperationException("class " + name + " has no callable member " +
                                        std::string(memberName));
  }
  return member->invoker(*member->implementation, std::move(self), args);
}

void ClassRecord::SetEventHandler(std::string_view eventName, TargetEntry handler) {
  EventSlot* slot = FindEvent(eventName);
  if (!slot) throw UnsupportedOperationException("class " + name + " has no event " + std::string(eventName));
  // Changes this class alone: subclasses have slots of their own and do not see the handler.
  slot->handler = handler;
}

ClassRecord& RuntimeNewClass(const ClassRecord* parent, const ClassCounts& counts,
                             const ClassRecord* parentAgain) {
  auto& record = ClassRegistry().emplace_back();
  record.parent = parent ? parent : parentAgain;
  record.counts = counts;
  if (record.parent) {
    // Only the names are taken, with no handlers, so an event handled by the parent starts
    // unhandled here. Events added to the parent later do not appear either.
    for (const auto& e : record.parent->events) record.events.push_back({e.name, nullptr});
    record.instanceSize = record.parent->instanceSize;
  }
  // A negative count reserves nothing; cast unchecked, it would become a huge size.
  record.attributes.reserve(static_cast<std::size_t>(counts.attributes > 0 ? counts.attributes : 0));
  return record;
}

Vtable RuntimeNewVtable(std::size_t slots) { return Vtable(slots, nullptr); }

// The holder is passed by reference so that the pointer build stores is seen on return. build must
// set it, since it is dereferenced without another check.
const ClassRecord& LookupClass(ClassRecord* const& holder, void (*build)()) {
  if (!holder) build();
  return *holder;
}

ClassRecord& NewClassRecord(ClassRecord*& holder, const ClassRecord& parent, const ClassCounts& counts,
                            std::string name, std::size_t instanceSize) {
  ClassRecord& record = RuntimeNewClass(&parent, counts, &parent);
  // Set before the remaining fields, so a lookup through the holder from here on finds this record
  // instead of building a second one.
  holder = &record;
  record.name = std::move(name);
  record.instanceSize = instanceSize;
  // A copy, so replacing a slot here leaves the parent's operation alone, and later changes to the
  // parent's table do not reach this class.
  record.vtable = parent.vtable;
  return record;
}

// Scans in order of creation, so the oldest record wins when two share a name.
const ClassRecord* RuntimeFindClass(std::string_view name) {
  for (const auto& record : ClassRegistry()) {
    if (record.name == name) return &record;
  }
  return nullptr;
}

std::span<Attribute> RuntimeAllocateAttributeTable(std::vector<Member>& members, std::size_t entry,
                                                   std::size_t count) {
  if (entry >= members.size())
    throw UnsupportedOperationException("no member entry " + std::to_string(entry));
  // Replaces any attributes the entry had. The returned span points into the entry's own storage,
  // so another call for the same entry invalidates it.
  members[entry].attributes.assign(count, Attribute{});
  return members[entry].attributes;
}

Value RaiseClassEvent(const ObjectRef& object, std::string_view eventName, std::span<const Value> args) {
  if (!object) RaiseNilObjectException();
  const EventSlot* slot = object->Class().FindEvent(eventName);
  // An unknown or unhandled event quietly gives an empty Value, whereas CallVirtual throws for an
  // unknown operation.
  if (!slot || !slot->handler) return {};
  return slot->handler->Invoke(object, args);
}

Value CallVirtual(const ObjectRef& object, std::string_view operationName, std::span<const Value> args) {
  if (!object) RaiseNilObjectException();
  // Looked up from the object's own class, so an override is found even when the caller knows only
  // the base class.
  TargetEntry op = object->Class().VirtualOperation(operationName);
  if (!op) {
    throw UnsupportedOperationException("class " + object->Class().name + " has no operation " +
                                        std::string(operationName));
  }
  return op->Invoke(object, args);
}

TargetEntry RegisterFunction(Function function) {
  // The address serves as the function's handle and stays valid because entries are only ever
  // appended to the deque.
  return &FunctionRegistry().emplace_back(std::move(function));
}

}  // namespace fw

#include "framework/runtime/Properties.h"

namespace fw {

PropertyValue GetProperty(const Object& object, std::string_view name) {
  const Property* p = object.Class().FindProperty(name);
  // The nearest property of that name decides: one without a getter throws, even if a parent's
  // property of the same name is readable.
  if (!p || !p->get) throw UnsupportedOperationException("no readable property " + std::string(name));
  return p->get(object);
}

}  // namespace fw
