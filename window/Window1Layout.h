/*
 * Holds the starting values for the window and its controls and turns each table into a list the
 * framework can apply. Window1::Layout applies the window's list; _CreateControls0 applies each
 * control's, after that control has been created and registered. A control's Name entry is the
 * same text it is registered and looked up under, so the two must change together. The tables are
 * constants: values that differ later, such as the prefix field's text, are set on the objects
 * themselves.
 */
#pragma once
// The design-time properties of the main window and its three controls, as typed
// tables encoded to layout property lists at compile time.
#include "framework/runtime/LayoutList.h"

namespace window1_layout {

using fw::BooleanEntry;
using fw::Colour;
using fw::ColourEntry;
using fw::Int32Entry;
using fw::LayoutEntry;
using fw::StringEntry;

// Written as a subtraction because 2147483648 does not fit a 32-bit int, so the plain negated
// literal would have a wider type.
inline constexpr int32_t kNoIndex = -2147483647 - 1;  // controls are found by name alone

// The control positions below are laid out against this 1020 by 700 size; when no saved geometry
// exists, the opening code then asks for 1020 by 677.
inline constexpr LayoutEntry kWindowTable[] = {
    Int32Entry("Placement", 0),
    Int32Entry("Width", 1020),
    Int32Entry("Height", 700),
    Int32Entry("MinWidth", 600),
    Int32Entry("MinHeight", 300),
    Int32Entry("MaxWidth", 32000),
    Int32Entry("MaxHeight", 32000),
    Int32Entry("Frame", 0),
    BooleanEntry("Composite", true),
    BooleanEntry("HasBackColor", false),
    ColourEntry("BackColor", Colour{0xBF, 0xBF, 0xBF}),
    StringEntry("Title", "Pellorin"),
    BooleanEntry("Visible", true),
    BooleanEntry("FullScreen", false),
    BooleanEntry("MenuBarVisible", true),
    BooleanEntry("CloseButton", true),
    BooleanEntry("Resizeable", true),
    BooleanEntry("LiveResize", true),
    BooleanEntry("MaximizeButton", true),
    BooleanEntry("MinimizeButton", true),
    Int32Entry("MacProcID", 0),
};

// Starts empty and invisible; Event_Open fills Text with the prefix that the geometry file names
// are built from.
inline constexpr LayoutEntry kTextField1Table[] = {
    StringEntry("Name", "TextField1"),
    Int32Entry("Index", kNoIndex),
    Int32Entry("Left", 638),
    Int32Entry("Top", 0),
    Int32Entry("Width", 334),
    Int32Entry("Height", 28),
    BooleanEntry("LockLeft", true),
    BooleanEntry("LockTop", true),
    BooleanEntry("LockRight", false),
    BooleanEntry("LockBottom", false),
    Int32Entry("TabPanelIndex", 0),
    Int32Entry("TabIndex", 3),
    BooleanEntry("TabStop", true),
    BooleanEntry("Border", true),
    BooleanEntry("Password", false),
    BooleanEntry("UseFocusRing", true),
    ColourEntry("TextColor", Colour{0x00, 0x00, 0x00}),
    ColourEntry("BackColor", Colour{0xFF, 0xFF, 0xFF}),
    BooleanEntry("Enabled", true),
    StringEntry("Format", ""),
    BooleanEntry("Visible", false),
    StringEntry("HelpTag", ""),
    BooleanEntry("AutoDeactivate", true),
    StringEntry("TextFont", "System"),
    BooleanEntry("Bold", false),
    BooleanEntry("Italic", false),
    BooleanEntry("Underline", false),
    StringEntry("CueText", ""),
    StringEntry("Text", ""),
    StringEntry("Mask", ""),
    BooleanEntry("ReadOnly", false),
    Int32Entry("LimitText", 0),
    BooleanEntry("AcceptTabs", false),
    Int32Entry("Alignment", 0),
    StringEntry("DataSource", ""),
    StringEntry("DataField", ""),
    StringEntry("InitialParent", ""),
};

// Invisible, and locked only left and top, so it keeps its small size when the window is resized.
inline constexpr LayoutEntry kHTMLViewer2Table[] = {
    StringEntry("Name", "HTMLViewer2"),
    Int32Entry("Index", kNoIndex),
    Int32Entry("Left", 974),
    Int32Entry("Top", 35),
    Int32Entry("Width", 36),
    Int32Entry("Height", 19),
    BooleanEntry("LockLeft", true),
    BooleanEntry("LockTop", true),
    BooleanEntry("LockRight", false),
    BooleanEntry("LockBottom", false),
    Int32Entry("TabPanelIndex", 0),
    StringEntry("InitialParent", ""),
    Int32Entry("TabIndex", 0),
    BooleanEntry("Visible", false),
    StringEntry("HelpTag", ""),
    BooleanEntry("AutoDeactivate", true),
    BooleanEntry("Enabled", true),
};

// Starts at 0, 0 with the window's own 1020 by 700 and is locked on all four sides, so its margins
// stay zero: a window 677 high gives a viewer 677 high. A size differing from the window's would
// leave a lasting gap or overhang.
inline constexpr LayoutEntry kHTMLViewer1Table[] = {
    StringEntry("Name", "HTMLViewer1"),
    Int32Entry("Index", kNoIndex),
    Int32Entry("Left", 0),
    Int32Entry("Top", 0),
    Int32Entry("Width", 1020),
    Int32Entry("Height", 700),
    BooleanEntry("LockLeft", true),
    BooleanEntry("LockTop", true),
    BooleanEntry("LockRight", true),
    BooleanEntry("LockBottom", true),
    Int32Entry("TabPanelIndex", 0),
    StringEntry("InitialParent", ""),
    Int32Entry("TabIndex", 0),
    BooleanEntry("Visible", true),
    StringEntry("HelpTag", ""),
    BooleanEntry("AutoDeactivate", true),
    BooleanEntry("Enabled", true),
};

// The tables are template arguments here, so each must be a constexpr object with static storage.
inline constexpr auto kWindow = fw::EncodeLayoutList<kWindowTable>();
inline constexpr auto kTextField1 = fw::EncodeLayoutList<kTextField1Table>();
inline constexpr auto kHTMLViewer2 = fw::EncodeLayoutList<kHTMLViewer2Table>();
inline constexpr auto kHTMLViewer1 = fw::EncodeLayoutList<kHTMLViewer1Table>();

}  // namespace window1_layout
