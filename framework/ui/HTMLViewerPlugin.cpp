/*
 * Maps signature texts to functions that drive a viewer's web view. The program allocates a table
 * and fills it with entries from RuntimeLookupPluginEntrypoint; the framework then calls through
 * PluginEntrypoint, which accepts an entry only if that table holds it. The table is shared
 * through mEntrypoints, so it must be allocated and filled before a call such as
 * HTMLViewer::LoadURL.
 */
#include "framework/ui/HTMLViewerPlugin.h"

#include <algorithm>
#include <utility>

#include "framework/runtime/ClassRecord.h"
#include "framework/runtime/Exceptions.h"
#include "framework/runtime/Properties.h"
#include "framework/ui/HTMLViewer.h"
#include "framework/ui/Module.h"

namespace fw {
namespace {

// Looked up anew on each call, because a viewer has no web view until its peer is created; entries
// that need one then throw instead of dereferencing null.
ui::WebViewPeer& PeerOf(const ObjectRef& self) {
  auto* peer = SelfAs<HTMLViewer>(self).WebPeer();
  if (!peer) throw UnsupportedOperationException("the HTML viewer has not been constructed");
  return *peer;
}

[[noreturn]] void NotOnThisPlatform(const char* what) {
  throw UnsupportedOperationException(std::string(what) + " is not available on this platform");
}

// The component's entry points by signature text.
const std::vector<std::pair<std::string, TargetEntry>>& Component() {
  // Built once, on first use. RegisterFunction runs a single time per entry, so later lookups of a
  // text give the same TargetEntry, which PluginEntrypoint relies on when it searches the table by
  // equality.
  static const auto entries = [] {
    std::vector<std::pair<std::string, TargetEntry>> e;
    auto add = [&](std::string text, Function f) {
      e.emplace_back(std::move(text), RegisterFunction(std::move(f)));
    };
    add("_", MakeFunction(
                 "_", "%%", +[](ObjectRef) {}));
    add("_HTMLViewerPlugin.LoadURL(url as String)",
        MakeFunction(
            "LoadURL", "%%s", +[](ObjectRef self, String url) { PeerOf(self).LoadURL(url); }));
    add("_HTMLViewerPlugin.Cancel()",
        MakeFunction(
            "Cancel", "%%", +[](ObjectRef self) { PeerOf(self).StopLoading(); }));
    add("_HTMLViewerPlugin.LoadPage( file as FolderItem )",
        MakeFunction(
            "LoadPage", "%%", +[](ObjectRef) { NotOnThisPlatform("LoadPage from a file"); }));
    add("_HTMLViewerPlugin.LoadPage( source as String, baseFile as FolderItem )",
        MakeFunction(
            "LoadPage", "%%s", +[](ObjectRef, String) { NotOnThisPlatform("LoadPage from source"); }));
    add("_HTMLViewerPlugin.IsAvailable() as Boolean",
        MakeFunction(
            "IsAvailable", "%b%", +[](ObjectRef) { return true; }));
    add("_HTMLViewerPlugin.Print( showPrintDialog As Boolean = True )",
        MakeFunction(
            "Print", "%%b", +[](ObjectRef, bool) { NotOnThisPlatform("Print"); }));
    add("_HTMLViewerPlugin._CanGoBack() as Boolean",
        MakeFunction(
            "_CanGoBack", "%b%", +[](ObjectRef self) { return PeerOf(self).CanGoBack(); }));
    add("_HTMLViewerPlugin._CanGoForward() as Boolean",
        MakeFunction(
            "_CanGoForward", "%b%", +[](ObjectRef self) { return PeerOf(self).CanGoForward(); }));
    add("_HTMLViewerPlugin._GoForward()",
        MakeFunction(
            "_GoForward", "%%", +[](ObjectRef self) { PeerOf(self).GoForward(); }));
    add("_HTMLViewerPlugin._GoBack()", MakeFunction(
                                           "_GoBack", "%%", +[](ObjectRef self) { PeerOf(self).GoBack(); }));
    return e;
  }();
  return entries;
}

TargetEntry ComponentEntry(std::string_view signatureText) {
  for (const auto& [text, entry] : Component()) {
    // The match is exact, spaces and letter case included: "_HTMLViewerPlugin.LoadPage(file as
    // FolderItem)", without the inner spaces, finds nothing.
    if (text == signatureText) return entry;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<PluginEntrypointTable> RuntimeAllocatePluginEntrypointsTable(std::size_t count) {
  auto table = std::make_shared<PluginEntrypointTable>();
  table->entries.assign(count, nullptr);
  // A second call replaces the shared table, and PluginEntrypoint then finds nothing until the new
  // one is filled.
  _PluginSupport::mEntrypoints = table;
  return table;
}

TargetEntry RuntimeLookupPluginEntrypoint(const std::string& signatureText) {
  if (!ExternalClassesReady()) return nullptr;
  return ComponentEntry(signatureText);
}

const Function& PluginEntrypoint(std::string_view signatureText) {
  const TargetEntry entry = ComponentEntry(signatureText);
  const auto& table = _PluginSupport::mEntrypoints;
  // A null entry is ruled out before the search, since unfilled slots are null too and would match
  // it, leaving *entry to dereference null.
  if (!entry || !table || std::ranges::find(table->entries, entry) == table->entries.end()) {
    throw UnsupportedOperationException("the HTML viewer component has no entry point for " +
                                        (entry ? entry->Name() : std::string(signatureText)));
  }
  return *entry;
}

}  // namespace fw
