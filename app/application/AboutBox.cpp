#include "app/application/AboutBox.h"

namespace vorne {
namespace {

// A small fixed box: the version line is one line of ordinary text.
constexpr short kBoxWidth = 420;
constexpr short kBoxHeight = 130;
constexpr short kMargin = 20;
constexpr short kLineHeight = 20;
// Space between the name line and the version line.
constexpr short kLineGap = 8;
constexpr short kButtonWidth = 80;
constexpr short kButtonHeight = 24;
constexpr ui::PaneIDT kTitlePaneID = 1000;
constexpr ui::PaneIDT kOkButtonID = 900;

ui::PaneDescription Caption(ui::PaneIDT id, short top, const char* text) {
  ui::PaneDescription caption;
  caption.classId = ui::kClassCaption;
  caption.id = id;
  caption.frame = {top, kMargin, static_cast<short>(top + kLineHeight), kBoxWidth - kMargin};
  caption.text = text;
  return caption;
}

}  // namespace

ui::WindowDescription AboutBoxDescription() {
  ui::WindowDescription d;
  d.id = kAboutDialogID;
  d.kind = ui::WindowKind::Modal;
  d.root.classId = ui::kClassDialog;
  d.root.text = "About";
  d.root.frame = {0, 0, kBoxHeight, kBoxWidth};
  d.root.visible = false;
  d.root.children.push_back(Caption(kTitlePaneID, kMargin, "Vorne, an equation editor"));
  // Filled with the version line when the box is shown.
  d.root.children.push_back(Caption(kAboutVersionPaneID, kMargin + kLineHeight + kLineGap, ""));
  ui::PaneDescription ok;
  ok.classId = ui::kClassPushButton;
  ok.id = kOkButtonID;
  ok.frame = {kBoxHeight - kMargin - kButtonHeight, kBoxWidth - kMargin - kButtonWidth, kBoxHeight - kMargin,
              kBoxWidth - kMargin};
  ok.text = "OK";
  ok.valueMessage = ui::kMessageOK;
  d.root.children.push_back(ok);
  return d;
}

}  // namespace vorne
