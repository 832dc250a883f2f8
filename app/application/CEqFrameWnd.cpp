#include "app/application/CEqFrameWnd.h"

#include "app/toolwindows/CColorWindow.h"
#include "app/toolwindows/LTopFloatToolbar.h"

#include "app/application/CEqApp.h"
#include "app/application/MenuBarResource.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/dialogs/ShapeDialogLoops.h"
#include "app/widgets/DialogFailure.h"
#include "editor/PaletteDialogPanes.h"
#include "app/palettes/CPopButtonList.h"
#include "app/palettes/PaletteRows.h"
#include "app/view/ViewRatePresets.h"
#include "model/CEqPref.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vorne {

namespace {
// The window's content size when first shown, in pixels.
constexpr std::int16_t kWindowTop = 80;
constexpr std::int16_t kWindowLeft = 80;
constexpr std::int16_t kWindowWidth = 640;
constexpr std::int16_t kWindowHeight = 400;
// The strip above the view with the view-rate pop-up and the style label.
constexpr std::int16_t kStripHeight = 26;
constexpr std::int16_t kPopupWidth = 90;
constexpr std::int16_t kLabelLeft = 100;
constexpr std::int16_t kLabelWidth = 200;
// The scroller's bars, as thick as the scroller draws them; the indents
// leave the corner between the two bars free.
constexpr std::int16_t kBarThickness = widgets::kWindowScrollerGeometry.verticalWidth;
// The least the view keeps of its frame when the window is made small.
constexpr std::int16_t kLeastViewWidth = 120;
constexpr std::int16_t kLeastViewHeight = 40;

// The templates whose operator or delimiters can be drawn plain or bold; the
// search takes the nearest of any of them.
// clang-format off
constexpr EQTEMP kLargeSymbolTemplates[] = {
    EQTEMP(30), EQTEMP(31), EQTEMP(32), EQTEMP(33), EQTEMP(34), EQTEMP(35), EQTEMP(36), EQTEMP(37), EQTEMP(38),
    EQTEMP(39), EQTEMP(3),  EQTEMP(4),  EQTEMP(46), EQTEMP(45), EQTEMP(53), EQTEMP(6),  EQTEMP(7),  EQTEMP(8),
    EQTEMP(9),  EQTEMP(10), EQTEMP(13), EQTEMP(14), EQTEMP(56), EQTEMP(54), EQTEMP(55), EQTEMP(60), EQTEMP(57),
    EQTEMP(0),  EQTEMP(1),  EQTEMP(2),  EQTEMP(5),  EQTEMP(11), EQTEMP(12), EQTEMP(61), EQTEMP(62)};
// clang-format on
}  // namespace

CEqFrameWnd::CEqFrameWnd(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super),
      m_LaidOutSize{static_cast<std::int16_t>(description.root.frame.bottom - description.root.frame.top),
                    static_cast<std::int16_t>(description.root.frame.right - description.root.frame.left)} {}

CEqFrameWnd::~CEqFrameWnd() {
  if (auto* colours = toolwindows::TheColorWindow()) {
    EquationViewPane* view = View();
    colours->documentWindowClosed(view ? view->Edit() : nullptr);
  }
  if (theApp) theApp->WindowGone(this);
}

EquationViewPane* CEqFrameWnd::View() { return dynamic_cast<EquationViewPane*>(FindPaneByID(kEquationViewPaneID)); }

widgets::CScroller* CEqFrameWnd::Scroller() {
  return dynamic_cast<widgets::CScroller*>(FindPaneByID(kEquationScrollerID));
}

