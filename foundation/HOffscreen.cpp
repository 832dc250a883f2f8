/*
 * Creates, fills and copies back images held outside the window. HOffScreen needs its bounds set
 * before CreateOffScreen, and SetPort then directs drawing into the image. HCOffScreen works as a
 * pair of calls: GetImage records the rectangle and its pixels, and PutImage uses both.
 */
#include "foundation/HOffscreen.h"

#include "platform/core/FrameworkException.h"
#include "platform/gfx/WindowPorts.h"

namespace {

// The window's drawing is clipped to what is visible: its whole port here.
vorne::Canvas& FocusFrontWindow() {
  vorne::Canvas* window = vorne::FrontWindowPort();
  vorne::ThrowIfNil(window);
  window->ClipRect(window->PortRect());
  return *window;
}

}  // namespace

HOffScreen::HOffScreen() = default;

HOffScreen::~HOffScreen() {
  delete m_World;
  m_World = nullptr;
}

void HOffScreen::SetBound(vorne::Rect& r) { SetBound(r.left, r.top, r.right, r.bottom); }

void HOffScreen::SetBound(short left, short top, short right, short bottom) {
  m_Bound.left = left;
  m_Bound.top = top;
  m_Bound.right = right;
  m_Bound.bottom = bottom;
}

void HOffScreen::CreateOffScreen() {
  // Remembers the current port, whose back colour is used for the erase below; SetPort does not
  // update this record.
  m_SavedDevice = vorne::GetPort();
  delete m_World;
  m_World = nullptr;
  auto* world = new vorne::CairoCanvas(m_Bound.right - m_Bound.left, m_Bound.bottom - m_Bound.top);
  // m_World is already null here and is set only at the end, so a failed image leaves the object
  // empty. Bounds from (10, 20) to (110, 70) ask for 100 by 50 pixels.
  if (!world->Valid()) {
    delete world;
    return;
  }
  // The image's local coordinates are those of its bounds; a new image is erased.
  world->SetOrigin(m_Bound.left, m_Bound.top);
  if (m_SavedDevice) world->RGBBackColor(m_SavedDevice->BackColor());
  world->EraseRect(m_Bound);
  world->RGBBackColor(vorne::kWhiteColor);
  m_World = world;
}

void HOffScreen::SetPort() { vorne::SetPort(m_World); }

HCOffScreen::HCOffScreen() = default;

HCOffScreen::~HCOffScreen() { delete m_World; }

int HCOffScreen::GetImage(vorne::Rect r) {
  vorne::Canvas& window = FocusFrontWindow();
  // Stored before the image is made, so PutImage knows the size of the area to redraw even if the
  // capture fails.
  m_Rect = r;
  vorne::Rect local = vorne::MakeRect(0, 0, r.right - r.left, r.bottom - r.top);
  delete m_World;
  m_World = new vorne::CairoCanvas(local.right, local.bottom);
  if (!m_World->Valid()) {
    delete m_World;
    m_World = nullptr;
    return 0;
  }
  vorne::Canvas::CopyBits(window, *m_World, m_Rect, local, vorne::srcCopy);
  return 1;
}

int HCOffScreen::PutImage(short h, short v) {
  vorne::Canvas& window = FocusFrontWindow();
  vorne::Rect source = vorne::MakeRect(0, 0, m_Rect.right - m_Rect.left, m_Rect.bottom - m_Rect.top);
  // Only the size comes from the captured rectangle; the position is the caller's. A 100 by 50
  // capture put at (5, 7) covers (5, 7) to (105, 57).
  vorne::Rect target = vorne::MakeRect(h, v, h + source.right, v + source.bottom);
  if (m_World)
    vorne::Canvas::CopyBits(*m_World, window, source, target, vorne::srcCopy);
  else
    window.InvalRect(target);
  return 1;
}
