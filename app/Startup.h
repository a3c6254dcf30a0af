#pragma once
// The program's life from class set-up to finalisation; main() runs these in order.
#include <array>
#include <memory>
#include <string_view>

#include "framework/Framework.h"

// The HTML viewer component's entry points the program resolves at start-up.
inline constexpr std::array<std::string_view, 11> kPluginEntrypointSignatures = {
    "_",
    "_HTMLViewerPlugin.LoadURL(url as String)",
    "_HTMLViewerPlugin.Cancel()",
    "_HTMLViewerPlugin.LoadPage( file as FolderItem )",
    "_HTMLViewerPlugin.LoadPage( source as String, baseFile as FolderItem )",
    "_HTMLViewerPlugin.IsAvailable() as Boolean",
    "_HTMLViewerPlugin.Print( showPrintDialog As Boolean = True )",
    "_HTMLViewerPlugin._CanGoBack() as Boolean",
    "_HTMLViewerPlugin._CanGoForward() as Boolean",
    "_HTMLViewerPlugin._GoForward()",
    "_HTMLViewerPlugin._GoBack()",
};
extern std::shared_ptr<fw::PluginEntrypointTable> __plugin_entrypoints;

void initialize();
void _Main();
void _Startup();
void _InitPluginEntrypoints();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();
void finalize();