void CEqFrameWnd::FinishCreateSelf() {
  if (ui::LPane* popup = FindPaneByID(kViewRatePopupID)) popup->AddListener(this);
  if (!FindPaneByID(kFirstPaletteRowID)) {
    // The palette rows go between the top strip and the view.
    const int rows = palettes::AddPaletteRows(*this, kStripHeight);
    const auto down = static_cast<std::int16_t>(rows);
    if (widgets::CScroller* scroller = Scroller()) {
      Rect frame = scroller->Frame();
      frame.top = static_cast<std::int16_t>(frame.top + down);
      scroller->SetFrame(frame);
      scroller->FrameChanged();
      if (EquationViewPane* view = View()) view->ResizeFrameBy(0, static_cast<short>(-down));
    } else if (EquationViewPane* view = View()) {
      Rect frame = view->Frame();
      frame.top = static_cast<std::int16_t>(frame.top + down);
      view->SetFrame(frame);
    }
  }
  if (EquationViewPane* view = View()) {
    view->SetSuperCommander(this);
    view->SetScroller(Scroller());
    ShowViewRate(view->ViewRate());
  }
}

Point CEqFrameWnd::LeastContentSize() const {
  // Above the view lie the strips; beside and below it the bars.
  auto& self = const_cast<CEqFrameWnd&>(*this);
  const ui::LPane* around = self.Scroller();
  if (!around) around = self.View();
  const std::int16_t top = around ? around->Frame().top : kStripHeight;
  return Point{static_cast<std::int16_t>(top + kLeastViewHeight + kBarThickness),
               static_cast<std::int16_t>(std::max<int>(kLabelLeft + kLabelWidth, kLeastViewWidth + kBarThickness))};
}

void CEqFrameWnd::FrameResized() {
  const Rect& f = Frame();
  const auto width = static_cast<std::int16_t>(f.right - f.left), height = static_cast<std::int16_t>(f.bottom - f.top);
  const auto dw = static_cast<short>(width - m_LaidOutSize.h), dh = static_cast<short>(height - m_LaidOutSize.v);
  if (dw == 0 && dh == 0) return;
  m_LaidOutSize = Point{height, width};
  palettes::SpanPaletteRows(*this);
  widgets::CScroller* scroller = Scroller();
  EquationViewPane* view = View();
  if (scroller) {
    Rect frame = scroller->Frame();
    frame.right = static_cast<std::int16_t>(frame.right + dw);
    frame.bottom = static_cast<std::int16_t>(frame.bottom + dh);
    scroller->SetFrame(frame);
    scroller->FrameChanged();
  }
  // The view's new frame reaches the bars through its scroller.
  if (view) view->ResizeFrameBy(dw, dh);
}

void CEqFrameWnd::ListenToMessage(ui::MessageT message, void* param) {
  if (message != kViewRatePopupMessage) return;
  ui::LPane* popup = FindPaneByID(kViewRatePopupID);
  if (!popup) return;
  const std::int32_t item = popup->GetValue();
  if (item < 1 || item > static_cast<std::int32_t>(kViewRatePresets.size())) return;
  ObeyCommand(kViewRatePresets[static_cast<std::size_t>(item - 1)].command, param);
}

void CEqFrameWnd::AttemptClose() {
  // The key codes 32 to 63 hold every modifier key; the left Option key must be the only one down.
  constexpr int kFirstModifierCode = 32, kLastModifierCode = 63;
  KeyMap keys;
  GetKeys(keys);
  bool optionAlone = true;
  for (int code = kFirstModifierCode; code <= kLastModifierCode; ++code) {
    const bool down = (keys[code / 8] >> (code % 8)) & 1;
    if (down != (code == ui::kKeyCodeOption)) optionAlone = false;
  }
  if (optionAlone && theApp)
    ObeyCommand(kCmdCloseAll, nullptr);
  else
    ObeyCommand(ui::kCmdClose, nullptr);
}

