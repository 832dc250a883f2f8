// The equation view as drop target and drag source. Every drop is a paste
// on a clipboard of the drop's own, in the order the flavours are tried
// below; a drag out carries the selection's own text, so neither touches the
// desktop's clipboard.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/DropRecords.h"
#include "app/application/EquationDragData.h"
#include "app/application/EquationViewPane.h"
#include "app/palettes/CPopButtonList.h"
#include "app/palettes/PalettePictureSet.h"
#include "app/palettes/PaletteRows.h"
#include "editor/OneUndoStep.h"
#include "editor/ClipboardFlavors.h"
#include "export/svg/SvgExport.h"
#include "editor/EditorMouse.h"
#include "editor/KeyCommands.h"
#include "editor/PasteAction.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Screens.h"
#include "platform/ui/UiBackEnd.h"

#include <algorithm>
#include <cstdlib>

namespace vorne {

namespace {

// The pointer pressed in the selection starts a drag once it has moved this
// far on either axis; less is still a click.
constexpr int kDragThreshold = 3;

// Flavours pasted as they come, in the order they are tried: the program's
// text, then what other programs give, pictures and PDF only when they carry
// an equation (the paste checks), plain text late as it means least.
constexpr ScrapFlavorType kPastedFlavors[] = {
    clip_flavor::kEquationText, clip_flavor::kUrlText,  clip_flavor::kEmbeddedObject,
    clip_flavor::kPict,         clip_flavor::kPng,      clip_flavor::kSvg,
    clip_flavor::kJpeg,         clip_flavor::kPdf,      clip_flavor::kMathTypeMathML,
    clip_flavor::kText,         clip_flavor::kUtf8Text, clip_flavor::kRichText,
};

bool Pastable(const ui::DropData& data) {
  for (ScrapFlavorType type : kPastedFlavors)
    if (data.HasFlavor(type)) return true;
  return false;
}

// The drop is the view's own drag let go inside its window without Alt (at
// the press or at the drop): the selection moves there.
bool LocalDropWithoutAlt(const ui::DropData& data, const ui::DropPlace& place) {
  if (!place.insideSenderWindow) return false;
  const std::uint16_t start = data.Item() ? data.Item()->StartModifiers() : 0;
  return !((start | place.modifiers) & ui::kOptionKey);
}

// The pasted flag set for the paste only: a drop's paste gives no alerts of its own.
struct DropPasteFlag {
  DropPasteFlag() { g_PastedFromDragAndDrop = 1; }
  ~DropPasteFlag() { g_PastedFromDragAndDrop = 0; }
};

int ItemsOfEngineGroup(int group) {
  const palettes::PaletteManifest& manifest = palettes::PalettePictureSet::Program().Manifest();
  if (group < 0 || static_cast<std::size_t>(group) >= manifest.groups.size()) return 0;
  return manifest.groups[static_cast<std::size_t>(group)].items;
}

// The widest and tallest of the screens, from (0, 0).
Rect LargestScreen() {
  std::int16_t width = 0, height = 0;
  for (const Rect& screen : ScreenRects()) {
    width = std::max<std::int16_t>(width, static_cast<std::int16_t>(screen.right - screen.left));
    height = std::max<std::int16_t>(height, static_cast<std::int16_t>(screen.bottom - screen.top));
  }
  return {0, 0, height, width};
}

}  // namespace

bool EquationViewPane::ItemIsAcceptable(const ui::DropData& data) {
  return data.HasFlavor(ui::kFlavorEquationDrag) || data.HasFlavor(ui::kFlavorFileList) ||
         data.HasFlavor(ui::kFlavorClip) || data.HasFlavor(ui::kFlavorButton) || Pastable(data);
}

bool EquationViewPane::ReceiveDragItem(const ui::DropData& data, const ui::DropPlace& place) {
  if (!m_Edit || !m_View) return false;
  // Files are opened wherever they were dragged from.
  if (data.HasFlavor(ui::kFlavorFileList) && !data.HasFlavor(ui::kFlavorEquationDrag)) return DropFiles(data);
  if (LocalDropWithoutAlt(data, place))
    return data.HasFlavor(ui::kFlavorEquationDrag) && MoveSelectionTo(data, place.where);
  // What is dropped goes where it was let go, not where the caret was.
  PlaceCaretAt(place.where);
  if (data.HasFlavor(ui::kFlavorEquationDrag)) return DropEquation(data);
  if (data.HasFlavor(ui::kFlavorClip)) return DropClip(data);
  if (data.HasFlavor(ui::kFlavorButton)) return DropButton(data);
  for (ScrapFlavorType type : kPastedFlavors)
    if (data.HasFlavor(type) && DropFlavor(data, type)) return true;
  NoteAlertToUser(texts::kImportMessageList, texts::kDropWithoutEquation);
  return false;
}

bool EquationViewPane::DropEquation(const ui::DropData& data) {
  // Only a drag this process runs now names itself with its token.
  const std::optional<ui::FlavorBytes> token = data.FlavorData(ui::kFlavorEquationDrag);
  if (!token || !ui::ResolveDragToken(*token)) {
    SysBeep(1);
    return false;
  }
  return DropFlavor(data, clip_flavor::kEquationText);
}

void EquationViewPane::PlaceCaretAt(Point where) {
  // A point beside the equation counts as its nearest edge: let go right of
  // the last character, the drop goes after it.
  HPoint at{where.h + m_View->m_ScrollX, where.v + m_View->m_ScrollY};
  if (const CEq* root = m_Edit->m_Root) {
    const HRect& f = root->m_Frame;
    if (f.right > f.left && f.bottom > f.top) {
      at.x = std::clamp<std::int32_t>(at.x, f.left, f.right - 1);
      at.y = std::clamp<std::int32_t>(at.y, f.top, f.bottom - 1);
    }
  }
  m_Edit->ed_do_click(at);
  vorne::DisposeRgn(m_View->m_DragRgn);
  m_View->m_DragRgn = nullptr;
}

bool EquationViewPane::MoveSelectionTo(const ui::DropData& data, Point where) {
  // Let go on the selection itself: it stays where it is.
  if (!m_Edit->m_BlockOn || (m_View->m_DragRgn && vorne::PtInRgn(where, m_View->m_DragRgn))) return false;
  const std::optional<ui::FlavorBytes> token = data.FlavorData(ui::kFlavorEquationDrag);
  const std::optional<ui::FlavorBytes> text = data.FlavorData(clip_flavor::kEquationText);
  if (!token || !ui::ResolveDragToken(*token) || !text || text->empty()) {
    SysBeep(1);
    return false;
  }
  // Taken out first: the drop point is then found in the equation without
  // it, as the user sees the gap close. Taking out and putting in are one
  // move: one Undo puts the selection back where it was.
  OneUndoStep oneMove(*m_Edit);
  m_Edit->ed_hide_caret();
  if (!m_Edit->EBlockDelete()) {
    m_Edit->ed_show_caret();
    return false;
  }
  if (auto* window = dynamic_cast<CEqFrameWnd*>(GetWindow())) window->RefreshEquation();
  PlaceCaretAt(where);
  return PasteDropped(clip_flavor::kEquationText, *text);
}

bool EquationViewPane::DropFiles(const ui::DropData& data) {
  const std::optional<ui::FlavorBytes> list = data.FlavorData(ui::kFlavorFileList);
  const std::vector<std::string> files =
      list ? LocalFilesOfUriList(std::string(list->begin(), list->end())) : std::vector<std::string>{};
  if (files.empty()) {
    SysBeep(1);
    return false;
  }
  if (m_OpenDocuments)
    m_OpenDocuments(files);
  else if (theApp)
    theApp->HandleAppleEvent({ui::kAEOpenDocuments, files});
  return true;
}

bool EquationViewPane::DropClip(const ui::DropData& data) {
  const std::optional<ui::FlavorBytes> bytes = data.FlavorData(ui::kFlavorClip);
  const std::optional<std::int32_t> index =
      bytes ? ReadClipIndex(*bytes, static_cast<std::int32_t>(CEqEdit::m_EqMacroHotKey.Count())) : std::nullopt;
  if (!index) {
    SysBeep(1);
    return false;
  }
  m_Edit->ed_hide_caret();
  const bool inserted = m_Edit->ed_key_commands().EMacro(*index);
  m_Edit->ed_show_caret();
  if (inserted)
    if (auto* window = dynamic_cast<CEqFrameWnd*>(GetWindow())) window->RefreshEquation();
  Refresh();
  return inserted;
}

bool EquationViewPane::DropButton(const ui::DropData& data) {
  const std::optional<ui::FlavorBytes> bytes = data.FlavorData(ui::kFlavorButton);
  const std::optional<ButtonRecord> read = bytes ? ReadButtonRecord(*bytes, ItemsOfEngineGroup) : std::nullopt;
  ui::LWindow* window = GetWindow();
  if (!read || !window) {
    SysBeep(1);
    return false;
  }
  // Taken out whole: GCC otherwise takes the record's fields read through the
  // optional for ones that may be unset.
  const ButtonRecord record = read.value_or(ButtonRecord{});
  bool done = false;
  if (record.kind == kButtonKindPalette) {
    const bool isTemplate = record.palette != 0;
    palettes::CPopButtonList* strip = palettes::FindStrip(*window, isTemplate);
    const int group = isTemplate ? record.group : record.group - kEngineGroupCount / 2;
    done = strip && strip->Do(static_cast<short>(group), static_cast<short>(record.item));
  } else {
    CEqEdit& ed = *m_Edit;
    // Inside a selection that ends in a template or a character's own box, no button fits.
    if (ed.m_BlockOn && ed.m_CurNode && ed.m_CurNode->m_Parent &&
        (ed.m_CurNode->m_Parent->m_Type == EQ_TEMPLATE || ed.m_CurNode->m_Parent->m_Type == EQ_CHAR)) {
      SysBeep(1);
      return false;
    }
    ed.ed_hide_caret();
    done = ed.ed_key_commands().EUser(record.item);
    ed.ed_show_caret();
    if (done)
      if (auto* frame = dynamic_cast<CEqFrameWnd*>(window)) frame->RefreshEquation();
  }
  Refresh();
  return done;
}

bool EquationViewPane::DropFlavor(const ui::DropData& data, ScrapFlavorType type) {
  const std::optional<ui::FlavorBytes> bytes = data.FlavorData(type);
  if (!bytes || bytes->empty()) return false;
  // The paste knows no SVG: the equation text an SVG picture carries is pasted.
  if (type == clip_flavor::kSvg) {
    const std::optional<std::string> text = svg::QxfTextFromSvg(std::string(bytes->begin(), bytes->end()));
    return text && !text->empty() &&
           PasteDropped(clip_flavor::kEquationText, ui::FlavorBytes(text->begin(), text->end()));
  }
  // MathML on its own comes in as text: the paste reads MathML text, and
  // its MathML flavour only beside a MathType equation.
  return PasteDropped(type == clip_flavor::kMathTypeMathML ? clip_flavor::kUtf8Text : type, *bytes);
}

bool EquationViewPane::PasteDropped(ScrapFlavorType type, const ui::FlavorBytes& bytes) {
  CEqEdit& ed = *m_Edit;
  bool pasted = false;
  {
    PrivateClipboard clipboard;
    ScrapRef scrap = nullptr;
    if (GetCurrentScrap(&scrap) != 0 ||
        PutScrapFlavor(scrap, type, 0, static_cast<long>(bytes.size()), bytes.data()) != 0)
      return false;
    ed.ed_hide_caret();
    DropPasteFlag flag;
    try {
      pasted = ed.ed_key_commands().EPaste(false);
    } catch (...) {
      pasted = false;
    }
  }
  if (pasted)
    if (auto* window = dynamic_cast<CEqFrameWnd*>(GetWindow())) window->RefreshEquation();
  ed.ed_show_caret();
  Refresh();
  ui::LApplication::SetUpdateCommandStatus(true);
  return pasted;
}

bool EquationViewPane::ClickToDrag(const ui::PaneClick& click) {
  EditorMouse& mouse = ed_mouse();
  while (mouse.StillDown()) {
    const HPoint at = mouse.WhereInView();
    if (std::abs(at.x - click.where.h) >= kDragThreshold || std::abs(at.y - click.where.v) >= kDragThreshold) {
      CreateDragEvent(click);
      return true;
    }
  }
  return false;
}

void EquationViewPane::CreateDragEvent(const ui::PaneClick& click) {
  if (!m_Edit || !m_View) return;
  auto alive = std::make_shared<bool>(true);
  std::optional<ui::DragItem> item = MakeEquationDragItem(*m_Edit, alive);
  if (!item) return;
  if (m_View->m_DragRgn && m_Port) {
    const IntRect b = m_View->m_DragRgn->Bounds();
    const Rect area{static_cast<std::int16_t>(b.top), static_cast<std::int16_t>(b.left),
                    static_cast<std::int16_t>(b.bottom), static_cast<std::int16_t>(b.right)};
    ui::DragImage image;
    if (std::optional<ui::FlavorBytes> text = item->FlavorData(clip_flavor::kEquationText))
      image = SelectionDragImage(std::string(text->begin(), text->end()), ViewRate(),
                                 ui::CurrentUiBackEnd().PixelRatio(*this), LargestScreen());
    // What the view shows when the selection cannot be drawn on its own.
    if (image.Empty()) image = ui::DragImageOf(*m_Port, area);
    image.hotSpot = {static_cast<std::int16_t>(click.where.v - b.top),
                     static_cast<std::int16_t>(click.where.h - b.left)};
    item->SetImage(std::move(image));
    item->SetRect(area);
  }
  item->SetStartModifiers(click.modifiers);
  m_LastDragEnd = ui::StartDrag(*this, *item);
  *alive = false;
}

}  // namespace vorne
