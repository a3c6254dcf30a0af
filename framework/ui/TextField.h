#pragma once
// A one-line text field.
#include <cstdint>

#include "framework/ui/Control.h"

namespace fw {

class TextField : public RectControl {
 public:
  static const ClassRecord& __Lookup();
  static void __ctblinit();

  explicit TextField(const ClassRecord& cls) : RectControl(cls) {}

  String Text() const { return text_; }
  void SetText(String text);
  // The font-unit code of the field's text size.
  uint8_t TextUnit() const { return textUnit_; }
  void SetTextUnit(uint8_t unit) { textUnit_ = unit; }

 protected:
  std::unique_ptr<ui::ControlPeer> CreatePeer() override;

 private:
  String text_;
  uint8_t textUnit_ = 0;
};

}  // namespace fw
