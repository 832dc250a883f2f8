// The redraw of the whole equation: straight to the pane, or incrementally
// through the offscreen images, erasing only what changed and copying nodes
// that only moved.
#include "app/view/CEqView.h"
#include "app/view/ViewDrawing.h"
#include "app/view/ViewRatePresets.h"
#include "model/CColorTable.h"

#include <memory>
#include <optional>

using namespace view;

namespace {

// The comparisons are strict, so a frame that just touches the clip's edge still counts as inside.
// Both rectangles must be in the same coordinates.
bool FrameOutside(const HRect& f, const HRect& clip) {
  return f.right < clip.left || f.left > clip.right || f.bottom < clip.top || f.top > clip.bottom;
}

// The two master guides are left out because __eq_draw_all draws those for the root alone, after
// its children. __eq_draw_normal asks HasAnyGuide instead, which includes them.
bool HasGuides(const CEqn& e) {
  return e.m_ShowBaseline || e.m_ShowNestLevel || e.m_ShowBounds || e.m_ShowFrames || e.m_ShowCenterLine ||
         e.m_ShowMaxWidthLine || e.m_ShowBase;
}

bool HasAnyGuide(const CEqn& e) { return HasGuides(e) || e.m_ShowMasterBaseline || e.m_ShowMasterCenterLine; }

// Antialiased ink reaches a pixel past a node's bounds; pixels kept or copied
// for a node take that fringe along.
constexpr std::int32_t kInkFringe = 1;

// A region of one rectangle; the pixel rectangle of a node is one wider and
// taller than its bounds, and carries the ink fringe around it.
vorne::Region OneLarger(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  // Bounds from 0 to 10 become a region from -1 to 12: one pixel of fringe on each side and one
  // more because the right and bottom edges are themselves inked.
  return vorne::Region(vorne::IntRect{l - kInkFringe, t - kInkFringe, r + 1 + kInkFringe, b + 1 + kInkFringe});
}

const std::int32_t kFramedBoxTemplate = 57;

}  // namespace

// The preference counts from 1, so status 1 is the first preset. Zero, negative values and
// anything past the table give 300.
short ViewRateOfPreference(int status) {
  constexpr short kOtherwise = 300;
  const int count = static_cast<int>(vorne::kViewRatePresets.size());
  return status >= 1 && status <= count ? vorne::kViewRatePresets[static_cast<std::size_t>(status - 1)].rate
                                        : kOtherwise;
}

// Registers the view with the equation as its drawer. Neither the pane nor the equation is freed
// by the destructor, which releases the two offscreen images and the drag region.
CEqView::CEqView(vorne::Canvas* pane, CEqn* eqn) : m_Pane(pane) {
  m_Eqn = eqn;
  if (m_Eqn) m_Eqn->m_Draw = this;
}

CEqView::~CEqView() {
  delete m_OffScreen;
  m_OffScreen = nullptr;
  delete m_OffScreenCopy;
  m_OffScreenCopy = nullptr;
  vorne::DisposeRgn(m_DragRgn);
  m_DragRgn = nullptr;
}

// The sides are held to 32767 so that they fit 16-bit drawing coordinates. The corner of the work
// area stays put, and the result is that of rebuilding the images for the new size.
int CEqView::eq_set_work_rect(unsigned int width, unsigned int height) {
  if (!m_Eqn) return 0;
  HRect& w = m_Eqn->m_WorkRect;
  w.right = w.left + static_cast<std::int32_t>(std::min<unsigned>(width, 32767));
  w.bottom = w.top + static_cast<std::int32_t>(std::min<unsigned>(height, 32767));
  return eq_make_offscreen_bitmap();
}

long CEqView::eq_need_memory_offscreen_bitmap(vorne::Rect r) {
  // A row in whole groups of 16 pixels, eight bytes a group; the division
  // rounds towards minus infinity, so an inverted rectangle needs nothing.
  constexpr long kGroupPixels = 16, kBytesPerGroup = 8;
  // Adding 15 before dividing rounds up to whole groups: 16 pixels make one group and 8 bytes, 17
  // make two groups and 16 bytes.
  const long padded = static_cast<long>(r.right) - r.left + kGroupPixels - 1;
  const long groups = padded / kGroupPixels - (padded % kGroupPixels < 0 ? 1 : 0);
  return groups * kBytesPerGroup;
}

