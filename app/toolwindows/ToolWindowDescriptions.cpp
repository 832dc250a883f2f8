/*
 * Builds the main toolbar, the size window and the nudge window as plain data: a root that names
 * the window's class, with a list of child panes. Small helpers fill in one pane each, and the
 * three builders place those panes by a running coordinate or a grid and give controls the message
 * they send. RegisterToolWindows then hands the window classes, the picture button class and the
 * finished descriptions to the UI library. Class identifiers join the two halves, so an identifier
 * in a root must also be registered there. Rectangles are written top, left, bottom, right.
 */
#include "app/toolwindows/ToolWindowDescriptions.h"

#include "app/application/MenuBarResource.h"
#include "app/toolwindows/CNudgeWindow.h"
#include "app/toolwindows/CSizeWindow.h"
#include "app/toolwindows/LTopFloatToolbar.h"
#include "app/toolwindows/ToolIconButton.h"
#include "app/toolwindows/ToolWindowIds.h"
#include "app/widgets/WidgetMessages.h"
#include "platform/ui/Registrar.h"

#include <string>
#include <vector>

namespace vorne::toolwindows {

namespace {

using ui::PaneDescription;

// Fields not passed here keep their defaults, so callers add messages, ranges and items
// afterwards. The fixed labels below share pane number 0 and cannot be told apart by it.
PaneDescription ToolPane(ui::ClassIDT kind, ui::PaneIDT id, Rect frame, std::string text = {}) {
  PaneDescription p;
  p.classId = kind;
  p.id = id;
  p.frame = frame;
  p.text = std::move(text);
  return p;
}

// A picture button sending `message`, with its tooltip and theme icon.
PaneDescription IconButton(ui::PaneIDT id, ui::MessageT message, short left, short top, short side, IconFace face,
                           std::string tip, std::string themeIcon = {}) {
  // Adding two shorts gives an int, which the braces would refuse to narrow, hence the casts on
  // bottom and right.
  PaneDescription p = ToolPane(
      kClassIconControl, id, {top, left, static_cast<std::int16_t>(top + side), static_cast<std::int16_t>(left + side)},
      std::move(tip));
  p.valueMessage = message;
  // The icon's name travels as the only item; a button without one keeps an empty list.
  if (!themeIcon.empty()) p.items = {std::move(themeIcon)};
  // The number is the enumerator's position, so Redo travels as 17. Inserting a face in the middle
  // of IconFace renumbers those after it.
  p.classData = {static_cast<std::int32_t>(face)};
  return p;
}

// Items count from 1, so the range is 1 to the number of items and the first one starts selected.
// The pane number doubles as the message.
PaneDescription Popup(ui::ClassIDT kind, ui::PaneIDT id, Rect frame, std::vector<std::string> items, std::string tip) {
  PaneDescription p = ToolPane(kind, id, frame, std::move(tip));
  p.valueMessage = id;
  p.minValue = 1;
  // The count has to be read before the list is moved into the description below.
  p.maxValue = static_cast<std::int32_t>(items.size());
  p.value = 1;
  p.items = std::move(items);
  return p;
}

// The toolbar: one row of 20-point buttons in groups, the pop-ups at its right.
constexpr short kToolbarWidth = 800, kToolbarHeight = 30;
// 5 points above, a 20-point button and 5 below fill the 30-point height.
constexpr short kButton = 20, kRowTop = 5, kGroupGap = 4;

}  // namespace

// Lays out the row with a running x, so the order of the calls is the order on screen, and
// widening one control shifts those to its right. The style-set pop-up at the end takes the width
// that is left, so every addition to the row narrows it.
ui::WindowDescription MainToolbarDescription() {
  using namespace toolbar;
  ui::WindowDescription d;
  d.id = kMainToolbarID;
  d.kind = ui::WindowKind::Floating;
  d.root.classId = kClassMainToolbar;
  d.root.text = "Main Toolbar";
  d.root.frame = {23, 15, 23 + kToolbarHeight, 15 + kToolbarWidth};
  d.root.visible = false;
  std::vector<PaneDescription>& c = d.root.children;
  short x = 4;
  // Passes the number twice, as pane and as message, then steps x by exactly one button, so the
  // buttons of a group touch.
  auto button = [&](ui::PaneIDT id, IconFace face, const char* tip, const char* icon = "") {
    c.push_back(IconButton(id, id, x, kRowTop, kButton, face, tip, icon));
    x += kButton;
  };
  auto gap = [&] { x += kGroupGap; };
  button(kInsertFirst, IconFace::InsertFirst, "Remove Accents");
  button(kInsertSecond, IconFace::InsertSecond, "Add Degree Sign");
  gap();
  button(kAlignLeft, IconFace::AlignLeft, "Align Lines Left", "format-justify-left");
  button(kAlignCentre, IconFace::AlignCentre, "Centre Lines", "format-justify-center");
  button(kAlignRight, IconFace::AlignRight, "Align Lines Right", "format-justify-right");
  gap();
  button(kSpacingDown, IconFace::SpacingDown, "Decrease Line Spacing (Shift: space above, Option: space below)");
  PaneDescription spacing =
      ToolPane(ui::kClassPushButton, kSpacingButton, {kRowTop, x, kRowTop + kButton, short(x + 56)}, " ");
  // ToolPane sets no message, so this button needs its own line to follow the toolbar's rule that
  // pane number and message agree.
  spacing.valueMessage = kSpacingButton;
  c.push_back(spacing);
  // Must equal the width used in the frame above, or the next button overlaps this one or leaves a
  // hole.
  x += 56;
  button(kSpacingUp, IconFace::SpacingUp, "Increase Line Spacing (Shift: space above, Option: space below)");
  gap();
  button(kSizeLarger, IconFace::SizeLarger, "Larger (Control: by a tenth)", "zoom-in");
  button(kSizeSmaller, IconFace::SizeSmaller, "Smaller (Control: by a tenth)", "zoom-out");
  gap();
  button(kUndo, IconFace::Undo, "Undo", "edit-undo");
  // The counts are plain texts: a click on them does nothing.
  for (ui::PaneIDT id : {kUndoCount, kRedoCount}) {
    PaneDescription count = ToolPane(ui::kClassCaption, id, {kRowTop, x, kRowTop + kButton, short(x + 18)}, "0");
    count.valueMessage = id;
    c.push_back(count);
    x += 18;
  }
  button(kRedo, IconFace::Redo, "Redo", "edit-redo");
  button(kRedraw, IconFace::Redraw, "Redraw the Equation", "view-refresh");
  gap();
  button(kPreferences, IconFace::Preferences, "Preferences", "preferences-system");
  button(kToggleMathClips, IconFace::MathClips, "Show or Hide Math Clips");
  button(kToggleUserToolbar, IconFace::UserToolbar, "Show or Hide the User Toolbar");
  button(kToggleColour, IconFace::Colour, "Show or Hide the Colour Window", "preferences-desktop-color");
  button(kToggleNudge, IconFace::Nudge, "Show or Hide the Nudge Window");
  button(kTogglePalettes, IconFace::Palettes, "Show or Hide the Torn-Off Palettes");
  gap();
  const short fontWidth = 96, sizeWidth = 60, styleWidth = 70;
  // The remaining width: x is 480 here, so 800 - 4 - 480 - 96 - 60 - 70 - 6 gives 84. The 6 is the
  // three 2-point spaces between the four pop-ups, and the 4 keeps the same margin at the right as
  // at the left.
  const short setWidth = static_cast<short>(kToolbarWidth - 4 - x - fontWidth - sizeWidth - styleWidth - 3 * 2);
  // The pop-ups reach one point above and below the buttons, from 4 to 26.
  c.push_back(Popup(ui::kClassPopupButton, kFontPopup, {kRowTop - 1, x, kRowTop + kButton + 1, short(x + fontWidth)},
                    {"  "}, "Font"));
  x += fontWidth + 2;
  // Points until a document window gives the pop-up its own size unit.
  c.push_back(Popup(ui::kClassPopupButton, kSizePopup, {kRowTop - 1, x, kRowTop + kButton + 1, short(x + sizeWidth)},
                    SizePopupItemsForUnit(kUnitPoint), "Size"));
  x += sizeWidth + 2;
  // These items pair by position with the style column of kItemCommands: the separator is item 9
  // with command 0, and Plain is item 10 with 401. Reordering them here means reordering that
  // table.
  c.push_back(Popup(ui::kClassPopupButton, kStylePopup, {kRowTop - 1, x, kRowTop + kButton + 1, short(x + styleWidth)},
                    {"Math", "Function", "Variable", "Vector", "Number", "Text", "User 1", "User 2", "-", "Plain",
                     "Bold", "Italic", "Bold Italic"},
                    "Style"));
  x += styleWidth + 2;
  c.push_back(Popup(ui::kClassPopupButton, kStyleSetPopup, {kRowTop - 1, x, kRowTop + kButton + 1, short(x + setWidth)},
                    {"Equation's Own Setting"}, "Style Set"));
  return d;
}

// Each measurement is a pair of captions: a fixed label, and a value under its own pane number
// that starts as a blank.
ui::WindowDescription SizeWindowDescription() {
  using namespace sizewin;
  ui::WindowDescription d;
  d.id = kSizeWindowID;
  d.kind = ui::WindowKind::Floating;
  d.root.classId = kClassSizeWindow;
  d.root.text = "Size";
  d.root.frame = {281, 735, 281 + 204, 735 + 190};
  d.root.visible = false;
  std::vector<PaneDescription>& c = d.root.children;
  c.push_back(Popup(ui::kClassPopupMenu, kUnitPopup, {8, 70, 30, 182},
                    {"Points", "Q", "Millimetres", "Inches", "Picas"}, "Unit"));
  c.push_back(ToolPane(ui::kClassCaption, 0, {10, 8, 28, 66}, "Unit:"));
  const struct {
    ui::PaneIDT id;
    const char* label;
  } rows[] = {{kWidth, "Width:"},     {kHeight, "Height:"},     {kBaseline, "Baseline:"},  {kTopMargin, "Top:"},
              {kLeftMargin, "Left:"}, {kRightMargin, "Right:"}, {kBottomMargin, "Bottom:"}};
  short top = 38;
  // The rows start at 38, 57 and 76, then after the wider step at 102, 121, 140 and 159. That
  // leaves top at 178, so the check box spans 180 to 200 in a window 204 points tall.
  for (const auto& row : rows) {
    c.push_back(ToolPane(ui::kClassCaption, 0, {top, 8, short(top + 18), 78}, row.label));
    c.push_back(ToolPane(ui::kClassCaption, row.id, {top, 80, short(top + 18), 182}, " "));
    // The margins follow the measurements after a little space.
    top = static_cast<short>(top + (row.id == kBaseline ? 26 : 19));
  }
  PaneDescription bounds =
      ToolPane(ui::kClassCheckBox, kBoundsBox, {short(top + 2), 8, short(top + 22), 182}, "Measure bounds");
  bounds.valueMessage = kBoundsBox;
  bounds.maxValue = 1;
  c.push_back(bounds);
  return d;
}

// Unlike on the toolbar, pane numbers and messages differ here: the first grid button is pane 1010
// but sends 10006. The two number fields are given no message.
ui::WindowDescription NudgeWindowDescription() {
  using namespace nudgewin;
  ui::WindowDescription d;
  d.id = kNudgeWindowID;
  d.kind = ui::WindowKind::Floating;
  d.root.classId = kClassNudgeWindow;
  d.root.text = "Nudge";
  d.root.frame = {119, 735, 119 + 150, 735 + 150};
  d.root.visible = false;
  std::vector<PaneDescription>& c = d.root.children;
  // The grid of direction buttons, row by row from the top left.
  const struct {
    ui::MessageT message;
    IconFace face;
    const char* tip;
  } grid[] = {{kLeftUp, IconFace::ArrowLeftUp, "Nudge Left and Up"},
              {kUp, IconFace::ArrowUp, "Nudge Up"},
              {kRightUp, IconFace::ArrowRightUp, "Nudge Right and Up"},
              {kLeft, IconFace::ArrowLeft, "Nudge Left"},
              {kReset, IconFace::Reset, "Back to No Nudge"},
              {kRight, IconFace::ArrowRight, "Nudge Right"},
              {kLeftDown, IconFace::ArrowLeftDown, "Nudge Left and Down"},
              {kDown, IconFace::ArrowDown, "Nudge Down"},
              {kRightDown, IconFace::ArrowRightDown, "Nudge Right and Down"}};
  constexpr short kCell = 24, kGridLeft = 39, kGridTop = 6;
  // The remainder gives the column and the quotient the row: i = 5 is column 2, row 1, so Nudge
  // Right is pane 1015 at left 87, top 30. Buttons of 22 in cells of 24 leave 2 points between
  // them. The table needs kDirectionCount entries, as a shorter one would be read past its end.
  for (int i = 0; i < kDirectionCount; ++i)
    c.push_back(IconButton(kFirstDirection + i, grid[i].message, static_cast<short>(kGridLeft + (i % 3) * kCell),
                           static_cast<short>(kGridTop + (i / 3) * kCell), kCell - 2, grid[i].face, grid[i].tip));
  c.push_back(ToolPane(ui::kClassCaption, 0, {86, 8, 104, 24}, "H:"));
  c.push_back(ToolPane(ui::kClassEditText, kHorizontalField, {84, 26, 106, 74}, "0"));
  c.push_back(ToolPane(ui::kClassCaption, 0, {86, 78, 104, 94}, "V:"));
  c.push_back(ToolPane(ui::kClassEditText, kVerticalField, {84, 96, 106, 142}, "0"));
  PaneDescription set = ToolPane(ui::kClassPushButton, kSetButton, {114, 40, 140, 110}, "Set");
  set.valueMessage = kSet;
  c.push_back(set);
  return d;
}

// Each creator goes under the identifier that the builders put into classId; a new window needs
// its class and its description added here.
void RegisterToolWindows() {
  ui::URegistrar::RegisterClass(kClassIconControl, ui::PaneCreatorFor<ToolIconButton>());
  ui::URegistrar::RegisterClass(kClassMainToolbar, ui::WindowCreatorFor<LTopFloatToolbar>());
  ui::URegistrar::RegisterClass(kClassSizeWindow, ui::WindowCreatorFor<CSizeWindow>());
  ui::URegistrar::RegisterClass(kClassNudgeWindow, ui::WindowCreatorFor<CNudgeWindow>());
  ui::UReanimator::RegisterWindowDescription(MainToolbarDescription());
  ui::UReanimator::RegisterWindowDescription(NudgeWindowDescription());
  ui::UReanimator::RegisterWindowDescription(SizeWindowDescription());
}

}  // namespace vorne::toolwindows
