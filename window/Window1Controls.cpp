// The main window's controls: the hidden prefix field, the hidden hand-off viewer
// and the main viewer, each created completely before the next, with the
// viewers' Edit-menu handlers and event bindings.
#include "window/Window1.h"
#include "window/Window1Layout.h"

namespace {

using fw::ObjectRef;

// Creation steps 1 to 4: allocate for the window, construct, register by name.
template <class K>
void CreateAndRegister(const ObjectRef& window, const char* name) {
  const fw::ClassRecord& cls = K::__Lookup();
  auto& w = fw::SelfAs<fw::Window>(window);
  ObjectRef control = w.__New(cls);
  fw::SelfAs<fw::RectControl>(control).Constructor();
  w._AddControl(name, control);
}

// A fresh lookup of the control by name, cast to its class.
template <class K>
std::shared_ptr<K> Fetch(const ObjectRef& window, const char* name) {
  return fw::RuntimeCheckCast<K>(fw::RuntimeWindowControlByName(window, name), K::__Lookup());
}

template <class K>
void ApplyLayout(const ObjectRef& window, const char* name, fw::LayoutPropertyList list) {
  fw::_SetProperties(Fetch<K>(window, name), list);
}

void InstallEditMenuHandlers(const ObjectRef& window, const char* name) {
  static constexpr std::pair<const char*, const char*> kItems[] = {
      {"EditClear", "_EditClear_Action"},
      {"EditCopy", "_EditCopy_Action"},
      {"EditCut", "_EditCut_Action"},
      {"EditPaste", "_EditPaste_Action"},
      {"EditSelectAll", "_EditSelectAll_Action"},
  };
  for (const auto& [item, operationName] : kItems) {
    auto receiver = Fetch<fw::HTMLViewer>(window, name);
    auto bound = Fetch<fw::HTMLViewer>(window, name);
    fw::TargetEntry operation = bound->Class().VirtualOperation(operationName);
    auto delegate =
        fw::RuntimeCreateDelegate(&fw::DelegateInvokers::InvokeBoolean, operation, bound, "(  ) as Boolean");
    receiver->_AddMenuHandler(item, fw::DelegateTarget(delegate));
  }
}

void BindEvent(const ObjectRef& window, const char* viewerName, const char* eventName,
               const char* handlerName, fw::DelegateInvoker invoker, const char* signatureText) {
  auto viewer = Fetch<fw::HTMLViewer>(window, viewerName);
  fw::TargetEntry handler = window->Class().VirtualOperation(handlerName);
  auto delegate = fw::RuntimeCreateDelegate(invoker, handler, window, signatureText);
  fw::_InstallInstanceEventHandler(viewer, eventName, fw::DelegateTarget(delegate));
}

}  // namespace

void Window1::_CreateControls0(fw::ObjectRef self) {
  // The prefix field: its text unit is set before any entry of its list.
  CreateAndRegister<fw::TextField>(self, "TextField1");
  Fetch<fw::TextField>(self, "TextField1")->SetTextUnit(0);
  ApplyLayout<fw::TextField>(self, "TextField1", window1_layout::kTextField1);

  // The hand-off viewer, bound before the main viewer exists, so no page can ask
  // for a new window before it is ready.
  CreateAndRegister<fw::HTMLViewer>(self, "HTMLViewer2");
  ApplyLayout<fw::HTMLViewer>(self, "HTMLViewer2", window1_layout::kHTMLViewer2);
  InstallEditMenuHandlers(self, "HTMLViewer2");
  BindEvent(self, "HTMLViewer2", "CancelLoad", "HTMLViewer2_CancelLoad", &fw::DelegateInvokers::InvokeBoolean,
            "( String ) as Boolean");

  // The main viewer.
  CreateAndRegister<fw::HTMLViewer>(self, "HTMLViewer1");
  ApplyLayout<fw::HTMLViewer>(self, "HTMLViewer1", window1_layout::kHTMLViewer1);
  InstallEditMenuHandlers(self, "HTMLViewer1");
  BindEvent(self, "HTMLViewer1", "NewWindow", "HTMLViewer1_NewWindow", &fw::DelegateInvokers::Invoke,
            "(  ) as HTMLViewer");
  BindEvent(self, "HTMLViewer1", "DocumentComplete", "HTMLViewer1_DocumentComplete",
            &fw::DelegateInvokers::Invoke, "( String )");
}
