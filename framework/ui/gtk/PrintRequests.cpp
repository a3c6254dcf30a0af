/*
 * Carries a page's print request through a chain of callbacks: the view's signal asks UserActions
 * for permission, a granted request opens a dialog, and an OK response starts a print operation.
 * dialog_ ties these steps together, being non-null exactly while a dialog is open, which is how a
 * second request is recognised. A started operation no longer needs this object, since its
 * handlers receive no pointer to it.
 */
#include "framework/ui/gtk/PrintRequests.h"

#include <gtk/gtkunixprint.h>

#include "framework/runtime/Diagnostic.h"
#include "framework/ui/gtk/SignalGuard.h"

namespace fw::ui::gtk {

namespace {

// What a web page can be printed with; as the engine's own dialog offers.
constexpr auto kCapabilities = static_cast<GtkPrintCapabilities>(
    GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
    GTK_PRINT_CAPABILITY_REVERSE | GTK_PRINT_CAPABILITY_SCALE | GTK_PRINT_CAPABILITY_NUMBER_UP |
    GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT);

// Releases nothing, because the engine emits "finished" after "failed" as well, and that handler
// drops the reference.
void OnPrintFailed(WebKitPrintOperation*, GError* error, gpointer) {
  ReportProblem("printing failed: %s", error && error->message ? error->message : "unknown error");
}

void OnPrintFinished(WebKitPrintOperation* operation, gpointer) {
  g_object_unref(operation);  // the reference taken when printing started
}

}  // namespace

PrintRequests::PrintRequests(WebKitWebView* view, UserActions& actions) : view_(view), actions_(actions) {
  g_signal_connect(view_, "print", G_CALLBACK(OnPrint), this);
}

PrintRequests::~PrintRequests() {
  // The view must still exist here, as this class holds no reference to it.
  g_signal_handlers_disconnect_by_data(view_, this);
  if (dialog_) {
    // Disconnected before the destroy, so that OnDialogDestroyed is not called on an object that
    // is going away.
    g_signal_handlers_disconnect_by_data(dialog_, this);
    gtk_widget_destroy(dialog_);
  }
}

gboolean PrintRequests::OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self) {
  Guarded("print request", [&] {
    auto* requests = static_cast<PrintRequests*>(self);
    // The second argument says whether a dialog is already open. A quiet refusal matches neither
    // branch below and leaves no line on stderr.
    const auto answer = requests->actions_.Print(UserActions::Clock::now(), requests->dialog_ != nullptr);
    if (answer == UserActions::Answer::kGranted)
      requests->OpenDialog();
    else if (answer == UserActions::Answer::kRefused)
      ReportProblem(
          "a page's print request was refused: only a click or key press on the page opens the print dialog, "
          "one at a time");
  });
  return TRUE;  // never the engine's own, modal dialog
}

void PrintRequests::OpenDialog() {
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view_));
  // For a view that is not in a window, GTK returns the topmost widget it finds, so the result is
  // checked before the cast; the dialog then simply has no parent.
  GtkWindow* parent = gtk_widget_is_toplevel(top) && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
  dialog_ = gtk_print_unix_dialog_new("Print", parent);
  auto* dialog = GTK_PRINT_UNIX_DIALOG(dialog_);
  gtk_print_unix_dialog_set_manual_capabilities(dialog, kCapabilities);
  gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
  gtk_window_set_modal(GTK_WINDOW(dialog_), FALSE);
  // Closing the window takes the dialog with it.
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog_), TRUE);
  g_signal_connect(dialog_, "response", G_CALLBACK(OnResponse), this);
  // Clears dialog_ however the dialog ends, whether by a response or along with its parent window.
  g_signal_connect(dialog_, "destroy", G_CALLBACK(OnDialogDestroyed), this);
  gtk_window_present(GTK_WINDOW(dialog_));
}

void PrintRequests::Print(GtkDialog* answered) {
  auto* dialog = GTK_PRINT_UNIX_DIALOG(answered);
  // The settings are a new object to release here, while the page setup fetched below still
  // belongs to the dialog.
  g_autoptr(GtkPrintSettings) settings = gtk_print_unix_dialog_get_settings(dialog);
  if (GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog))
    gtk_print_settings_set_printer(settings, gtk_printer_get_name(printer));
  // A fresh operation prints the page as it is now, asynchronously.
  WebKitPrintOperation* operation = webkit_print_operation_new(view_);
  webkit_print_operation_set_print_settings(operation, settings);
  webkit_print_operation_set_page_setup(operation, gtk_print_unix_dialog_get_page_setup(dialog));
  // Both handlers are connected before printing starts, because "finished" is what releases the
  // operation.
  g_signal_connect(operation, "failed", G_CALLBACK(OnPrintFailed), nullptr);
  g_signal_connect(operation, "finished", G_CALLBACK(OnPrintFinished), nullptr);
  webkit_print_operation_print(operation);
}

void PrintRequests::OnResponse(GtkDialog* dialog, gint response, gpointer self) {
  Guarded("print dialog", [&] {
    if (response == GTK_RESPONSE_OK) static_cast<PrintRequests*>(self)->Print(dialog);
  });
  // Outside the guarded body, so the dialog closes on every response and even when Print throws.
  // It comes after Print, which still reads the dialog's choices.
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

void PrintRequests::OnDialogDestroyed(GtkWidget*, gpointer self) {
  static_cast<PrintRequests*>(self)->dialog_ = nullptr;
}

}  // namespace fw::ui::gtk
