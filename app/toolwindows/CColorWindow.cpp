/*
 * Runs the floating colour palette: an application list and a document list, arrows that copy
 * between them, action buttons, and a painted area with the current colour and two background
 * colours. Messages from the controls arrive in one listener, which hands them to m_Actions and
 * then rebuilds lists, buttons and colour menu from its state. Tables and selected rows are pushed
 * from m_Actions into the list boxes; a row-chosen message carries a selection back. Painting
 * starts in the area pane, calls into the window, and can itself move the document selection.
 * Registration has to precede creation, and the finished window publishes itself through a
 * file-wide pointer.
 */
#include "app/toolwindows/CColorWindow.h"

#include "app/application/MenuBarResource.h"
#include "app/dialogs/DialogLayout.h"
#include "app/toolwindows/CColorNameDlg.h"
#include "app/toolwindows/ColorDrawing.h"
#include "app/toolwindows/ColorFields.h"
#include "app/widgets/CTextButton.h"
#include "editor/CEqEdit.h"
#include "foundation/TextIds.h"
#include "foundation/UtilStrings.h"
#include "model/CEqPref.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/core/FrameworkException.h"
#include "platform/core/PString.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Registrar.h"

#include <cstdio>

namespace vorne::toolwindows {

namespace {

using dialogs::layout::Button;
using dialogs::layout::Caption;
using dialogs::layout::Control;

constexpr ui::ClassIDT kClassColorArea = FourCharCodeFromText("clra");
constexpr ui::ClassIDT kClassListFrame = FourCharCodeFromText("clfr");
constexpr ui::ClassIDT kClassCopyButton = FourCharCodeFromText("clcb");

// The window: two lists side by side, the buttons and the colour area below.
constexpr short kColorWindowWidth = 330;
constexpr short kColorWindowHeight = 290;
// Rects read top, left, bottom, right. Each frame is 152 high and 139 wide, and its list sits 3
// pixels inside, so changing a frame here moves its list too.
constexpr Rect kApplicationFrame{17, 3, 169, 142};
constexpr Rect kDocumentFrame{17, 165, 169, 304};
constexpr short kColorWindowFrameWidth = 3;  // the active list's highlight
constexpr short kArrowHalfHeight = 5;        // the copy buttons' arrows
constexpr short kAreaTop = 170;              // the colour area runs from here to the bottom
// The colour area, in window coordinates.
constexpr Rect kCurrentSwatch{175, 6, 196, 27};
// Points read v, then h. Drawing shifts them by -kAreaTop into the pane's own coordinates, so this
// one lands at v 13, h 32.
constexpr Point kNameLine{183, 32};
constexpr Point kValuesLine{195, 32};
constexpr Rect kBoxSwatch{243, 6, 259, 27};
constexpr Point kBoxName{256, 33};
constexpr Rect kFullSwatch{265, 6, 281, 27};
constexpr Point kFullName{278, 33};
// The area is 154 wide and these names start at h 33, so about 121 pixels are left before the
// background buttons.
constexpr std::size_t kBackgroundNameCharacters = 22;
constexpr short kAreaTextSize = 9;
constexpr FontFamily kApplicationFont = 1;
constexpr short kButtonsTop = 203;
constexpr short kBackgroundButtonLeft = 156;
constexpr short kBackgroundButtonWidth = 168;
constexpr ui::ResIDT kColourMenu = kColourMenuID;
constexpr std::uint16_t kColorWindowCheckMark = 18;
constexpr int kColourWindowStateFlag = 3;

std::string ListText(unsigned short list, unsigned short index) {
  // Room for the longest Pascal string: a length byte and 255 characters.
  unsigned char item[256];
  GetIndString(item, static_cast<std::int16_t>(list), static_cast<std::int16_t>(index));
  return PStringToString(item);
}

std::string ColorWindowText(unsigned short index) { return ListText(texts::kColourWindowList, index); }

// Shrinks a rectangle on all four sides: the application frame {17, 3, 169, 142} inset by 3 gives
// {20, 6, 166, 139} for its list.
Rect ColorInset(const Rect& r, short by) {
  return {static_cast<std::int16_t>(r.top + by), static_cast<std::int16_t>(r.left + by),
          static_cast<std::int16_t>(r.bottom - by), static_cast<std::int16_t>(r.right - by)};
}

// Shifts vertically only, because the colour area starts at the window's left edge and h is the
// same in both coordinate systems.
Rect Moved(const Rect& r, short dv) {
  return {static_cast<std::int16_t>(r.top + dv), r.left, static_cast<std::int16_t>(r.bottom + dv), r.right};
}

std::string TwoDecimals(double value) {
  char text[64];
  float2str(static_cast<float>(value), 2, text, false);
  return text;
}

// The values line of the colour area.
std::string ValuesLine(const COLOR_UNIT& c) {
  // A kind that is neither process nor spot gives an empty word, so the line still forms. Gray
  // never shows the kind.
  const std::string kind = c.kind == kColorKindProcess ? ColorWindowText(texts::kColourProcessWord)
                           : c.kind == kColorKindSpot  ? ColorWindowText(texts::kColourSpotWord)
                                                       : std::string();
  char text[256];
  // Components are 16-bit and the upper byte is the familiar 0 to 255 value: 0xCCCC shows as 204,
  // or CC in the web form.
  const auto high = [&](int i) { return c.value[i] >> 8; };
  // Full scale is 65535, not 65536, so the highest value gives exactly 100 percent.
  const auto percent = [&](int i) { return TwoDecimals(c.value[i] * 100.0 / 65535.0); };
  switch (c.model) {
    // Gray is stored as lightness but shown as darkness: 65535 (white) reads 0 percent, 0 (black)
    // reads 100, and 16384 reads about 75.
    case kColorModelGray:
      std::snprintf(text, sizeof text, "Gray: %s%%", TwoDecimals(100.0 - c.value[0] * 100.0 / 65535.0).c_str());
      break;
    case kColorModelCMYK:
      std::snprintf(text, sizeof text, "CMYK: %s%%, %s%%, %s%%, %s%%   %s", percent(0).c_str(), percent(1).c_str(),
                    percent(2).c_str(), percent(3).c_str(), kind.c_str());
      break;
    case kColorModelRGB:
      std::snprintf(text, sizeof text, "RGB: %d, %d, %d   %s", high(0), high(1), high(2), kind.c_str());
      break;
    case kColorModelHexRGB:
      std::snprintf(text, sizeof text, "Web RGB: #%02X %02X %02X   %s", high(0), high(1), high(2), kind.c_str());
      break;
    // An unrecognised model still prints the upper bytes of its first three values, so the line is
    // never left without text.
    default:
      std::snprintf(text, sizeof text, "Unknown Color format: %d, %d, %d   %s", high(0), high(1), high(2),
                    kind.c_str());
      break;
  }
  std::string line = text;
  // Only an explicit overprint setting adds a word; automatic adds nothing.
  if (c.entryMode == kOverprintOff) line += " " + ColorWindowText(texts::kOverprintOffWord);
  if (c.entryMode == kOverprintOn) line += " " + ColorWindowText(texts::kOverprintOnWord);
  return line;
}

// The area below the lists; the window draws it.
class ColorArea : public ui::LPane {
 public:
  explicit ColorArea(const ui::PaneDescription& d) : LPane(d) {}
  bool DrawsOwnImage() const override { return true; }
  bool DrawsAtPixelRatio() const override { return true; }
  void DrawImage(CairoCanvas& image) override {
    // The pane keeps no colour state and asks its window to paint. In any other kind of window the
    // cast fails and nothing is drawn. The size goes over as height then width, matching Point's
    // v, h order.
    if (auto* window = dynamic_cast<CColorWindow*>(GetWindow()))
      window->DrawColorArea(image, {static_cast<std::int16_t>(Frame().bottom - Frame().top),
                                    static_cast<std::int16_t>(Frame().right - Frame().left)});
  }
};

// The 3-pixel frame around a list: the highlight colour around the active one.
class ListFrame : public ui::LPane {
 public:
  explicit ListFrame(const ui::PaneDescription& d) : LPane(d) {}
  bool DrawsOwnImage() const override { return true; }
  bool DrawsAtPixelRatio() const override { return true; }
  void DrawImage(CairoCanvas& image) override {
    const Rect all{0, 0, static_cast<std::int16_t>(Frame().bottom - Frame().top),
                   static_cast<std::int16_t>(Frame().right - Frame().left)};
    // The pane's value is the active flag that updateButtons sets. An inactive frame is painted
    // white rather than skipped, which wipes out an earlier highlight.
    image.RGBForeColor(GetValue() ? kHighlight : kWhiteColor);
    // Three nested one-pixel outlines, at insets 0, 1 and 2. The list begins at inset 3, so the
    // highlight never covers it.
    for (short i = 0; i < kColorWindowFrameWidth; ++i) image.FrameRect(ColorInset(all, i));
    image.RGBForeColor(kBlackColor);
  }
  static constexpr RGBColor kHighlight{0x3333, 0x6666, 0xCCCC};
};

// An arrow button between the lists, with its purpose as a tooltip.
class CopyButton : public widgets::CTextButton {
 public:
  explicit CopyButton(const ui::PaneDescription& d) : CTextButton(d) {}
  bool DrawsAtPixelRatio() const override { return true; }
  void ClickSelf(const ui::PaneClick& click) override {
    // A click on a disabled arrow is swallowed here, so no copy message goes out.
    if (IsEnabled()) CTextButton::ClickSelf(click);
  }
  // An arrow toward the list the colour goes to, grey while disabled.
  void DrawImage(CairoCanvas& image) override {
    const short w = static_cast<short>(Frame().right - Frame().left),
                h = static_cast<short>(Frame().bottom - Frame().top);
    image.RGBForeColor(kWhiteColor);
    image.PaintRect({0, 0, h, w});
    image.RGBForeColor(IsEnabled() ? kBlackColor : RGBColor{0x9999, 0x9999, 0x9999});
    // The pane ID decides the direction; the ">" or "<" given in the description is not used for
    // drawing.
    const bool right = GetPaneID() == kCopyToDocumentButton;
    const short mid = static_cast<short>(h / 2), left = 3, tip = static_cast<short>(w - 4);
    // Builds the triangle from six vertical lines that grow away from the tip. With the 17 by 22
    // button, mid is 11 and the right tip is at x 13: i = 0 gives a single point there, i = 5 a
    // line from 6 to 16 at x 8. The left arrow runs from x 3 to x 8.
    for (short i = 0; i <= kArrowHalfHeight; ++i) {
      const short x = right ? static_cast<short>(tip - i) : static_cast<short>(left + i);
      image.MoveTo(x, static_cast<short>(mid - i));
      image.LineTo(x, static_cast<short>(mid + i));
    }
    image.RGBForeColor(kBlackColor);
  }
  std::string TipAt(Point) const override {
    return GetPaneID() == kCopyToDocumentButton ? "Copy the colour into the document's colours"
                                                : "Copy the colour into the application's colours";
  }
};

// Takes the outer frame rectangle, the same one FramePane gets, and leaves the highlight's width
// free around the list.
ui::PaneDescription List(ui::PaneIDT id, const Rect& frame) {
  return Control(kClassColorListBox, id, ColorInset(frame, kColorWindowFrameWidth));
}

ui::PaneDescription FramePane(ui::PaneIDT id, const Rect& frame) { return Control(kClassListFrame, id, frame); }

// Arrows start disabled and stay so until updateButtons finds that a copy is possible.
ui::PaneDescription CopyArrow(ui::PaneIDT id, short top, const char* arrow) {
  ui::PaneDescription d = Control(kClassCopyButton, id, {top, 145, static_cast<std::int16_t>(top + 22), 162}, arrow);
  d.enabled = false;
  return d;
}

ui::WindowDescription ColorWindowDescription() {
  ui::WindowDescription d;
  d.id = kColorWindowID;
  d.kind = ui::WindowKind::Floating;
  d.root.classId = kClassColorWindow;
  d.root.text = "Colours";
  d.root.frame = {0, 0, kColorWindowHeight, kColorWindowWidth};
  // Created hidden, so creating the window does not yet show it.
  d.root.visible = false;
  auto& c = d.root.children;
  c.push_back(Caption(0, 6, 130, "Application"));
  c.push_back(Caption(0, 168, 130, "Document"));
  c.push_back(FramePane(kApplicationFramePane, kApplicationFrame));
  c.push_back(FramePane(kDocumentFramePane, kDocumentFrame));
  c.push_back(List(kApplicationListPane, kApplicationFrame));
  c.push_back(List(kDocumentListPane, kDocumentFrame));
  c.push_back(CopyArrow(kCopyToDocumentButton, 60, ">"));
  c.push_back(CopyArrow(kCopyToApplicationButton, 100, "<"));
  // This pane reaches behind New and Edit, whose top is at 203. The swatches keep clear of that
  // band: the upper one ends at 196 and the next begins at 243.
  c.push_back(Control(kClassColorArea, kColorAreaPane, {kAreaTop, 0, kColorWindowHeight, kBackgroundButtonLeft - 2}));
  c.push_back(Button(kNewButton, kButtonsTop, 6, 70, "New…"));
  c.push_back(Button(kEditButton, kButtonsTop, 82, 70, "Edit…"));
  c.push_back(Button(kDeleteButton, kButtonsTop, 158, 70, "Delete"));
  c.push_back(Button(kApplyButton, kButtonsTop, 234, 70, "Apply"));
  c.push_back(Button(kBoxBackgroundButton, 238, kBackgroundButtonLeft, kBackgroundButtonWidth,
                     ColorWindowText(texts::kSetBoxBackground)));
  c.push_back(Button(kFullBackgroundButton, 262, kBackgroundButtonLeft, kBackgroundButtonWidth,
                     ColorWindowText(texts::kSetEquationBackground)));
  return d;
}

// Set at the end of FinishCreateSelf and cleared by the destructor. Read it through
// TheColorWindow, which also checks the desktop.
CColorWindow* gColorWindow = nullptr;

}  // namespace

// The description refers to its panes by class ID, so the classes must be registered before a
// window is built from it. The name dialog is registered here too, since New and Edit open it.
void RegisterColorWindow() {
  ui::URegistrar::RegisterClass(kClassColorWindow, ui::WindowCreatorFor<CColorWindow>());
  ui::URegistrar::RegisterClass(kClassColorListBox, ui::PaneCreatorFor<CColorListBox>());
  ui::URegistrar::RegisterClass(kClassColorArea, ui::PaneCreatorFor<ColorArea>());
  ui::URegistrar::RegisterClass(kClassListFrame, ui::PaneCreatorFor<ListFrame>());
  ui::URegistrar::RegisterClass(kClassCopyButton, ui::PaneCreatorFor<CopyButton>());
  ui::UReanimator::RegisterWindowDescription(ColorWindowDescription());
  RegisterColorNameDialog();
}

// Gives null both before a window exists and when the stored one is no longer on the desktop, so
// callers must test the result.
CColorWindow* TheColorWindow() { return gColorWindow && ui::UDesktop::Contains(gColorWindow) ? gColorWindow : nullptr; }
void SetTheColorWindow(CColorWindow* window) { gColorWindow = window; }

// The actions work on the application's colour table and ask for a colour through the callback,
// which leads to processNewColorNameDlg. The callback captures this, which holds because m_Actions
// is a member. Panes are not looked up until FinishCreateSelf.
CColorWindow::CColorWindow(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super),
      m_Actions(CEqn::m_UserDefinedColorTable, [this](COLOR_UNIT& c) { return processNewColorNameDlg(c); }) {}

// Wires up the panes once they exist. A missing button, list or colour area throws here, which
// lets later code use m_Lists without checks.
void CColorWindow::FinishCreateSelf() {
  for (ui::PaneIDT id : {kNewButton, kEditButton, kDeleteButton, kApplyButton, kBoxBackgroundButton,
                         kFullBackgroundButton, kCopyToDocumentButton, kCopyToApplicationButton}) {
    ui::LPane* pane = FindPaneByID(id);
    if (!pane) ThrowFramework(kErrNilPointer);
    pane->AddListener(this);
  }
  // Safe to dereference, because the loop above has already thrown if either arrow is missing.
  FindPaneByID(kCopyToDocumentButton)->Disable();
  FindPaneByID(kCopyToApplicationButton)->Disable();
  m_Lists[0] = dynamic_cast<CColorListBox*>(FindPaneByID(kApplicationListPane));
  m_Lists[1] = dynamic_cast<CColorListBox*>(FindPaneByID(kDocumentListPane));
  if (!m_Lists[0] || !m_Lists[1] || !FindPaneByID(kColorAreaPane)) ThrowFramework(kErrNilPointer);
  for (CColorListBox* list : m_Lists) {
    list->AddListener(this);
    list->SetSuperCommander(this);
  }
  m_Lists[0]->setColorListSort(1);
  m_Lists[1]->setColorListSort(2);
  // Selects the first application colour before ShowLists, which copies the selection into the
  // list box.
  m_Actions.SelectRow(ColorList::Application, 0);
  ShowLists();
  // Published only after every check has passed, so a throw above leaves the pointer untouched.
  SetTheColorWindow(this);
  // The equation text writer keeps, of a selection, only the colours it uses.
  qxf::CurrentEnvironment().colorUsedInSelection = [](unsigned index) {
    // Looks the window up at each call instead of capturing this. Without a window every colour
    // counts as used, so the writer drops none.
    CColorWindow* window = TheColorWindow();
    return !window || window->isColorUsedInSelection(static_cast<int>(index));
  };
}

CColorWindow::~CColorWindow() {
  // If another window has since been published, its pointer and hook must stay; only the published
  // window clears them.
  if (gColorWindow != this) return;
  SetTheColorWindow(nullptr);
  qxf::CurrentEnvironment().colorUsedInSelection = nullptr;
}

// Index 0 is the application list and 1 the document list, in the order FinishCreateSelf fills
// them.
CColorListBox& CColorWindow::List(ColorList list) const { return *m_Lists[list == ColorList::Document ? 1 : 0]; }

// Needs both an editor and its table. Test this before dereferencing either, as ShownColor and
// updateColorMenu do.
bool CColorWindow::HasDocument() const { return m_Actions.Document() && m_Actions.Document()->m_ColorTable; }

// Pushes the state of m_Actions into both lists. The order matters: the table may belong to
// another document than before, so it is set and reread before the row is selected, and scrolling
// comes last so that it follows the new selection.
void CColorWindow::ShowLists() {
  for (ColorList list : {ColorList::Application, ColorList::Document}) {
    CColorListBox& box = List(list);
    box.setColorTable(m_Actions.TableOf(list));
    box.refreshColorList();
    box.SelectRow(m_Actions.SelectedRow(list));
    box.autoScroll();
  }
  updateButtons();
  Refresh();
  if (ui::LPane* area = FindPaneByID(kColorAreaPane)) area->Refresh();
}

// The one place where a list box's row is copied back into m_Actions; elsewhere the row travels
// the other way.
void CColorWindow::TakeListSelection(ColorList list) { m_Actions.RowClicked(list, List(list).SelectedRow()); }

void CColorWindow::ListenToMessage(ui::MessageT message, void* param) {
  // No handler lets an exception out into the event loop: a failed action
  // leaves the lists as they were.
  try {
    switch (message) {
      case kNewButton: m_Actions.NewColor(); break;
      case kEditButton: m_Actions.EditColor(); break;
      case kDeleteButton: m_Actions.DeleteColor(); break;
      case kApplyButton: m_Actions.ApplyColor(); break;
      case kBoxBackgroundButton: m_Actions.BoxBackground(); break;
      case kFullBackgroundButton: m_Actions.FullBackground(); break;
      case kCopyToDocumentButton: m_Actions.CopyToDocument(); break;
      case kCopyToApplicationButton: m_Actions.CopyToApplication(); break;
      case kMsgApplicationListTarget: m_Actions.SetActive(ColorList::Application); break;
      case kMsgDocumentListTarget:
        m_Actions.SetActive(ColorList::Document);
        // Makes the next paint show the row just chosen instead of the editor's current colour.
        // Without a document the flag stays false. SetActive or TakeListSelection runs first, so
        // the selection is up to date by then.
        m_ShowDocumentSelection = HasDocument();
        break;
      case kMsgApplicationRowChosen: TakeListSelection(ColorList::Application); break;
      case kMsgDocumentRowChosen:
        TakeListSelection(ColorList::Document);
        m_ShowDocumentSelection = HasDocument();
        break;
      case kMsgApplicationDoubleClick: m_Actions.ApplyApplicationColor(); break;
      case kMsgDocumentDoubleClick: m_Actions.ApplyColor(); break;
      case kMsgColorDropped:
        // A drop without data does nothing, though the refresh below still runs.
        if (param) Dropped(*static_cast<const ColorDrop*>(param));
        break;
      default: return;
    }
  } catch (const std::exception&) {
  }
  // Reached after a caught exception as well, so the display matches whatever state the actions
  // are in. Unknown messages have already returned and cost no rebuild.
  ShowLists();
  updateColorMenu();
}

void CColorWindow::Dropped(const ColorDrop& drop) {
  // A colour from outside has no source list or row, so it is handled before those fields are
  // read.
  if (drop.outside) {
    NewFromOutside(*drop.outside);
    return;
  }
  // A row dragged to the other list is copied as its arrow button copies it.
  m_Actions.SelectRow(drop.source, drop.row);
  // The copy actions work on the selection, which is why the dragged row was selected first. It
  // remains selected afterwards.
  if (drop.source == ColorList::Application) m_Actions.CopyToDocument();
  if (drop.source == ColorList::Document) m_Actions.CopyToApplication();
}

void CColorWindow::NewFromOutside(const RGBColor& rgb) {
  // Zeroed first, so the fourth value, which RGB does not use, is 0. The components go into both
  // the model values and the red, green and blue fields, keeping the two in agreement.
  COLOR_UNIT start{};
  start.model = kColorModelRGB;
  start.kind = kColorKindProcess;
  start.tint = 1.0f;
  start.entryMode = kOverprintAutomatic;
  start.value[0] = start.red = rgb.red;
  start.value[1] = start.green = rgb.green;
  start.value[2] = start.blue = rgb.blue;
  m_Actions.NewColor(&start);
}

// Keeps the new position in the preferences, in global coordinates.
void CColorWindow::MovedByUser() { CEqPref::sColorWindowLocation.m_Location = GlobalBounds(); }

void CColorWindow::AttemptClose() {
  // Closing only hides the window. It stays published with its listeners and selection intact, and
  // its colour hook keeps working.
  Hide();
  CEqPref::sFloatWinState[kColourWindowStateFlag] = 0;
  ui::TheMenuBar().Touch();
}

void CColorWindow::newColor() {
  m_Actions.NewDocumentColor();
  ShowLists();
  updateColorMenu();
}

void CColorWindow::documentWindowChanged(CEqEdit* editor) {
  m_Actions.SetDocument(editor);
  // A selection flag left from the previous document must not carry over: the area should start
  // from this editor's current colour.
  m_ShowDocumentSelection = false;
  ShowLists();
  updateColorMenu();
}

void CColorWindow::documentWindowClosed(CEqEdit* editor) {
  // Null clears whatever document is held, while the closing of some other editor is ignored. The
  // menu is not updated here because updateColorMenu returns at once without a document.
  if (editor && editor != m_Actions.Document()) return;
  m_Actions.SetDocument(nullptr);
  ShowLists();
}

void CColorWindow::updateColorListBox() {
  ShowLists();
  updateColorMenu();
}

void CColorWindow::updateStatus() {
  updateColorMenu();
  ShowLists();
}

void CColorWindow::updateColorMenu() {
  if (!HasDocument()) return;
  ui::LMenu* menu = ui::TheMenuBar().FetchMenu(kColourMenu);
  if (!menu) return;
  // Runs from the last item down, since removing one renumbers those after it: going upwards,
  // removing item 3 would turn item 4 into 3 and skip it. Only commands in the 10000-wide colour
  // range go, so the menu's fixed items survive.
  for (int i = menu->CountItems(); i >= 1; --i)
    if (const ui::MenuItem* item = menu->Item(i);
        item && item->command >= kFirstColorMenuCommand && item->command < kFirstColorMenuCommand + 10000)
      menu->RemoveItem(i);
  for (const ColorMenuItem& colour : m_Actions.ColorMenu()) {
    ui::MenuItem item;
    item.text = colour.name;
    item.command = colour.command;
    item.enabled = true;
    item.usesMark = true;
    // Every colour item can carry a mark; 0 leaves it blank.
    item.mark = colour.checked ? kColorWindowCheckMark : 0;
    menu->AppendCommand(item);
  }
  ui::TheMenuBar().Touch();
}

void CColorWindow::updateButtons() {
  const ColorButtons b = m_Actions.Buttons();
  const auto set = [this](ui::PaneIDT id, bool on) {
    // Panes that cannot be found are passed over, here and for the titles and frames below.
    if (ui::LPane* pane = FindPaneByID(id)) on ? pane->Enable() : pane->Disable();
  };
  set(kNewButton, b.newColor);
  set(kEditButton, b.edit);
  set(kDeleteButton, b.remove);
  set(kApplyButton, b.apply);
  set(kBoxBackgroundButton, b.boxBackground);
  set(kFullBackgroundButton, b.fullBackground);
  set(kCopyToDocumentButton, b.copyToDocument);
  set(kCopyToApplicationButton, b.copyToApplication);
  // The background titles vary with the state, so the actions return text indexes that are turned
  // into strings here.
  if (ui::LPane* box = FindPaneByID(kBoxBackgroundButton)) box->SetDescriptor(ColorWindowText(b.boxTitle));
  if (ui::LPane* full = FindPaneByID(kFullBackgroundButton)) full->SetDescriptor(ColorWindowText(b.fullTitle));
  if (ui::LPane* frame = FindPaneByID(kApplicationFramePane))
    frame->SetValue(m_Actions.Active() == ColorList::Application);
  if (ui::LPane* frame = FindPaneByID(kDocumentFramePane)) frame->SetValue(m_Actions.Active() == ColorList::Document);
}

bool CColorWindow::processNewColorNameDlg(COLOR_UNIT& colour) {
  // When a runner is set it replaces the modal dialog entirely. Either way the colour is edited in
  // place and true means it was accepted.
  if (m_Runner) return m_Runner(colour);
  return RunColorNameDialog(colour, this);
}

// Finds the colour to paint and, as a side effect, may move the document selection. False means
// there is nothing to show, and the area then draws a white swatch.
bool CColorWindow::ShownColor(COLOR_UNIT& colour) {
  if (!HasDocument()) return false;
  // The flag serves one call: it is cleared as it is read, so the following paint returns to the
  // editor's current colour and selects that row.
  if (m_ShowDocumentSelection) {
    m_ShowDocumentSelection = false;
    return m_Actions.SelectedColor(ColorList::Document, colour);
  }
  CEqEdit& editor = *m_Actions.Document();
  // A negative row means the current colour's ID is not in the table; the selection is then left
  // alone.
  const int row = editor.m_ColorTable->getByUID(editor.m_CurColor, &colour);
  if (row < 0) return false;
  // The actions and the list box are both updated so they stay in step. ShowLists would do this
  // too, but it refreshes the area that is being painted right now.
  m_Actions.SelectRow(ColorList::Document, row);
  List(ColorList::Document).SelectRow(row);
  return true;
}

void CColorWindow::DrawColorArea(Canvas& port, Point size) {
  // Turns window coordinates into pane coordinates: the current swatch {175, 6, 196, 27} is drawn
  // at {5, 6, 26, 27}.
  const short dv = -kAreaTop;
  port.RGBForeColor(kWhiteColor);
  port.PaintRect({0, 0, size.v, size.h});
  port.RGBForeColor(kBlackColor);
  port.TextFont(kApplicationFont);
  port.TextFace(0);
  port.TextSize(kAreaTextSize);
  COLOR_UNIT shown{};
  const bool has = ShownColor(shown);
  DrawSwatch(port, Moved(kCurrentSwatch, dv), has ? ScreenColorOf(shown) : kWhiteColor);
  port.MoveTo(kNameLine.h, static_cast<short>(kNameLine.v + dv));
  DrawProgramText(port, ColorWindowText(texts::kColourNameLabel));
  if (has) {
    // The name gets the width right of its starting point: 154 - 32 = 122 pixels.
    DrawNameInWidth(port, shown, static_cast<short>(size.h - kNameLine.h));
    port.MoveTo(kValuesLine.h, static_cast<short>(kValuesLine.v + dv));
    DrawProgramText(port, ValuesLine(shown));
  }
  // Draws one background line. ID 0 means no background, and an ID missing from the table is
  // treated alike: a white swatch with no name.
  const auto background = [&](const Rect& swatch, Point at, int uid) {
    COLOR_UNIT colour{};
    const bool known = uid != 0 && HasDocument() &&
                       m_Actions.Document()->m_ColorTable->getByUID(static_cast<unsigned>(uid), &colour) >= 0;
    DrawSwatch(port, Moved(swatch, dv), known ? ScreenColorOf(colour) : kWhiteColor);
    if (!known) return;
    port.MoveTo(at.h, static_cast<short>(at.v + dv));
    DrawNameCut(port, colour, kBackgroundNameCharacters);
  };
  CEqEdit* editor = m_Actions.Document();
  background(kBoxSwatch, kBoxName, editor && editor->m_CurBox ? editor->m_CurBox->m_BackColor : 0);
  // The editor's own background applies unless eq_find_template returns an EQTEMP_temp_box node
  // that has children. Then the second child's background counts, or 0 if there is only one child.
  int full = editor ? editor->m_BackColor : 0;
  if (editor && editor->m_CurBox)
    if (CEq* enclosing = CEqn::eq_find_template(editor->m_CurBox, EQTEMP_temp_box); enclosing && enclosing->m_Child)
      full = enclosing->m_Child->m_Next ? enclosing->m_Child->m_Next->m_BackColor : 0;
  background(kFullSwatch, kFullName, full);
}

}  // namespace vorne::toolwindows