namespace {

// A new image of `bounds` holding what `old` held over `kept`.
std::unique_ptr<HOffScreen> ResizedOffScreen(HOffScreen& old, const vorne::Rect& bounds, const vorne::Rect& kept) {
  // The bounds have to be set before the image is created from them. On failure the result is null
  // and the old image is untouched, so the caller can still choose what to do with it.
  auto resized = std::make_unique<HOffScreen>();
  vorne::Rect b = bounds;
  resized->SetBound(b);
  resized->CreateOffScreen();
  if (resized->IsEmpty()) return nullptr;
  vorne::Canvas::CopyBits(*old.m_World, *resized->m_World, kept, kept, vorne::srcCopy);
  return resized;
}

// Whether `image` is an image of exactly `bounds`.
bool HoldsWholly(const HOffScreen& image, const vorne::Rect& bounds) {
  // Checks the pixels' real size and origin as well as the recorded bound, since the image is
  // reused only if drawing into it would land exactly as in a new one.
  return image.m_Bound == bounds && image.m_World->Width() == bounds.right - bounds.left &&
         image.m_World->Height() == bounds.bottom - bounds.top && image.m_World->Origin().h == bounds.left &&
         image.m_World->Origin().v == bounds.top;
}

}  // namespace

// Keeps, resizes or replaces the pair of images to match the work area. The pair is kept or
// resized when both images exist and hold pixels; otherwise, or when resizing fails, both are
// dropped and made afresh. A return of 0 after that leaves the view drawing directly to the pane.
int CEqView::eq_make_offscreen_bitmap() {
  if (!m_Eqn) return 0;
  const std::int32_t w = AbsWidth(m_Eqn->m_WorkRect), h = AbsHeight(m_Eqn->m_WorkRect);
  const bool resize = m_OffScreen && m_OffScreenCopy && !m_OffScreen->IsEmpty() && !m_OffScreenCopy->IsEmpty();
  if (resize) {
    // What was drawn stays: the old pixels are copied into the new images,
    // and only a wider area needs drawing again.
    const std::int32_t lastWidth = AbsWidth(m_Eqn->m_WorkRect2), lastHeight = AbsHeight(m_Eqn->m_WorkRect2);
    const vorne::Rect bounds = QdRect(0, 0, w, h);
    // The part common to the area last drawn and the new one: going from 400 by 300 to 500 by 200
    // keeps 400 by 200.
    const vorne::Rect kept = QdRect(0, 0, std::min(w, lastWidth), std::min(h, lastHeight));
    // Images already of this size that keep every pixel are the images a
    // resize would copy them into: a document opening sets its work area
    // several times over at one size, and each copy is two window-sized
    // images made, copied and freed.
    if (kept == bounds && HoldsWholly(*m_OffScreen, bounds) && HoldsWholly(*m_OffScreenCopy, bounds)) {
      m_DirectDraw = false;
      return 1;
    }
    std::unique_ptr<HOffScreen> first = ResizedOffScreen(*m_OffScreen, bounds, kept);
    std::unique_ptr<HOffScreen> second = first ? ResizedOffScreen(*m_OffScreenCopy, bounds, kept) : nullptr;
    // The members change hands only once both new images exist, so the view is not left with a
    // pair of different sizes.
    if (first && second) {
      delete m_OffScreen;
      delete m_OffScreenCopy;
      m_OffScreen = first.release();
      m_OffScreenCopy = second.release();
      m_DirectDraw = false;
      if (w > lastWidth && m_Eqn->m_Root) eq_draw_equation(1);
      return 1;
    }
  }
  delete m_OffScreen;
  delete m_OffScreenCopy;
  m_OffScreen = m_OffScreenCopy = nullptr;
  // Set before the images are attempted, so that an early return on failure leaves redraws going
  // straight to the pane with both pointers null.
  m_DirectDraw = true;
  auto first = std::make_unique<HOffScreen>();
  auto second = std::make_unique<HOffScreen>();
  first->SetBound(0, 0, S16(w), S16(h));
  second->SetBound(0, 0, S16(w), S16(h));
  first->CreateOffScreen();
  second->CreateOffScreen();
  if (first->IsEmpty() || second->IsEmpty()) return 0;
  m_OffScreen = first.release();
  m_OffScreenCopy = second.release();
  // Both images exist: redraws may go through them.
  m_DirectDraw = false;
  // Nothing drawn so far is in the new images.
  if (m_Eqn->m_Root) CEqn::eq_set_all_flag(m_Eqn->m_Root, EQF_DRAWN, 0);
  return 1;
}

