#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "framework/ui/UserActions.h"

namespace fw::ui::gtk {

// Answers a view's print requests (window.print()) in place of the engine, whose
// own dialog is modal and runs a nested main loop: while that loop ran, neither the
// window's close nor a termination signal could end the program. Here a request
// that a recent user action asked for gets a print dialog that is not modal, is
// destroyed with the window, and is only ever one at a time; other requests are
// refused.
class PrintRequests {
 public:
  // `actions` is the viewer's record of the user's actions; it outlives this.
  PrintRequests(WebKitWebView* view, UserActions& actions);
  ~PrintRequests();
  PrintRequests(const PrintRequests&) = delete;
  PrintRequests& operator=(const PrintRequests&) = delete;

 private:
  static gboolean OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self);
  static void OnResponse(GtkDialog* dialog, gint response, gpointer self);
  static void OnDialogDestroyed(GtkWidget*, gpointer self);

  void OpenDialog();
  void Print(GtkDialog* dialog);

  WebKitWebView* view_;
  UserActions& actions_;
  GtkWidget* dialog_ = nullptr;  // owned by GTK as a top-level; cleared when destroyed
};

}  // namespace fw::ui::gtk
