// The viewers' handlers: every new-window request of a page is answered with the
// hidden viewer, whose first load is handed to the default browser and cancelled.
#include "window/Window1.h"

bool Window1::HTMLViewer2_CancelLoad(fw::ObjectRef self, fw::String url) {
  fw::ObjectRef me;
  fw::RuntimeSwapSelfAndMe(self, me);
  fw::ShowURL(url);
  return true;
}

fw::ObjectRef Window1::HTMLViewer1_NewWindow(fw::ObjectRef self) {
  fw::ObjectRef me;
  fw::RuntimeSwapSelfAndMe(self, me);
  return fw::RuntimeWindowControlByName(self, "HTMLViewer2");
}

void Window1::HTMLViewer1_DocumentComplete(fw::ObjectRef self, fw::String) {
  fw::ObjectRef me;
  fw::RuntimeSwapSelfAndMe(self, me);
  fw::ObjectRef viewer = fw::RuntimeWindowControlByName(self, "HTMLViewer1");
  if (!viewer) fw::RaiseNilObjectException();
  fw::SelfAs<fw::RectControl>(viewer).Refresh(true);
}