// Only the scroll position changes here; the picture follows at the next eq_draw_equation, which
// compares it with the position last drawn.
int CEqView::eq_offset_scroll(long dx, long dy) {
  if (!m_Eqn || !m_Eqn->m_Root || (dx == 0 && dy == 0)) return 0;
  const HRect& root = m_Eqn->m_Root->m_Frame;
  if (dx) {
    long limit = AbsWidth(root) - AbsWidth(m_Eqn->m_WorkRect);
    // The lower limit is applied last on purpose. A root 500 wide in an area of 300 scrolls from 0
    // to 200, while a root narrower than the area has a negative limit and must end at 0.
    m_ScrollX = static_cast<std::int32_t>(std::max<long>(std::min<long>(dx + m_ScrollX, limit), 0));
  }
  if (dy) {
    long limit = AbsHeight(root) - AbsHeight(m_Eqn->m_WorkRect);
    m_ScrollY = static_cast<std::int32_t>(std::max<long>(std::min<long>(dy + m_ScrollY, limit), 0));
  }
  if (m_ScrollChanged) m_ScrollChanged();
  return 1;
}

void CEqView::SetBackColour() {
  // The colour the drawing pass looked up for the equation's background.
  if (m_HasBackground) Port().RGBBackColor(vorne::RGBColor{m_BackgroundRGB[0], m_BackgroundRGB[1], m_BackgroundRGB[2]});
}

void CEqView::DrawLeaf(CEq* node) {
  // A variable whose subtype has no drawing action is sent to the placeholder drawer instead of
  // eq_draw_object.
  if (node->m_Type == EQ_VARIABLE && (node->m_SubType < 0 || node->m_SubType >= kVariableActionCount)) {
    eq_draw_variable_unknown(node);
    return;
  }
  eq_draw_object(node);
}

