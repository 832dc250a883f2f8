#pragma once
// Pixel images kept outside the window. HOffScreen is a surface to draw an
// equation into and copy to the window; HCOffScreen saves a rectangle of the
// front window and puts it back later (the area under a pop-up list).
#include "platform/gfx/CairoCanvas.h"

class HOffScreen {
 public:
  HOffScreen();
  virtual ~HOffScreen();
  HOffScreen(const HOffScreen&) = delete;
  HOffScreen& operator=(const HOffScreen&) = delete;

  virtual void SetBound(vorne::Rect& r);
  virtual void SetBound(short left, short top, short right, short bottom);
  // Makes a new image of the bounds' size, erased to the back colour. When no
  // image can be made (empty or huge bounds) the object stays empty.
  void CreateOffScreen();
  // Makes the image the current port; the caller puts the previous port back.
  void SetPort();
  bool IsEmpty() const { return m_World == nullptr; }

  vorne::CairoCanvas* m_World = nullptr;
  vorne::Canvas* m_SavedDevice = nullptr;
  vorne::Rect m_Bound;
};

class HCOffScreen {
 public:
  HCOffScreen();
  virtual ~HCOffScreen();
  HCOffScreen(const HCOffScreen&) = delete;
  HCOffScreen& operator=(const HCOffScreen&) = delete;

  // Captures `r` of the front window: 1, or 0 when no image could be made.
  // Throws the framework's 'nilP' when no window is open.
  int GetImage(vorne::Rect r);
  // Puts the captured image back with its top-left at (h, v), or marks that
  // area for redrawing when nothing was captured. Always 1.
  int PutImage(short h, short v);

  vorne::Rect m_Rect;
  vorne::CairoCanvas* m_World = nullptr;
};
