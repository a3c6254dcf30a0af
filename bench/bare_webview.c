/* The benchmark's floor: the web engine alone, in the least program that shows a
 * page. One 1020x677 window whose whole content is one web view loading the URL
 * given as the only argument; SIGTERM ends it.
 *
 * The floor is the engine with the same safety settings as Pellorin, not the
 * engine's bare defaults: the same web context set-up as Pellorin's shared context
 * (framework/ui/gtk/WebContext.cpp) — persistent website data and cookie database,
 * TLS errors fail the load, the web process sandboxed — because each of those has a
 * cost that Pellorin must pay as well. Only the folder name differs ("bare"). */
#include <glib-unix.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <stdio.h>

static const char kFolderName[] = "bare";

static WebKitWebContext* make_web_context(void) {
  gchar* data_dir = g_build_filename(g_get_user_data_dir(), kFolderName, NULL);
  gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), kFolderName, NULL);
  g_mkdir_with_parents(data_dir, 0700);

  WebKitWebsiteDataManager* data_manager = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, NULL);
  webkit_website_data_manager_set_tls_errors_policy(data_manager, WEBKIT_TLS_ERRORS_POLICY_FAIL);

  gchar* cookie_file = g_build_filename(data_dir, "cookies.sqlite", NULL);
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(data_manager),
                                               cookie_file, WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
  /* Before the first web process starts. */
  webkit_web_context_set_sandbox_enabled(context, TRUE);

  g_object_unref(data_manager);
  g_free(cookie_file);
  g_free(cache_dir);
  g_free(data_dir);
  return context;
}

static gboolean on_sigterm(gpointer window) {
  gtk_widget_destroy(GTK_WIDGET(window));
  return G_SOURCE_REMOVE;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s URL\n", argv[0]);
    return 2;
  }
  if (!gtk_init_check(NULL, NULL)) {
    fprintf(stderr, "bare-webview: cannot open display\n");
    return 1;
  }

  WebKitWebContext* context = make_web_context();
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare-webview");
  gtk_window_set_default_size(GTK_WINDOW(window), 1020, 677);
  GtkWidget* view = GTK_WIDGET(webkit_web_view_new_with_context(context));
  g_object_unref(context); /* the view holds it */
  gtk_container_add(GTK_CONTAINER(window), view);

  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  g_unix_signal_add(SIGTERM, on_sigterm, window);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
