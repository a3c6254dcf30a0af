#pragma once
// The HTML viewer component's entry points, resolved by signature text.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/runtime/Function.h"
#include "framework/ui/SharedObjects.h"

namespace fw {

// A table of `count` empty entries; the framework calls the viewer's operations
// through the table the program fills.
std::shared_ptr<PluginEntrypointTable> RuntimeAllocatePluginEntrypointsTable(std::size_t count);
// The component's entry point for that signature text; null when it has none, or
// before the external classes are set up.
TargetEntry RuntimeLookupPluginEntrypoint(const std::string& signatureText);
// The entry point for that signature text, wherever the table the program
// resolved holds it; throws when the table does not hold it.
const Function& PluginEntrypoint(std::string_view signatureText);

}  // namespace fw