// Draws directly or through the images, then records what was drawn. In the offscreen route the
// working image is erased and updated, copied to the second image for the next pass, and copied to
// the pane.
int CEqView::eq_draw_equation(unsigned char active) {
  if (!m_Eqn || !m_Eqn->m_Root || !m_Pane) return 0;
  vorne::PortScope paneScope(m_Pane);
  m_Pane->RGBForeColor(vorne::kBlackColor);
  m_Pane->RGBBackColor(vorne::kWhiteColor);

  const HRect& root = m_Eqn->m_Root->m_Frame;
  // The passes add these corners to frames: `now` holds the current scroll and `last` the scroll
  // at the previous draw, which lets a node's old and new places be compared.
  HRect now{root.left - m_ScrollX, root.top - m_ScrollY, root.right - m_ScrollX, root.bottom - m_ScrollY};
  HRect last{root.left - m_DrawnScrollX, root.top - m_DrawnScrollY, root.right - m_DrawnScrollX,
             root.bottom - m_DrawnScrollY};

  const bool direct =
      m_DirectDraw || !m_OffScreen || !m_OffScreenCopy || m_OffScreen->IsEmpty() || m_OffScreenCopy->IsEmpty();
  if (direct) {
    // Everything is drawn again, so nothing may stay: ink kept from the last
    // picture would be inked a second time (glyphs growing bolder, an
    // inverted selection inverted back) each time the pane is redrawn.
    eq_erase_rect(nullptr, now, last);
    eq_draw_all(now);
  } else {
    {
      // While this scope lasts, Port() is the working image, so erasing and drawing go there. It
      // closes before the copies to the second image and the pane.
      vorne::PortScope offscreen(m_OffScreen->m_World);
      eq_erase_rect(m_Eqn->m_Root, now, last);
      eq_draw(now, last);
    }
    vorne::Rect area = QdRect(0, 0, AbsWidth(m_Eqn->m_WorkRect), AbsHeight(m_Eqn->m_WorkRect));
    // The second image is a snapshot of the finished picture. The next pass reads unchanged nodes
    // from it while the working image is being erased and redrawn.
    vorne::Canvas::CopyBits(*m_OffScreen->m_World, *m_OffScreenCopy->m_World, area, area, vorne::srcCopy);
    vorne::RGBColor fore = m_Pane->ForeColor(), back = m_Pane->BackColor();
    m_Pane->RGBForeColor(vorne::kBlackColor);
    m_Pane->RGBBackColor(vorne::kWhiteColor);
    vorne::Canvas::CopyBits(*m_OffScreen->m_World, *m_Pane, area, area, vorne::srcCopy);
    m_Pane->RGBForeColor(fore);
    m_Pane->RGBBackColor(back);
  }
  // These are the "last" values of the next pass, so they are stored after drawing. Stored
  // earlier, they would make a scrolled or resized picture look unchanged and let stale pixels be
  // reused.
  m_DrawnScrollX = m_ScrollX;
  m_DrawnScrollY = m_ScrollY;
  m_Eqn->m_WorkRect2 = m_Eqn->m_WorkRect;
  m_Eqn->m_CalcViewRate = m_Eqn->m_ViewRate;
  // The highlight comes after the copy to the pane, which would otherwise paint over it.
  RedrawHighlight(active != 0);
  m_Pane->SetOrigin(0, 0);
  return 1;
}

// Clears the work area except for the pixels that eq_get_live_rgn says may stay. A null root adds
// nothing to that region, so the whole area is cleared.
int CEqView::eq_erase_rect(CEq* root, HRect newOrigin, HRect oldOrigin) {
  if (!m_Eqn) return 0;
  vorne::Canvas& port = Port();
  vorne::PenState pen;
  port.GetPenState(pen);
  vorne::RGBColor fore = port.ForeColor(), back = port.BackColor();
  port.RGBForeColor(vorne::kWhiteColor);
  port.RGBBackColor(vorne::kWhiteColor);
  if (m_Eqn->m_BackColor && m_Eqn->m_ColorTable) {
    COLOR_UNIT c{};
    // If the background's colour is not found in the table, the white set above remains. In grey
    // mode the colour is reduced to its grey level first.
    if (m_Eqn->m_ColorTable->getByUID(static_cast<unsigned>(m_Eqn->m_BackColor), &c) >= 0) {
      vorne::RGBColor rgb{c.red, c.green, c.blue};
      port.RGBBackColor(m_Eqn->m_Gray ? Grey(GreyLevelOf(rgb)) : rgb);
    }
  }

  std::int32_t w = AbsWidth(m_Eqn->m_WorkRect), h = AbsHeight(m_Eqn->m_WorkRect);
  vorne::Region live;
  eq_get_live_rgn(root, newOrigin, oldOrigin, reinterpret_cast<OpaqueRgnHandle*>(&live));
  vorne::Region erase = vorne::Region::Difference(vorne::Region(vorne::IntRect{0, 0, w, h}), live);
  // The port's own clip is set aside, since the erase region replaces it for one call, and it may
  // have had none. Pen and colours are put back too, so the drawing that follows is unaffected.
  std::optional<vorne::Region> savedClip = port.Clip();
  port.SetClip(&erase);
  port.EraseRect(QdRect(0, 0, w, h));
  port.RestoreClip(savedClip);
  port.SetPenState(pen);
  port.RGBForeColor(fore);
  port.RGBBackColor(back);
  return 1;
}

