#include "framework/ui/gtk/Downloads.h"

#include <glib/gstdio.h>

#include <cstdio>
#include <filesystem>

#include "framework/files/DownloadFile.h"
#include "framework/ui/gtk/SignalGuard.h"

namespace fw::ui::gtk {

namespace {

std::filesystem::path DownloadFolder() {
  if (const gchar* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) {
    // A configured folder that is not there yet is made, as a file manager would.
    if (g_mkdir_with_parents(folder, 0755) == 0) return folder;
  }
  return g_get_home_dir();
}

// Saves the download in a file made for it alone, or cancels it.
bool ChooseDestination(WebKitDownload* download, const char* suggested) {
  const std::filesystem::path folder = DownloadFolder();
  const auto file = CreateDownloadFile(folder, suggested);
  if (!file) {
    std::fprintf(stderr, "pellorin: cannot save the download \"%s\" in %s\n",
                 SafeDownloadName(suggested).c_str(), folder.c_str());
    return false;
  }
  gchar* uri = g_filename_to_uri(file->c_str(), nullptr, nullptr);
  if (!uri) return false;
  // The file at the destination is the empty one just made for this download.
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return true;
}

gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
  const bool chosen =
      Guarded("download", false, [&] { return ChooseDestination(download, suggested ? suggested : ""); });
  // Left undecided, the engine would pick a destination of its own.
  if (!chosen) webkit_download_cancel(download);
  return TRUE;
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
}

}  // namespace

void SaveDownloadsSafely(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace fw::ui::gtk
