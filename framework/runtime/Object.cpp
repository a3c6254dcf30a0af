/*
 * Creates objects through the allocator their class has or inherits, and tests an object's class
 * against another; a failed cast is reported with both class names.
 */
#include "framework/runtime/Object.h"

#include "framework/runtime/ClassRecord.h"
#include "framework/runtime/Exceptions.h"

namespace fw {

ObjectRef RuntimeNewObject(const ClassRecord& cls) { return cls.EffectiveAllocator()(cls); }

bool IsInstanceOf(const Object& object, const ClassRecord& cls) { return object.Class().IsA(cls); }

void ThrowIllegalCast(const Object& object, const ClassRecord& cls) {
  throw IllegalCastException("an object of class " + object.Class().name + " is no " + cls.name);
}

}  // namespace fw