// Collects the pixels of nodes that are already drawn and have not moved. An unmoved node adds its
// own area and its children are not visited; a changed one adds nothing itself, but its children
// are searched, so that an unchanged part of a changed formula survives the erase.
int CEqView::eq_get_live_rgn(CEq* node, HRect newOrigin, HRect oldOrigin, OpaqueRgnHandle* opaque) {
  // Regions travel through the drawing interface as opaque handles.
  vorne::RgnHandle rgn = reinterpret_cast<vorne::RgnHandle>(opaque);
  if (!node || !rgn || !m_Eqn) return 0;
  HRect& f = node->m_Frame;
  HRect& f2 = node->m_Frame2;
  // Frames are relative to the parent, so both are shifted in place for the comparison and for use
  // as the children's origins. The shifts are undone at the end, and a return added between them
  // would leave the frames displaced.
  Offset(f, newOrigin.left, newOrigin.top);
  Offset(f2, oldOrigin.left, oldOrigin.top);
  const HRect& work = m_Eqn->m_WorkRect;
  const HRect& lastWork = m_Eqn->m_WorkRect2;
  bool outside = f.right < work.left || f.left > work.right || f.bottom < work.top || f.top > work.bottom;
  if (!outside) {
    // Edges are compared relative to the corner of their own work area: a left edge of 110 in an
    // area starting at 10 matches one of 100 in an area starting at 0.
    auto unmoved = [&](const HRect& a, const HRect& b) {
      return a.left - work.left == b.left - lastWork.left && a.top - work.top == b.top - lastWork.top &&
             a.right - work.left == b.right - lastWork.left && a.bottom - work.top == b.bottom - lastWork.top;
    };
    if ((node->m_Flags & EQF_DRAWN) && unmoved(f, f2)) {
      vorne::Region add;
      if (node->m_Type == EQ_CHAR && node->GetAccentInfo()->m_AllAccents) {
        // Accents are compared one by one because their frames are relative to the character: one
        // can have moved over a character that stayed. An accent that moved is left out, and its
        // old ink is erased.
        for (CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent) {
          HRect af = a->m_Frame, af2 = a->m_Frame2;
          Offset(af, f.left, f.top);
          Offset(af2, f2.left, f2.top);
          bool inside = !(af.right < work.left || af.left > work.right || af.bottom < work.top || af.top > work.bottom);
          if (inside && unmoved(af, af2))
            add = vorne::Region::Union(add, OneLarger(af.left, af.top, af.right, af.bottom));
        }
        add = vorne::Region::Union(add, OneLarger(f.left + node->m_Bounds.left, f.top + node->m_Bounds.top,
                                                  f.left + node->m_Bounds.right, f.top + node->m_Bounds.bottom));
      } else if (node->m_Type == EQ_BOX && !node->m_Child) {
        // An empty box has no ink to go by, so its whole frame is kept.
        add = OneLarger(f.left, f.top, f.right, f.bottom);
      } else {
        add = OneLarger(f.left + node->m_Bounds.left, f.top + node->m_Bounds.top, f.left + node->m_Bounds.right,
                        f.top + node->m_Bounds.bottom);
      }
      *rgn = vorne::Region::Union(*rgn, add);
    } else {
      for (CEq* c = node->m_Child; c; c = c->m_Next) eq_get_live_rgn(c, f, f2, opaque);
    }
  }
  Offset(f, -newOrigin.left, -newOrigin.top);
  Offset(f2, -oldOrigin.left, -oldOrigin.top);
  return 1;
}

// Makes the clip's corner the zero point before the guides are drawn; the bounds stay relative to
// the frame.
void CEqView::DrawBound(CEq* node, const HRect& f, const HRect& clip) {
  vorne::Rect frame = QdRect(f.left - clip.left, f.top - clip.top, f.right - clip.left, f.bottom - clip.top);
  vorne::Rect bounds = QdRect(node->m_Bounds);
  __draw_bound__(m_Eqn, frame, bounds, static_cast<unsigned>(node->m_Baseline), node);
}

