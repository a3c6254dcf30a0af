/*
 * Keeps a rectangle for each child widget and hands it to the child whenever GTK allocates the
 * area. ContentAreaPut stores the first rectangle and parents the child; ContentAreaPlace replaces
 * it and queues an allocation, in which AreaSizeAllocate passes it on. The vector in the instance
 * is the state they share: fw_content_area_init makes it, AreaRemove takes children out, and
 * AreaFinalize frees it.
 */
#include "framework/ui/gtk/ContentArea.h"

#include <algorithm>
#include <vector>

namespace {

// The rectangle is relative to the area's top-left corner, not to the window.
struct Placement {
  GtkWidget* widget;
  GdkRectangle rect;
};

struct FwContentArea {
  GtkContainer parent;
  std::vector<Placement>* children;  // owned; GObject instances are C structs
};

struct FwContentAreaClass {
  GtkContainerClass parent_class;
};

GType fw_content_area_get_type();
G_DEFINE_TYPE(FwContentArea, fw_content_area, GTK_TYPE_CONTAINER)

FwContentArea* AsArea(gpointer p) {
  return G_TYPE_CHECK_INSTANCE_CAST(p, fw_content_area_get_type(), FwContentArea);
}

// The pointer leads into the vector, so it holds only until a child is added or removed.
Placement* Find(FwContentArea* area, GtkWidget* child) {
  for (auto& placement : *area->children)
    if (placement.widget == child) return &placement;
  return nullptr;
}

// GTK takes no negative sizes: a width of -5 becomes 0, while the position is kept as it is.
GdkRectangle ToGdk(const fw::ui::Rect& r) {
  return GdkRectangle{r.left, r.top, std::max(r.width, 0), std::max(r.height, 0)};
}

// A child added the generic GTK way has an empty rectangle at the corner until ContentAreaPlace
// gives it one.
void AreaAdd(GtkContainer* container, GtkWidget* child) {
  fw::ui::gtk::ContentAreaPut(GTK_WIDGET(container), child, fw::ui::Rect{});
}

void AreaRemove(GtkContainer* container, GtkWidget* child) {
  FwContentArea* area = AsArea(container);
  auto& children = *area->children;
  auto it = std::find_if(children.begin(), children.end(),
                         [child](const Placement& p) { return p.widget == child; });
  if (it == children.end()) return;
  // Read before the unparenting, which may drop the last reference to the child.
  const bool wasVisible = gtk_widget_get_visible(child);
  children.erase(it);
  gtk_widget_unparent(child);
  if (wasVisible) gtk_widget_queue_resize(GTK_WIDGET(container));
}

void AreaForall(GtkContainer* container, gboolean /*includeInternals*/, GtkCallback callback, gpointer data) {
  // The callback may remove children (destroy does), so walk a copy.
  std::vector<GtkWidget*> widgets;
  for (const auto& placement : *AsArea(container)->children) widgets.push_back(placement.widget);
  // A widget that an earlier callback removed may be gone, so its pointer is only compared, not
  // used, unless the area still holds it.
  for (GtkWidget* widget : widgets)
    if (Find(AsArea(container), widget)) callback(widget, data);
}

GType AreaChildType(GtkContainer*) { return GTK_TYPE_WIDGET; }

void AreaSizeAllocate(GtkWidget* widget, GtkAllocation* allocation) {
  gtk_widget_set_allocation(widget, allocation);
  for (const auto& placement : *AsArea(widget)->children) {
    // A hidden child keeps its stored rectangle and gets it in the next allocation after it is
    // shown.
    if (!gtk_widget_get_visible(placement.widget)) continue;
    // GTK wants every allocated widget measured first; the measure does not
    // change where the child goes.
    GtkRequisition unused;
    gtk_widget_get_preferred_size(placement.widget, &unused, nullptr);
    // Works on a copy, so that the offset is not added again at each pass: with the area at x 20,
    // a child stored at 30 goes to 50 every time.
    GtkAllocation child = placement.rect;
    child.x += allocation->x;  // the area has no window of its own
    child.y += allocation->y;
    gtk_widget_size_allocate(placement.widget, &child);
  }
}

void AreaNoPreferredSize(GtkWidget*, gint* minimum, gint* natural) {
  *minimum = 0;
  *natural = 0;
}

// A closing window destroys what it contains; the controls belong to their own
// peers, so the area only lets go of them and they live on until those go.
void AreaDestroy(GtkWidget* widget) {
  FwContentArea* area = AsArea(widget);
  while (!area->children->empty()) gtk_container_remove(GTK_CONTAINER(widget), area->children->back().widget);
  // Must come after the loop, since GtkContainer's own destroy destroys every child it still
  // finds.
  GTK_WIDGET_CLASS(fw_content_area_parent_class)->destroy(widget);
}

// The vector goes here and not in AreaDestroy, because destroy can run more than once and finalize
// runs once.
void AreaFinalize(GObject* object) {
  delete AsArea(object)->children;
  G_OBJECT_CLASS(fw_content_area_parent_class)->finalize(object);
}

void fw_content_area_class_init(FwContentAreaClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = AreaFinalize;
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(klass);
  widgetClass->destroy = AreaDestroy;
  widgetClass->size_allocate = AreaSizeAllocate;
  widgetClass->get_preferred_width = AreaNoPreferredSize;
  widgetClass->get_preferred_height = AreaNoPreferredSize;
  GtkContainerClass* containerClass = GTK_CONTAINER_CLASS(klass);
  containerClass->add = AreaAdd;
  containerClass->remove = AreaRemove;
  containerClass->forall = AreaForall;
  containerClass->child_type = AreaChildType;
}

void fw_content_area_init(FwContentArea* area) {
  area->children = new std::vector<Placement>();
  gtk_widget_set_has_window(GTK_WIDGET(area), FALSE);
}

}  // namespace

namespace fw::ui::gtk {

GtkWidget* NewContentArea() { return GTK_WIDGET(g_object_new(fw_content_area_get_type(), nullptr)); }

bool IsContentArea(GtkWidget* widget) {
  return widget && G_TYPE_CHECK_INSTANCE_TYPE(widget, fw_content_area_get_type());
}

// A child that already has a parent is turned away with a GTK warning, so no widget is listed
// twice.
void ContentAreaPut(GtkWidget* areaWidget, GtkWidget* child, const Rect& bounds) {
  g_return_if_fail(IsContentArea(areaWidget));
  g_return_if_fail(gtk_widget_get_parent(child) == nullptr);
  // Listed before it is parented, so the area already knows the child when GTK reacts to the new
  // parent.
  AsArea(areaWidget)->children->push_back(Placement{child, ToGdk(bounds)});
  gtk_widget_set_parent(child, areaWidget);
}

// A child that is not in the area is ignored.
void ContentAreaPlace(GtkWidget* areaWidget, GtkWidget* child, const Rect& bounds) {
  g_return_if_fail(IsContentArea(areaWidget));
  Placement* placement = Find(AsArea(areaWidget), child);
  if (!placement) return;
  placement->rect = ToGdk(bounds);
  // An allocation is enough, without a new measure, because the area's preferred size is zero
  // wherever its children are.
  gtk_widget_queue_allocate(areaWidget);
}

}  // namespace fw::ui::gtk
