// Opening and closing the main window: the geometry files, the default geometry
// centred on screen 0, the home page, and quitting.
#include "window/Settings.h"
#include "window/Window1.h"

namespace {

using fw::ObjectRef;
using fw::String;

// The first window is the layout's width but not quite its height (700): the
// first-run size is a product decision of its own, and the viewer's locks make
// the page fill whatever height the window has.
constexpr int32_t kDefaultWidth = 1020;
constexpr int32_t kDefaultHeight = 677;

std::shared_ptr<fw::Window> MainWindow() {
  auto window = Window1();
  if (!window) fw::RaiseNilObjectException();
  return window;
}

std::shared_ptr<fw::TextField> PrefixField(const ObjectRef& self) {
  ObjectRef field = fw::RuntimeWindowControlByName(self, "TextField1");
  if (!field) fw::RaiseNilObjectException();
  return fw::RuntimeCheckCast<fw::TextField>(field, fw::TextField::__Lookup());
}

// The geometry file for `suffix`, built afresh from the preferences folder and
// the prefix field; Nil when the folder or the item cannot be had.
fw::FolderItemRef GeometryFile(const ObjectRef& self, const char* suffix) {
  fw::FolderItemRef folder = fw::SpecialFolder::Preferences();
  if (!folder) return nullptr;
  return folder->Child(fw::RuntimeAddString(PrefixField(self)->Text(), suffix));
}

struct GeometryValue {
  const char* suffix;
  void (fw::Window::*set)(int32_t);
  int32_t (fw::Window::*get)() const;
};

// Always in the order Top, Left, Height, Width.
constexpr GeometryValue kGeometry[] = {
    {"-top.txt", &fw::Window::SetTop, &fw::Window::Top},
    {"-left.txt", &fw::Window::SetLeft, &fw::Window::Left},
    {"-height.txt", &fw::Window::SetHeight, &fw::Window::Height},
    {"-width.txt", &fw::Window::SetWidth, &fw::Window::Width},
};

int32_t ReadValue(fw::TextInputStream& stream) {
  return fw::RuntimeCvtReal64ToSInt32(fw::CDbl(stream.ReadAll()));
}

// Restores the four values. A value whose file cannot be opened is skipped, so it
// keeps what the window has.
void RestoreGeometry(const ObjectRef& self, std::shared_ptr<fw::TextInputStream> topStream) {
  for (const auto& value : kGeometry) {
    std::shared_ptr<fw::TextInputStream> stream = std::move(topStream);
    if (&value != &kGeometry[0]) {
      fw::FolderItemRef file = GeometryFile(self, value.suffix);
      stream = file ? file->OpenAsTextFile() : nullptr;
    }
    if (!stream) continue;
    const int32_t v = ReadValue(*stream);
    (*MainWindow().*value.set)(v);
    stream->Close();
  }
}

void DefaultGeometry(const ObjectRef& self) {
  // The size goes to the registered main window, the centring to the window being
  // opened: the same window, but the centring reads back the size the window
  // really took (held to the desktop on a small screen), not the one asked for.
  MainWindow()->SetWidth(kDefaultWidth);
  MainWindow()->SetHeight(kDefaultHeight);
  auto& window = fw::SelfAs<fw::Window>(self);
  // Without a screen to centre on, the window manager places the window.
  if (auto screen = fw::Screen(0)) {
    const double a = fw::RuntimeCvtSInt32ToReal64(screen->Width()) / 2.0;
    const double b = fw::RuntimeCvtSInt32ToReal64(window.Width()) / 2.0;
    window.SetLeft(fw::RuntimeCvtReal64ToSInt32(a - b));
  }
  if (auto screen = fw::Screen(0)) {
    const double c = fw::RuntimeCvtSInt32ToReal64(screen->Height()) / 2.0;
    const double d = fw::RuntimeCvtSInt32ToReal64(window.Height()) / 2.0;
    window.SetTop(fw::RuntimeCvtReal64ToSInt32(c - d));
  }
}

void LoadHomePage(const ObjectRef& self) {
  ObjectRef viewer = fw::RuntimeWindowControlByName(self, "HTMLViewer1");
  if (!viewer) fw::RaiseNilObjectException();
  fw::RuntimeCheckCast<fw::HTMLViewer>(viewer, fw::HTMLViewer::__Lookup())
      ->LoadURL(String(settings::HomePageURL()));
}

}  // namespace

void Window1::Event_Open(fw::ObjectRef self) {
  PrefixField(self)->SetText(String(settings::FileNamePrefix()));

  // The top file stands for all four. It is opened once, before its existence is
  // tested, and that stream is the one read when restoring. A top file that exists
  // but cannot be read still means "restore": its value is skipped (the window
  // keeps the layout's) while the other three files are still read.
  fw::FolderItemRef topFile = GeometryFile(self, "-top.txt");
  std::shared_ptr<fw::TextInputStream> topStream = topFile ? topFile->OpenAsTextFile() : nullptr;
  if (topFile && topFile->Exists()) {
    RestoreGeometry(self, std::move(topStream));
  } else {
    DefaultGeometry(self);
  }

  LoadHomePage(self);
}

void Window1::Event_Close(fw::ObjectRef self) {
  int32_t values[std::size(kGeometry)];
  for (std::size_t i = 0; i < std::size(kGeometry); ++i) values[i] = (*MainWindow().*kGeometry[i].get)();

  for (std::size_t i = 0; i < std::size(kGeometry); ++i) {
    const char* suffix = kGeometry[i].suffix;
    // A file that cannot be made is skipped; the others are still written and
    // closing always ends the application.
    fw::FolderItemRef file = GeometryFile(self, suffix);
    if (!file) {
      fw::ReportProblem("cannot save the window's geometry file \"%s\": no preferences folder",
                        (PrefixField(self)->Text() + suffix).c_str());
      continue;
    }
    // CreateTextFile reports its own failure, with the reason.
    std::shared_ptr<fw::TextOutputStream> stream = file->CreateTextFile();
    if (!stream) continue;
    stream->Write(fw::Str(values[i]));
    stream->Close();
  }

  fw::Quit(0);
}
