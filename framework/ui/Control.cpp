/*
 * Implements what controls share: handlers for events and menu items, looked up by name and
 * invoked with the control as receiver, and the placement and state of a RectControl. The
 * RectControl fields are the lasting copy; setters store there first and forward to the toolkit
 * peer once Constructor has made one. The free functions at the end offer the same services on
 * plain object references.
 */
#include "framework/ui/Control.h"

#include "framework/runtime/Exceptions.h"
#include "framework/ui/Window.h"

namespace fw {

// The reference is weak, so a control does not keep its window alive.
ObjectRef Control::Window() const { return window_.lock(); }

void Control::InstallEventHandler(const std::string& eventName, TargetEntry entry) {
  // The name is checked before the entry is looked at, so even removing a handler throws for an
  // event the class lacks.
  if (!Class().FindEvent(eventName)) {
    throw UnsupportedOperationException("class " + Class().name + " has no event " + eventName);
  }
  if (entry) {
    eventHandlers_[eventName] = entry;
  } else {
    eventHandlers_.erase(eventName);
  }
}

TargetEntry Control::EventHandler(std::string_view eventName) const {
  auto it = eventHandlers_.find(eventName);
  return it == eventHandlers_.end() ? nullptr : it->second;
}

Value Control::RaiseEvent(std::string_view eventName, std::span<const Value> args) {
  TargetEntry entry = EventHandler(eventName);
  if (!entry) return {};
  // shared_from_this needs the control to be owned by a shared_ptr already, so events cannot be
  // raised from a C++ constructor.
  return entry->Invoke(shared_from_this(), args);
}

// Separate from the C++ constructor because CreatePeer is virtual. State set earlier is passed on
// here, and a repeated call keeps the existing peer.
void RectControl::Constructor() {
  if (!peer_) {
    peer_ = CreatePeer();
    peer_->SetBounds(bounds_);
    peer_->SetVisible(visible_);
    peer_->SetEnabled(enabled_);
  }
}

void RectControl::_AddMenuHandler(const String& menuItem, TargetEntry entry) {
  if (entry) {
    menuHandlers_[menuItem] = entry;
  } else {
    menuHandlers_.erase(menuItem);
  }
}

TargetEntry RectControl::MenuHandler(std::string_view menuItem) const {
  auto it = menuHandlers_.find(menuItem);
  return it == menuHandlers_.end() ? nullptr : it->second;
}

bool RectControl::HandleMenuItem(std::string_view menuItem) {
  TargetEntry entry = MenuHandler(menuItem);
  if (!entry) return false;
  // A handler without a result counts as False, and an Int32 answer of 2 does too, as its lowest
  // bit is 0.
  return AsBoolean(entry->Invoke(shared_from_this(), {}));
}

void RectControl::Refresh(bool eraseBackground) {
  if (peer_) peer_->QueueRedraw(eraseBackground);
}

void RectControl::SetBounds(const ui::Rect& bounds) {
  bounds_ = bounds;
  if (peer_) peer_->SetBounds(bounds_);
}

void RectControl::SetVisible(bool visible) {
  visible_ = visible;
  if (peer_) peer_->SetVisible(visible);
}

void RectControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (peer_) peer_->SetEnabled(enabled);
}

// With left 10, width 100 and dw 20, both side locks give width 120, the right lock alone gives
// left 30, and otherwise nothing moves horizontally. Height follows the same scheme.
void RectControl::FollowWindowResize(int32_t dw, int32_t dh) {
  ui::Rect b = bounds_;
  if (lockLeft_ && lockRight_)
    b.width += dw;
  else if (lockRight_)
    b.left += dw;
  if (lockTop_ && lockBottom_)
    b.height += dh;
  else if (lockBottom_)
    b.top += dh;
  b.width = std::max(b.width, 0);
  b.height = std::max(b.height, 0);
  SetBounds(b);
}

ObjectRef RuntimeWindowControlByName(const ObjectRef& window, const String& name) {
  auto* w = dynamic_cast<Window*>(window.get());
  // The cast yields null for Nil as well as for other objects, so both answer Nil.
  if (!w) return nullptr;
  return w->ControlByName(name);
}

TargetEntry RuntimeWindowControlByNameEntry() {
  static const TargetEntry entry = RegisterFunction(MakeFunction(
      "RuntimeWindowControlByName", "%o<Control>%s",
      +[](ObjectRef window, String name) { return RuntimeWindowControlByName(window, name); }));
  return entry;
}

void RuntimeSwapSelfAndMe(ObjectRef& self, ObjectRef& me) {
  // `me` must take the receiver before `self` is overwritten. A receiver that is not a control
  // leaves both the same; a control whose window is gone makes `self` Nil.
  me = self;
  if (auto* control = dynamic_cast<Control*>(me.get())) self = control->Window();
}

void _InstallInstanceEventHandler(const ObjectRef& object, const String& eventName, TargetEntry entry) {
  if (!object) RaiseNilObjectException();
  auto* control = dynamic_cast<Control*>(object.get());
  if (!control)
    throw UnsupportedOperationException("an object of class " + object->Class().name +
                                        " has no instance events");
  control->InstallEventHandler(eventName, entry);
}

}  // namespace fw
