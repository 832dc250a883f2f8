#include "app/toolwindows/CSizeWindow.h"

#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/toolwindows/LTopFloatToolbar.h"
#include "app/toolwindows/SizeInfoTexts.h"
#include "app/toolwindows/ToolWindowIds.h"
#include "editor/CEqEdit.h"
#include "model/CEqPref.h"
#include "model/EqServices.h"
#include "model/ViewRateScope.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Application.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace vorne::toolwindows {

namespace {

using namespace sizewin;

// The window's flag in CEqPref::sFloatWinState.
constexpr int kSizeWindowFlag = 6;
// Spacing entries shown, with their texts.
struct ShownSpacing {
  ui::PaneIDT pane;
  int entry;
};
constexpr ShownSpacing kSpacings[] = {{kTopMargin, 59}, {kLeftMargin, 57}, {kRightMargin, 58}, {kBottomMargin, 60}};
constexpr ui::PaneIDT kTexts[] = {kWidth, kHeight, kBaseline, kTopMargin, kLeftMargin, kRightMargin, kBottomMargin};
// The bounds are marked after the width and height.
constexpr char kBoundsMark[] = "B";
constexpr char kSizeWindowBlank[] = " ";

std::function<CSizeWindow*()>& Source() {
  static std::function<CSizeWindow*()> source;
  return source;
}

// The thread that connected the window, the one its panes and its front
// equation belong to. Equations are laid out on other threads too (a folder
// run converts on several at once): such a layout is none of the window's
// business, and measuring the front equation from there would lay it out on
// two threads at once and touch the window's panes off their own thread.
std::atomic<std::thread::id>& WindowThread() {
  static std::atomic<std::thread::id> owner;
  return owner;
}

// Set for as long as it lives.
class MeasuringFlag {
 public:
  explicit MeasuringFlag(bool& flag) : m_Flag(flag) { m_Flag = true; }
  ~MeasuringFlag() { m_Flag = false; }
  MeasuringFlag(const MeasuringFlag&) = delete;
  MeasuringFlag& operator=(const MeasuringFlag&) = delete;

 private:
  bool& m_Flag;
};

void RefreshSizeWindow() {
  if (std::this_thread::get_id() != WindowThread().load()) return;
  if (Source())
    if (CSizeWindow* window = Source()()) window->UpdateSizeInfo();
}

}  // namespace

void SetSizeWindowSource(std::function<CSizeWindow*()> source) {
  WindowThread() = source ? std::this_thread::get_id() : std::thread::id();
  Source() = std::move(source);
  eq_app_hooks().updateSizeInfo = Source() ? &RefreshSizeWindow : nullptr;
}

CSizeWindow::CSizeWindow(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super) {}

void CSizeWindow::FinishCreateSelf() {
  ui::LPane* unit = FindPaneByID(kUnitPopup);
  if (!unit || unit->GetClassID() != ui::kClassPopupMenu) ThrowFramework(kErrNilPointer);
  for (ui::PaneIDT id : kTexts) {
    ui::LPane* text = FindPaneByID(id);
    if (!text || text->GetClassID() != ui::kClassCaption) ThrowFramework(kErrNilPointer);
  }
  unit->AddListener(this);
  FindPaneByID(kBaseline)->AddListener(this);
  // The pop-up's items are the unit codes from points on.
  unit->SetValue(CEqPref::sPreferredSizeInfoUnit - kFirstSizeInfoUnit + 1);
  if (ui::LPane* bounds = FindPaneByID(kBoundsBox)) {
    bounds->AddListener(this);
    bounds->SetValue(0);
  }
}

void CSizeWindow::ListenToMessage(ui::MessageT message, void* param) {
  if (message == kBoundsBox) {
    if (ui::LPane* bounds = FindPaneByID(kBoundsBox)) m_Bounds = bounds->GetValue() != 0;
  } else if (message == kUnitPopup) {
    if (ui::LPane* unit = FindPaneByID(kUnitPopup))
      CEqPref::sPreferredSizeInfoUnit = static_cast<std::uint8_t>(unit->GetValue() - 1 + kFirstSizeInfoUnit);
  }
  UpdateSizeInfo();
}

void CSizeWindow::AttemptClose() {
  Hide();
  CEqPref::sFloatWinState[kSizeWindowFlag] = 0;
  ui::LApplication::SetUpdateCommandStatus(true);
}

void CSizeWindow::SetNone() {
  for (ui::PaneIDT id : kTexts)
    if (ui::LPane* text = FindPaneByID(id)) text->SetDescriptor(kSizeWindowBlank);
  Refresh();
}

void CSizeWindow::UpdateSizeInfo() {
  if (!CEqPref::sFloatWinState[kSizeWindowFlag] || m_Measuring) return;
  auto* app = dynamic_cast<CEqApp*>(GetSuperCommander());
  CEqEdit* edit = FrontEquation();
  if ((app && app->WindowList().empty()) || !edit || !edit->m_Root) {
    SetNone();
    return;
  }
  const std::uint8_t unit = CEqPref::sPreferredSizeInfoUnit;
  HRect frame{}, bounds{};
  float baseline = 0;
  {
    // Measured at a rate of its own: laid out at the window's zoom, the
    // sizes follow its whole-pixel rounding.
    const MeasuringFlag flag(m_Measuring);
    const ViewRateScope measuring(*edit, kExportViewRate);
    edit->eq_get_all_frame(frame, bounds);
    baseline = LayoutToPoints(edit->m_Root->m_Baseline, kExportViewRate);
  }
  const HRect& r = m_Bounds ? bounds : frame;
  const float width = LayoutToPoints(std::fabs(double(r.right) - r.left), kExportViewRate);
  const float height = LayoutToPoints(std::fabs(double(r.bottom) - r.top), kExportViewRate);
  const std::string mark = m_Bounds ? kBoundsMark : "";
  FindPaneByID(kBaseline)->SetDescriptor(MeasurementText(baseline, unit));
  FindPaneByID(kWidth)->SetDescriptor(MeasurementText(width, unit) + mark);
  FindPaneByID(kHeight)->SetDescriptor(MeasurementText(height, unit) + mark);
  for (const ShownSpacing& s : kSpacings)
    FindPaneByID(s.pane)->SetDescriptor(SpacingText(edit->m_EqDefineSpaceTbl[s.entry]));
  Refresh();
}

}  // namespace vorne::toolwindows
