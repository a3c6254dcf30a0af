#pragma once
#include "framework/ui/Peers.h"
#include "framework/ui/gtk/PlacedWidget.h"

namespace fw::ui::gtk {

// A text field: a GtkEntry.
class GtkTextFieldPeer final : public GtkControlPeer<TextFieldPeer> {
 public:
  GtkTextFieldPeer();
  void SetText(const std::string& text) override;
};

}  // namespace fw::ui::gtk
