#include "tools/palettepics/ItemPicture.h"

#include "app/view/CEqView.h"
#include "editor/CEqEdit.h"
#include "model/CEqn.h"
#include "model/EqCreate.h"
#include "model/EqTables.h"
#include "model/EqTree.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/ui/ModalDialogs.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace vorne::palettepics {

namespace {

// The rate an item is first drawn at: large enough that a lone symbol fills
// most of a cell, so that only wide templates need to shrink.
constexpr short kLargestRate = 160;
constexpr short kSmallestRate = 25;
// Slots and control marks a few pixels large read only when darker than on the screen.
constexpr std::uint16_t kPictureAidGrey = 0x5000;
// Ink beyond a node's frame (italic overhang, accents) still lands in the image.
constexpr int kOverhangPadding = 12;
// Integral signs are drawn at the text size, as in running text, not at the
// display size: a display sign is so tall beside its limits that, fitted into
// a cell, the limit slots shrink to a few pixels and the cells look alike.
const HUnit kPictureIntegralSize(kUnitPercent, 100.0f);

std::string ContentOf(CEqn& eqn) {
  HString out;
  qxf::QxfWriter(eqn).eq_save_content(out);
  return out.is_empty() ? std::string() : std::string(out.text(), out.length());
}

// The equation drawn at `rate` into an image of its frame plus padding.
std::optional<PixelImage> Draw(const std::string& content, short rate, Marks marks) {
  const std::string text = "\\INFORMATION{\\VERSION(7,2,3)}" + content;
  auto eqn = std::make_unique<CEqn>();
  eqn->m_ViewRate = rate;
  eqn->m_CalcViewRate = rate;
  qxf::QxfLoaded loaded = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL);
  if (!loaded.root) return std::nullopt;
  qxf::eq_load_style_copy(*eqn, loaded.staged);
  eqn->m_EqDefineSizeTbl[EQSIZE_INTEGRAL] = kPictureIntegralSize;
  eqn->eq_hide_display_aids();
  // Empty slots show as the view shows them while editing: that is what the item gives.
  eqn->m_ShowEmptyBox = 1;
  eqn->m_ShowControl = marks == Marks::kShown ? 1 : 0;
  eqn->m_ViewRate = rate;
  eqn->m_CalcViewRate = rate;
  eqn->SetContent(loaded.root, 1);
  const HRect f = eqn->m_Root->m_Frame;
  const int width = static_cast<int>(std::labs(f.right - f.left)) + 2 * kOverhangPadding;
  const int height = static_cast<int>(std::labs(f.bottom - f.top)) + 2 * kOverhangPadding;
  CairoCanvas canvas(width, height);
  if (!canvas.Valid()) return std::nullopt;
  {
    CEqView view(&canvas, eqn.get());
    eqn->m_WorkRect = HRect{0, 0, width, height};
    view.m_DirectDraw = true;
    view.m_AidGrey = kPictureAidGrey;
    view.m_ScrollX = f.left - kOverhangPadding;
    view.m_ScrollY = f.top - kOverhangPadding;
    view.m_DrawnScrollX = view.m_ScrollX;
    view.m_DrawnScrollY = view.m_ScrollY;
    view.eq_draw_equation(1);
  }
  return PixelImage::FromSurface(canvas.Surface());
}

}  // namespace

ItemResult RunItem(short group, short item, const std::string& start) {
  ui::ScopedHeadlessDialogs dialogs;
  // Any dialog the item asks: its defaults, OK (a generous script; unused entries are harmless).
  dialogs->Script(std::vector<ui::ScriptedDialog>(4, ui::ScriptedDialog{{}, ui::kMessageOK}));
  CEqEdit editor;
  CEq* root = nullptr;
  if (start.empty()) {
    root = eq_create_node(EQBOX_NORMAL);
  } else {
    const std::string text = "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{" + start + "}}";
    root = qxf::eq_load(editor, text.c_str(), EQSIZE_FULL).root;
    if (!root) return {};
  }
  editor.SetContent(root, 1);
  // The caret after the start's last node, as typing them would leave it.
  editor.m_CurBox = editor.m_Root;
  editor.m_CurNode = editor.m_Root->m_Child;
  while (editor.m_CurNode && editor.m_CurNode->m_Next) editor.m_CurNode = editor.m_CurNode->m_Next;
  editor.ed_refresh_after_change();
  const std::string before = ContentOf(editor);
  editor.ed_hide_caret();
  group < kFirstSymbolGroup ? editor.ETemplate(group, item) : editor.ESymbol(group, item);
  ItemResult result;
  result.content = ContentOf(editor);
  result.empty = result.content == before;
  CEq* first = editor.m_Root ? editor.m_Root->m_Child : nullptr;
  if (first && start.empty() && first->m_Type == EQ_CHAR) {
    if (first->m_SubType == EQCHAR_SYMBOL && first->m_Code >= 0 && first->m_Code < kSymbolCount)
      result.symbolName = CEqn::m_EqSymbolTbl[first->m_Code].m_Name;
    else if (first->m_SubType == EQCHAR_SINGLE)
      result.letter = first->m_Code;
  }
  return result;
}

short FittingRate(const std::string& content, int side, std::span<const int> scales, Marks marks) {
  short rate = kLargestRate;
  for (;;) {
    // The largest share of its side the ink takes at any scale, as a fraction larger / allowed.
    int larger = 0, allowed = 1;
    for (int scale : scales) {
      std::optional<PixelImage> drawn = Draw(content, static_cast<short>(rate * scale), marks);
      if (!drawn) return 0;
      const Ink ink = drawn->InkBounds();
      if (ink.Empty()) return 0;
      const int extent = std::max(ink.Width(), ink.Height());
      if (extent * allowed > larger * side * scale) larger = extent, allowed = side * scale;
    }
    if (larger <= allowed || rate <= kSmallestRate) return rate;
    // The layout is not linear in the rate (rules and gaps round), so check again.
    rate = static_cast<short>(std::max<int>(kSmallestRate, rate * allowed / larger - 1));
  }
}

std::optional<PixelImage> CentredPicture(const std::string& content, short rate, int side, int margin, Marks marks) {
  std::optional<PixelImage> drawn = Draw(content, rate, marks);
  if (!drawn) return std::nullopt;
  const Ink ink = drawn->InkBounds();
  if (ink.Empty()) return std::nullopt;
  if (ink.Width() > side || ink.Height() > side) return std::nullopt;
  const int whole = side + 2 * margin;
  PixelImage out(whole, whole);
  out.Copy(*drawn, ink.left, ink.top, ink.Width(), ink.Height(), margin + (side - ink.Width()) / 2,
           margin + (side - ink.Height()) / 2);
  return out;
}

}  // namespace vorne::palettepics
