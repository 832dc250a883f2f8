#pragma once
// Window descriptions as data: a window and its panes, each pane made by the
// class registered for its class identifier. Frames are in the coordinates
// of the enclosing pane.
#include "platform/core/FourCharCode.h"
#include "platform/core/GraphicsTypes.h"
#include "platform/ui/UiTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorne::ui {

// Class identifiers of the controls every back end realises.
inline constexpr ClassIDT kClassView = FourCharCodeFromText("view");
inline constexpr ClassIDT kClassWindow = FourCharCodeFromText("wind");
inline constexpr ClassIDT kClassDialog = FourCharCodeFromText("dlog");
inline constexpr ClassIDT kClassPane = FourCharCodeFromText("pane");
inline constexpr ClassIDT kClassPushButton = FourCharCodeFromText("pbut");
inline constexpr ClassIDT kClassCheckBox = FourCharCodeFromText("cbox");
inline constexpr ClassIDT kClassRadioButton = FourCharCodeFromText("rbut");
inline constexpr ClassIDT kClassPopupButton = FourCharCodeFromText("popb");
inline constexpr ClassIDT kClassPopupMenu = FourCharCodeFromText("popm");
inline constexpr ClassIDT kClassEditText = FourCharCodeFromText("etxt");
inline constexpr ClassIDT kClassCaption = FourCharCodeFromText("capt");
inline constexpr ClassIDT kClassTabs = FourCharCodeFromText("tabs");
inline constexpr ClassIDT kClassScrollBar = FourCharCodeFromText("sbar");
inline constexpr ClassIDT kClassLittleArrows = FourCharCodeFromText("larr");
inline constexpr ClassIDT kClassGroupBox = FourCharCodeFromText("gbox");
inline constexpr ClassIDT kClassRadioGroup = FourCharCodeFromText("radg");
inline constexpr ClassIDT kClassListBox = FourCharCodeFromText("lbox");

// What a list box broadcasts when a row is double-clicked; its value is then that row.
inline constexpr MessageT kMessageListDoubleClick = static_cast<MessageT>(FourCharCodeFromText("ldbl"));

struct PaneDescription {
  ClassIDT classId = kClassPane;
  PaneIDT id = kPaneIDNone;
  Rect frame;
  std::string text;  // title, caption or field text (UTF-8)
  std::int32_t value = 0;
  std::int32_t minValue = 0;
  std::int32_t maxValue = 0;
  MessageT valueMessage = kMessageNothing;  // broadcast when the value changes
  std::vector<std::string> items;           // a pop-up's menu items, a tab control's tabs
  bool enabled = true;
  bool visible = true;
  std::vector<PaneDescription> children;
  // Numbers a pane class reads after the pane's own (a picture view's base
  // picture number, a text button's styles); each class documents its own.
  std::vector<std::int32_t> classData;
};

enum class WindowKind : std::uint8_t { Regular, Floating, Modal };

struct WindowDescription {
  ResIDT id = 0;
  WindowKind kind = WindowKind::Regular;
  PaneDescription root;  // root.classId is the window's class, root.text its title, root.frame its bounds
};

}  // namespace vorne::ui