// Callers run this before drawing the children, which would otherwise be covered. A framed box
// takes its colour from its second child and needs that child to exist and to have one.
void CEqView::DrawBackgrounds(CEq* node) {
  if (node->m_Type == EQ_TEMPLATE && node->m_SubType == kFramedBoxTemplate && node->m_Child && node->m_Child->m_Next &&
      node->m_Child->m_Next->m_BackColor)
    eq_draw_variable_frame_background(node, node->m_Child->m_Next);
  else if (node->m_Type == EQ_BOX && node->m_Child)
    eq_draw_box_background(node);
}

// Draws a subtree without reusing old pixels. Nudges are added directly to the frame, and the
// shifted frame is the children's origin, so a nudged parent carries its contents along.
int CEqView::__eq_draw_all(CEq* node, HRect origin, const HRect& clip) {
  if (!m_Eqn || !node) return 0;
  HRect& f = node->m_Frame;
  const std::int32_t dx = origin.left + m_Eqn->eq_scale_nudge(node->m_Nudge.x);
  const std::int32_t dy = origin.top + m_Eqn->eq_scale_nudge(node->m_Nudge.y);
  Offset(f, dx, dy);
  if (FrameOutside(f, clip)) {
    // A node wholly outside the clip ends the branch: its children are not visited, and neither
    // its drawn flag nor its second frame is updated.
    Offset(f, -dx, -dy);
    return 0;
  }
  if (HasGuides(*m_Eqn)) DrawBound(node, f, clip);
  DrawBackgrounds(node);
  for (CEq* c = node->m_Child; c; c = c->m_Next) __eq_draw_all(c, f, clip);
  if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
    EQ_MATRIX_INFO* m = node->GetMatrixInfo();
    // Matrix rules hang from the matrix info rather than the child list, so the child loop above
    // does not reach them.
    for (const EQ_MATRIX_LINE& line : m->m_HLines)
      if (line.m_Line) __eq_draw_all(line.m_Line, f, clip);
    for (const EQ_MATRIX_LINE& line : m->m_VLines)
      if (line.m_Line) __eq_draw_all(line.m_Line, f, clip);
  } else if (!node->m_Child) {
    DrawLeaf(node);
  } else if (node->m_Type == EQ_MULTIBOX) {
    eq_draw_multibox(node);
  }
  // The master guides belong to the root alone and are drawn after its contents, so they lie on
  // top.
  if (!node->m_Parent && (m_Eqn->m_ShowMasterBaseline || m_Eqn->m_ShowMasterCenterLine)) DrawBound(node, f, clip);
  eq_draw_set_flag(node);
  Offset(f, -dx, -dy);
  // Called after the frame is back in parent-relative coordinates, which is the form the comparing
  // passes expect when they add the old origin to m_Frame2.
  eq_draw_set_frame2(node);
  return 1;
}

