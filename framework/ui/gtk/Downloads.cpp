#include "framework/ui/gtk/Downloads.h"

#include <glib/gstdio.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "framework/files/DownloadFile.h"
#include "framework/runtime/Diagnostic.h"
#include "framework/ui/gtk/SignalGuard.h"

namespace fw::ui::gtk {

namespace {

constexpr const char* kStateKey = "fw-download-state";

// A download that has a destination: the engine writes it into a private folder
// of its own, and it joins the downloads folder only when it is whole.
struct DownloadState {
  std::filesystem::path folder;
  std::filesystem::path privateFolder;
  std::string name;  // harmless, so it may be printed
  bool ended = false;
};

DownloadState* StateOf(WebKitDownload* download) {
  return static_cast<DownloadState*>(g_object_get_data(G_OBJECT(download), kStateKey));
}

std::filesystem::path DownloadFolder() {
  if (const gchar* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) {
    // A configured folder that is not there yet is made, as a file manager would.
    if (g_mkdir_with_parents(folder, 0755) == 0) return folder;
  }
  return g_get_home_dir();
}

void RemovePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  RemovePrivateDownloadFolder(folder, error);
  if (error)
    ReportProblem("cannot remove the download folder %s: %s", folder.c_str(), error.message().c_str());
}

// The private folders of downloads still running. The engine reports nothing of
// them when the program ends, so they go at exit.
std::set<std::filesystem::path>& Running() {
  static auto* const folders = [] {
    auto* made = new std::set<std::filesystem::path>;  // outlives the exit handler
    std::atexit([] {
      for (const auto& folder : Running()) RemovePrivateFolder(folder);
    });
    return made;
  }();
  return *folders;
}

// The download is over: its private folder goes, and is no longer one to remove at exit.
void EndDownload(DownloadState& state) {
  Running().erase(state.privateFolder);
  RemovePrivateFolder(state.privateFolder);
}

// Gives the download a destination of its own, or cancels it.
bool ChooseDestination(WebKitDownload* download, const char* suggested) {
  auto state = std::make_unique<DownloadState>();
  state->folder = DownloadFolder();
  state->name = SafeDownloadName(suggested);
  std::error_code error;
  state->privateFolder = MakePrivateDownloadFolder(state->folder, error);
  if (error) {
    ReportProblem("cannot save the download \"%s\" in %s: %s", state->name.c_str(), state->folder.c_str(),
                  error.message().c_str());
    return false;
  }
  g_autofree gchar* uri = g_filename_to_uri((state->privateFolder / state->name).c_str(), nullptr, nullptr);
  if (!uri) {
    EndDownload(*state);
    return false;
  }
  webkit_download_set_destination(download, uri);
  Running().insert(state->privateFolder);
  g_object_set_data_full(G_OBJECT(download), kStateKey, state.release(),
                         [](gpointer data) { delete static_cast<DownloadState*>(data); });
  return true;
}

gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
  const bool chosen =
      Guarded("download", false, [&] { return ChooseDestination(download, suggested ? suggested : ""); });
  // Left undecided, the engine would pick a destination of its own.
  if (!chosen) webkit_download_cancel(download);
  return TRUE;
}

void Fail(DownloadState& state, const char* reason) {
  state.ended = true;
  ReportProblem("the download \"%s\" failed: %s", state.name.c_str(), reason);
  EndDownload(state);
}

// A body that ends early because the server closed the connection in order is
// no error to the engine; the length the server announced tells.
bool CutShort(WebKitDownload* download) {
  WebKitURIResponse* response = webkit_download_get_response(download);
  if (!response) return false;
  // A coded body is not as long as the data it gives.
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  if (headers && soup_message_headers_get_one(headers, "Content-Encoding")) return false;
  const guint64 expected = webkit_uri_response_get_content_length(response);
  return expected > 0 && webkit_download_get_received_data_length(download) < expected;
}

void OnFailed(WebKitDownload* download, GError* error, gpointer) {
  Guarded("download", [&] {
    DownloadState* state = StateOf(download);
    if (state && !state->ended) Fail(*state, error ? error->message : "unknown error");
  });
}

void OnFinished(WebKitDownload* download, gpointer) {
  Guarded("download", [&] {
    DownloadState* state = StateOf(download);
    if (!state || state->ended) return;
    if (CutShort(download)) return Fail(*state, "the connection ended before the whole file came");
    state->ended = true;
    std::error_code error;
    MoveDownloadIntoFolder(state->privateFolder / state->name, state->folder, state->name, error);
    if (error)
      ReportProblem("cannot save the download \"%s\" in %s: %s", state->name.c_str(), state->folder.c_str(),
                    error.message().c_str());
    EndDownload(*state);
  });
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
  // The engine reports "failed" before "finished" when a download goes wrong.
  g_signal_connect(download, "failed", G_CALLBACK(OnFailed), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(OnFinished), nullptr);
}

}  // namespace

void SaveDownloadsSafely(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace fw::ui::gtk
