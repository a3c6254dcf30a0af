/*
 * Keeps the text itself, so text set before a peer exists is applied when CreatePeer makes one.
 */
#include "framework/ui/TextField.h"

namespace fw {

void TextField::SetText(String text) {
  text_ = std::move(text);
  if (auto* peer = dynamic_cast<ui::TextFieldPeer*>(Peer())) peer->SetText(text_);
}

std::unique_ptr<ui::ControlPeer> TextField::CreatePeer() {
  auto peer = ui::CurrentPlatform().CreateTextField();
  peer->SetText(text_);
  return peer;
}

}  // namespace fw