// Draws one node, or copies it from the last picture, and returns its next sibling so that the
// caller's loop can step on. The sibling is read at the start, and matrix rules, which are not
// walked as a list, ignore it.
CEq* CEqView::__eq_draw_normal(CEq* node, HRect newOrigin, HRect oldOrigin, const HRect& clip) {
  if (!m_Eqn || !node) return nullptr;
  if (!node->m_Parent) SetBackColour();
  CEq* next = node->m_Next;
  // Nudged nodes are skipped together with their children; __eq_draw_nudge draws the ones on the
  // nudge list at their shifted place.
  if (node->m_Nudge.x || node->m_Nudge.y) return next;
  HRect& f = node->m_Frame;
  HRect& f2 = node->m_Frame2;
  Offset(f, newOrigin.left, newOrigin.top);
  Offset(f2, oldOrigin.left, oldOrigin.top);
  // Each way out after the two shifts must run this, or the node's frames would keep the parent's
  // offset.
  auto restore = [&] {
    Offset(f, -newOrigin.left, -newOrigin.top);
    Offset(f2, -oldOrigin.left, -oldOrigin.top);
    eq_draw_set_frame2(node);
  };
  if (HasAnyGuide(*m_Eqn)) DrawBound(node, f, clip);
  if (FrameOutside(f, clip)) {
    restore();
    return next;
  }

  // An unchanged node that kept its place is copied from the previous image.
  // One that moved is drawn again: its copy would take along the fringe of
  // antialiased ink around it, and with it a neighbour's old ink (a root's
  // sign beside an index that grew), inked a second time where it lands.
  const HRect& lastWork = m_Eqn->m_WorkRect2;
  const bool kept = f.left - m_Eqn->m_WorkRect.left == f2.left - lastWork.left &&
                    f.top - m_Eqn->m_WorkRect.top == f2.top - lastWork.top;
  // Reuse also needs the same zoom, the same size, no nudge last time and some overlap with the
  // old work area. At another zoom the old pixels would have the wrong scale even if the frame
  // matched.
  bool reuse = kept && (node->m_Flags & EQF_DRAWN) && node->m_Nudge2.x == 0 && node->m_Nudge2.y == 0 &&
               m_Eqn->m_ViewRate == m_Eqn->m_CalcViewRate && AbsWidth(f) == AbsWidth(f2) &&
               AbsHeight(f) == AbsHeight(f2) && f2.right > lastWork.left && f2.left < lastWork.right &&
               f2.bottom > lastWork.top && f2.top < lastWork.bottom;
  // A node that was cut by an edge of the old area is copied only if no missing part would now
  // show. With an old left of -5 a new left of -5 passes, but -3 fails, as two more columns would
  // be needed. On the far edges the old area must also be at least as large as the clip.
  if (reuse && f2.left < lastWork.left) reuse = f2.left >= f.left;
  if (reuse && f2.right > lastWork.right) reuse = f2.left <= f.left && AbsWidth(lastWork) >= AbsWidth(clip);
  if (reuse && f2.top < lastWork.top) reuse = f2.top >= f.top;
  if (reuse && f2.bottom > lastWork.bottom) reuse = f2.top <= f.top && AbsHeight(lastWork) >= AbsHeight(clip);
  if (reuse && m_OffScreen && m_OffScreenCopy && !m_OffScreen->IsEmpty() && !m_OffScreenCopy->IsEmpty()) {
    auto pixelRect = [&](const HRect& at) {
      const std::int32_t m = kInkFringe;
      // An accented character is copied across its full frame width and from the frame's top,
      // because its accents lie outside the glyph's own bounds.
      if (node->m_Type == EQ_CHAR && node->GetAccentInfo()->m_AllAccents)
        return QdRect(at.left - m, at.top - m, at.right + 1 + m, at.top + node->m_Bounds.bottom + m);
      if (node->m_Type == EQ_BOX && !node->m_Child)
        return QdRect(at.left - m, at.top - m, at.right + 1 + m, at.bottom + 1 + m);
      return QdRect(at.left + node->m_Bounds.left - m, at.top + node->m_Bounds.top - m,
                    at.left + node->m_Bounds.right + 1 + m, at.top + node->m_Bounds.bottom + 1 + m);
    };
    vorne::Canvas& port = Port();
    vorne::RGBColor fore = port.ForeColor(), back = port.BackColor();
    port.RGBForeColor(vorne::kBlackColor);
    port.RGBBackColor(vorne::kWhiteColor);
    // The copy adds ink instead of replacing pixels. Neighbouring rectangles overlap by their
    // fringes, and a plain copy would wipe out what a neighbour has already drawn there.
    vorne::Canvas::CopyBits(*m_OffScreenCopy->m_World, *m_OffScreen->m_World, pixelRect(f2), pixelRect(f),
                            vorne::srcOr);
    port.RGBForeColor(fore);
    port.RGBBackColor(back);
    // The children are not visited, since their ink came along in the copied rectangle.
    restore();
    return next;
  }

  if (node->m_Type == EQ_BOX && node->m_Child) {
    eq_draw_box_background(node);
    for (CEq* c = node->m_Child; c;) c = __eq_draw_normal(c, f, f2, clip);
  } else if (node->m_Type == EQ_TEMPLATE) {
    if (node->m_SubType == EQTEMP_matrix) {
      EQ_MATRIX_INFO* m = node->GetMatrixInfo();
      // In this pass the matrix rules are drawn before the cells, with the matrix frame as their
      // origin.
      for (const EQ_MATRIX_LINE& line : m->m_HLines)
        if (line.m_Line) __eq_draw_normal(line.m_Line, f, f2, clip);
      for (const EQ_MATRIX_LINE& line : m->m_VLines)
        if (line.m_Line) __eq_draw_normal(line.m_Line, f, f2, clip);
    } else {
      DrawBackgrounds(node);
    }
    for (CEq* c = node->m_Child; c;) c = __eq_draw_normal(c, f, f2, clip);
  } else if (node->m_Child) {
    for (CEq* c = node->m_Child; c;) c = __eq_draw_normal(c, f, f2, clip);
    // The multibox's own drawing follows its children, as it does in __eq_draw_all.
    if (node->m_Type == EQ_MULTIBOX) eq_draw_multibox(node);
  } else {
    DrawLeaf(node);
  }
  eq_draw_set_flag(node);
  restore();
  return next;
}