void CEqFrameWnd::ActivateSelf() {
  palettes::ForEachStrip(*this, [](palettes::CPopButtonList& strip) { strip.Activate(); });
  EquationViewPane* view = View();
  if (!view || !view->Edit()) return;
  CEqEdit& edit = *view->Edit();
  edit.m_CurColor = 0;
  SetCurrentSizeMenu(edit);
  if (auto* colours = toolwindows::TheColorWindow()) colours->documentWindowChanged(&edit);
  // The nesting shades of this window are drawn again as it comes forward.
  if (edit.m_ShowNestLevel && edit.m_Root) CEqn::eq_set_all_flag(edit.m_Root, EQF_DRAWN, 0);
  // The view shows its selection inverted again and starts the caret.
  view->SuperActivate();
  if (theApp) theApp->DocumentActivated(*this);
}

void CEqFrameWnd::SetCurrentSizeMenu(const CEqEdit& edit) {
  // The toolbar made after the menu was swapped in still takes the unit.
  if (toolwindows::LTopFloatToolbar* toolbar = theApp ? theApp->MainToolbar() : nullptr)
    toolbar->ShowSizeUnit(edit.m_SizeUnit);
  ui::LMenuBar& bar = ui::TheMenuBar();
  const ui::ResIDT wanted = SizeMenuIDForUnit(edit.m_SizeUnit);
  if (bar.FetchMenu(wanted)) return;
  for (ui::ResIDT id : {kSizeMenuID, kSizeMenuQID, kSizeMenuMillimetreID, kSizeMenuInchID, kSizeMenuPicaID})
    if (bar.FetchMenu(id)) bar.RemoveMenu(id);
  bar.InstallMenu(SizeMenuForUnit(edit.m_SizeUnit), kColourMenuID);
}

void CEqFrameWnd::DeactivateSelf() {
  // An open pop-up closes and badge mode ends: the Control release may go to another program.
  palettes::ForEachStrip(*this, [](palettes::CPopButtonList& strip) { strip.Deactivate(); });
  EquationViewPane* view = View();
  if (!view || !view->Edit()) return;
  if (view->Edit()->m_ShowNestLevel && view->Edit()->m_Root) CEqn::eq_set_all_flag(view->Edit()->m_Root, EQF_DRAWN, 0);
  // An inactive window shows its selection as a patterned outline.
  view->SuperDeactivate();
}

void CEqFrameWnd::RefreshEquation() {
  EquationViewPane* view = View();
  if (!view || !view->Edit() || !view->Drawer()) return;
  CEqEdit& edit = *view->Edit();
  edit.ed_set_current_index();
  edit.ed_set_current_style();
  edit.ed_set_caret_pos();
  edit.ed_set_ref_caret_pos();
  if (edit.m_Root) {
    const HRect& f = edit.m_Root->m_Frame;
    view->ResizeImageTo(std::labs(f.right - f.left), std::labs(f.bottom - f.top));
  }
  view->Drawer()->eq_adjust_scroll();
  // The caret is drawn over the picture: it goes before the redraw covers it.
  edit.ed_hide_caret();
  view->Drawer()->eq_draw_equation(view->IsPaneActive());
  view->Refresh();
  // The caret's colour and box may have changed: the colour window shows them.
  if (auto* colours = toolwindows::TheColorWindow(); colours && IsFrontActive()) colours->updateStatus();
}

dialogs::ElementDialogSession CEqFrameWnd::DialogSession(CEqEdit& edit, const std::string& elementName) {
  return dialogs::ElementDialogSession{edit, [this] { RefreshEquation(); }, m_DialogMessages, m_PreferenceFile,
                                       elementName};
}

void CEqFrameWnd::RedrawEquation(bool full) {
  EquationViewPane* view = View();
  if (!view || !view->Edit()) return;
  if (full) {
    CEqEdit& edit = *view->Edit();
    if (edit.m_Root) CEqn::eq_set_all_flag(edit.m_Root, EQF_DRAWN, 0);
    edit.ed_hide_caret();
    RefreshEquation();
    edit.ed_show_caret();
  }
  view->Refresh();
}

