#pragma once
// Controls: `Control` (name, index, its window and per-instance event handlers)
// and `RectControl` (a placed, lockable control with a toolkit peer).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/runtime/ClassRecord.h"
#include "framework/runtime/Object.h"
#include "framework/runtime/Properties.h"
#include "framework/ui/Peers.h"

namespace fw {

class Window;

class Control : public Object, public KeptProperties {
 public:
  static const ClassRecord& __Lookup();
  static void __ctblinit();

  explicit Control(const ClassRecord& cls) : Object(cls) {}

  ObjectRef Window() const;  // Nil once the window is gone
  void SetWindow(const std::shared_ptr<fw::Window>& window) { window_ = window; }

  String Name() const { return name_; }
  void SetName(String name) { name_ = std::move(name); }
  int32_t Index() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }

  void InstallEventHandler(const std::string& eventName, TargetEntry entry);
  TargetEntry EventHandler(std::string_view eventName) const;
  // Calls the handler installed for the event, the control first; nothing when none.
  Value RaiseEvent(std::string_view eventName, std::span<const Value> args = {});

 private:
  std::weak_ptr<fw::Window> window_;
  String name_;
  int32_t index_ = 0;
  std::map<std::string, TargetEntry, std::less<>> eventHandlers_;
};

class RectControl : public Control {
 public:
  static const ClassRecord& __Lookup();
  static void __ctblinit();

  explicit RectControl(const ClassRecord& cls) : Control(cls) {}

  // Makes the control's toolkit peer.
  virtual void Constructor();
  virtual void _AddMenuHandler(const String& menuItem, TargetEntry entry);
  // Queues a repaint of the whole control.
  virtual void Refresh(bool eraseBackground);

  TargetEntry MenuHandler(std::string_view menuItem) const;
  // Runs the menu handler of the item; false when none, or it answers False.
  bool HandleMenuItem(std::string_view menuItem);

  ui::Rect Bounds() const { return bounds_; }
  void SetBounds(const ui::Rect& bounds);
  int32_t Left() const { return bounds_.left; }
  int32_t Top() const { return bounds_.top; }
  int32_t Width() const { return bounds_.width; }
  int32_t Height() const { return bounds_.height; }
  void SetLeft(int32_t v) { SetBounds({v, bounds_.top, bounds_.width, bounds_.height}); }
  void SetTop(int32_t v) { SetBounds({bounds_.left, v, bounds_.width, bounds_.height}); }
  void SetWidth(int32_t v) { SetBounds({bounds_.left, bounds_.top, v, bounds_.height}); }
  void SetHeight(int32_t v) { SetBounds({bounds_.left, bounds_.top, bounds_.width, v}); }

  bool LockLeft() const { return lockLeft_; }
  bool LockTop() const { return lockTop_; }
  bool LockRight() const { return lockRight_; }
  bool LockBottom() const { return lockBottom_; }
  void SetLockLeft(bool v) { lockLeft_ = v; }
  void SetLockTop(bool v) { lockTop_ = v; }
  void SetLockRight(bool v) { lockRight_ = v; }
  void SetLockBottom(bool v) { lockBottom_ = v; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Follows a change of the window's content size by (dw, dh), as the locks say.
  void FollowWindowResize(int32_t dw, int32_t dh);

  ui::ControlPeer* Peer() const { return peer_.get(); }

 protected:
  virtual std::unique_ptr<ui::ControlPeer> CreatePeer() = 0;

 private:
  std::unique_ptr<ui::ControlPeer> peer_;
  ui::Rect bounds_{};
  bool lockLeft_ = true, lockTop_ = true, lockRight_ = false, lockBottom_ = false;
  bool visible_ = true, enabled_ = true;
  std::map<std::string, TargetEntry, std::less<>> menuHandlers_;
};

// The window's control of that name, or Nil.
ObjectRef RuntimeWindowControlByName(const ObjectRef& window, const String& name);
// The same lookup as an entry point (window as self, the name as argument), for
// class members that stand for a window's controls.
TargetEntry RuntimeWindowControlByNameEntry();
// Makes `me` the event's receiver and `self` the window that holds it.
void RuntimeSwapSelfAndMe(ObjectRef& self, ObjectRef& me);
// Installs `entry` as the object's handler of the named event.
void _InstallInstanceEventHandler(const ObjectRef& object, const String& eventName, TargetEntry entry);

}  // namespace fw