// Draws the nodes on the nudge list, each at its nudged place, using the normal pass. The walk
// stops at the first entry without a node.
int CEqView::__eq_draw_nudge(HRect newOrigin, HRect oldOrigin) {
  if (!m_Eqn) return 0;
  CEqNudgeList& list = m_Eqn->m_NudgeList;
  for (CEqNudgeNode* entry = list.First(); entry && entry->m_Eq; entry = list.Next(entry)) {
    CEq* node = entry->m_Eq;
    HRect o = newOrigin, o2 = oldOrigin;
    // The parent may itself sit inside nudged nodes, so its frame is asked for with nudges
    // included, both for now and for the last picture. A node without a parent uses the given
    // origins.
    if (node->m_Parent) {
      HRect pf, pb, pf2, pb2;
      m_Eqn->eq_get_frame_nudge(node->m_Parent, pf, pb);
      m_Eqn->eq_get_frame2_nudge(node->m_Parent, pf2, pb2);
      Offset(pf, newOrigin.left, newOrigin.top);
      Offset(pf2, oldOrigin.left, oldOrigin.top);
      o = pf;
      o2 = pf2;
    }
    HPoint nudge = node->m_Nudge;
    // __eq_draw_normal turns away any node with a nudge, so the nudge is taken off and the frame
    // moved by the scaled amount instead. Both changes are undone after drawing; the stored nudge
    // is unscaled, and sx and sy are its size at the current view.
    node->m_Nudge = HPoint{};
    const std::int32_t sx = m_Eqn->eq_scale_nudge(nudge.x), sy = m_Eqn->eq_scale_nudge(nudge.y);
    vorne::Canvas& port = Port();
    auto outline = [&](const vorne::Pattern& pattern) {
      vorne::PenState pen;
      port.GetPenState(pen);
      vorne::RGBColor fore = port.ForeColor();
      // Works on a copy of the frame, read at the time of the call, so the same lambda marks
      // whichever place the node has at that moment.
      HRect f = node->m_Frame;
      Offset(f, o.left - m_Eqn->m_WorkRect.left, o.top - m_Eqn->m_WorkRect.top);
      port.PenNormal();
      port.PenPat(pattern);
      port.RGBForeColor(kGuideRed);
      port.FrameRect(QdRect(f.left + node->m_Bounds.left, f.top + node->m_Bounds.top, f.left + node->m_Bounds.right,
                            f.top + node->m_Bounds.bottom));
      port.SetPenState(pen);
      port.RGBForeColor(fore);
    };
    // This first outline marks where the node would stand without its nudge. The one after drawing
    // uses another pattern and marks where it stands now.
    if (m_Eqn->m_ShowNudgedParts) outline(kInnerGuidePattern);
    Offset(node->m_Frame, sx, sy);
    __eq_draw_normal(node, o, o2, m_Eqn->m_WorkRect);
    if (m_Eqn->m_ShowNudgedParts) outline(kGuidePattern);
    Offset(node->m_Frame, -sx, -sy);
    node->m_Nudge = nudge;
  }
  return 1;
}