void CEqFrameWnd::ShowViewRate(short rate) {
  ui::LPane* popup = FindPaneByID(kViewRatePopupID);
  if (!popup) return;
  const int preset = ViewRatePresetItem(rate);
  if (preset > 0) {
    popup->SetValue(preset);
    return;
  }
  std::vector<std::string> items = popup->Items();
  if (items.size() < static_cast<std::size_t>(kOtherViewRateItem)) items.resize(kOtherViewRateItem);
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", static_cast<int>(rate));
  items[kOtherViewRateItem - 1] = text;
  popup->SetItems(items);
  popup->SetValue(kOtherViewRateItem);
  popup->Refresh();
}

CEq* CEqFrameWnd::GetLargeSymbolFromCurLoc(CEqEdit* edit) {
  if (!edit) return nullptr;
  CEq* start = nullptr;
  if (edit->m_BlockOn) {
    start = edit->m_BlockBox1Index < edit->m_BlockBox2Index ? edit->m_BlockNode2 : edit->m_BlockNode1;
    if (!start) start = edit->m_CurBox;
  } else {
    start = edit->m_CurNode ? edit->m_CurNode : edit->m_CurBox;
  }
  if (!start) return nullptr;
  unsigned depth = 0;
  return CEqn::eq_find_template(start, kLargeSymbolTemplates, std::size(kLargeSymbolTemplates), &depth);
}

bool CEqFrameWnd::Do_Matrix_Change(CEq* matrix) {
  EquationViewPane* view = View();
  if (!view || !view->Edit() || !matrix) return false;
  dialogs::ElementDialogSession session = DialogSession(*view->Edit());
  bool changed = false;
  widgets::RunDialogCommand(palette_dialog::kMatrixDialog,
                            [&] { changed = dialogs::RunMatrixChangeDialog(session, matrix); });
  return changed;
}

ui::WindowDescription DocumentWindowDescription() {
  ui::WindowDescription d;
  d.id = kDocumentWindowID;
  d.kind = ui::WindowKind::Regular;
  d.root.classId = kClassFrameWindow;
  d.root.text = "Untitled";
  d.root.frame = {kWindowTop, kWindowLeft, kWindowTop + kWindowHeight, kWindowLeft + kWindowWidth};
  d.root.visible = false;  // shown once its equation is in place
  ui::PaneDescription rate;
  rate.classId = ui::kClassPopupMenu;
  rate.id = kViewRatePopupID;
  rate.frame = {0, 0, kStripHeight, kPopupWidth};
  for (const ViewRatePreset& preset : kViewRatePresets) rate.items.push_back(std::to_string(preset.rate) + "%");
  rate.items.push_back(" ");  // item 11: a rate that is no preset
  rate.minValue = 1;
  rate.maxValue = kOtherViewRateItem;
  rate.value = 1;
  rate.valueMessage = kViewRatePopupMessage;
  d.root.children.push_back(rate);
  ui::PaneDescription label;
  label.classId = ui::kClassCaption;
  label.id = kStyleLabelID;
  label.frame = {0, kLabelLeft, kStripHeight, kLabelLeft + kLabelWidth};
  d.root.children.push_back(label);
  // The view fills the scroller but for the bars along its right and bottom edges.
  ui::PaneDescription scroller;
  scroller.classId = widgets::kClassActiveScroller;
  scroller.id = kEquationScrollerID;
  scroller.frame = {kStripHeight, 0, kWindowHeight, kWindowWidth};
  scroller.classData = {0, kBarThickness, 0, kBarThickness, kEquationViewPaneID};
  ui::PaneDescription view;
  view.classId = kClassEquationView;
  view.id = kEquationViewPaneID;
  view.frame = {0, 0, kWindowHeight - kStripHeight - kBarThickness, kWindowWidth - kBarThickness};
  scroller.children.push_back(view);
  d.root.children.push_back(scroller);
  return d;
}

}  // namespace vorne
