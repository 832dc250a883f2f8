#pragma once
// A palette strip of a document window: one top button per group, each
// showing its group's icon. Pressing one pops up the group's cells; choosing
// a cell performs it on the window's equation, or with Command alone adds it
// to the user's button bar. The strip also shows the key badges of the
// palette shortcuts. `CEqTemplate` and `CEqSymbol` say what a cell means.
#include "app/application/PaletteButtonRow.h"
#include "app/palettes/PalettePictureSet.h"
#include "app/palettes/PalettePopUp.h"
#include "editor/UserItemFile.h"
#include "platform/ui/Pane.h"
#include "platform/ui/PopUpSurface.h"

#include <cstdint>
#include <string>
#include <vector>

class CEqEdit;

namespace vorne::palettes {

inline constexpr ui::ClassIDT kClassTemplatePalette = FourCharCodeFromText("temp");
inline constexpr ui::ClassIDT kClassSymbolPalette = FourCharCodeFromText("symb");
// The strip's top buttons: 30 pixels square, 34 apart, from 4 pixels in.
inline constexpr int kTopButtonSide = 30;
inline constexpr int kTopButtonPitch = 34;
inline constexpr int kFirstTopButtonLeft = 4;
// How tall a strip is: its buttons, their frames and the gap below.
inline constexpr int kPaletteStripHeight = 38;
inline constexpr int kGroupsPerPalette = 18;
// Group's value of m_TipGroup once a pop-up closed, and while one tracks.
inline constexpr int kTipGroupClosed = 100;
inline constexpr int kTipGroupTracking = -1;

// What the strip saw last; the tests and the back end read it.
struct StripEvents {
  int tearOffs = 0;  // tear-off requests handed on (the tear-off windows come later)
  int lastTornGroup = -1;
};

class CPopButtonList : public ui::LPane, public PaletteButtonRow, public PopUpHost, private ui::PopUpSurfaceClient {
 public:
  CPopButtonList(const ui::PaneDescription& description, bool isTemplate);
  ~CPopButtonList() override;

  // The picture set the strip draws (the program's unless a test gives its own).
  void SetPictures(const PalettePictureSet* pictures) { m_Pictures = pictures; }
  const PalettePictureSet* Pictures() const { return m_Pictures; }

  // Whether pop-ups open: the back end shows them on a surface over the
  // window, not clipped by it. Without one no pop-up opens, as an unseen
  // pop-up would take the next key; a test without a surface may say that
  // the window stands for it.
  void SetPopUpSurface(bool present) { m_PopUpSurface = present; }

  // Builds `count` top buttons (a button per icon).
  void Pop_Initial(unsigned count);
  const std::vector<Rect>& ButtonRects() const { return m_ButtonRects; }
  int Pop_Select(Point local) const { return PopSelect(m_ButtonRects, local); }

  // PaletteButtonRow: what the window's keys use.
  int GetButtonCount() const override { return static_cast<int>(m_ButtonCount); }
  void DoPopButtonKey(Point local) override;
  void PopUpdateForToolTips(bool show, bool cells) override;

  // Pane events: a press on a top button, then the pointer and the keys while a pop-up is open.
  void ClickSelf(const ui::PaneClick& click) override;
  bool FollowsPointer() const override { return true; }
  void PointerMoved(Point local, std::uint16_t modifiers, std::uint32_t when) override;
  void PointerReleased(Point local, std::uint16_t modifiers, std::uint32_t when) override;
  // A press while the pop-up stays open (anywhere in the window, strip coordinates).
  void PopUpPressed(Point local, std::uint16_t modifiers, std::uint32_t when);
  void PointerLeft() override;
  // A top button's tooltip (its group's name).
  std::string TipAt(Point local) const override { return TopButtonTip(Pop_Select(local)); }
  bool KeyWhileOpen(const ui::KeyPress& key);
  void ModifiersChanged(std::uint16_t modifiers);
  void TimePassed(std::uint32_t when);
  // The window went to the back or lost the focus: no pop-up, no badge mode.
  void Deactivate() override;

  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;
  // The open pop-up as it shows (picture, highlight, badges) in an image of its rectangle.
  void DrawPopUp(CairoCanvas& image) const;

  const PalettePopUp& PopUp() const { return m_PopUp; }
  bool TipsShown() const { return m_TipsShown; }
  int HoverIndex() const { return m_HoverIndex; }
  int TipGroup() const { return m_TipGroup; }
  bool IsTemplate() const { return m_IsTemplate; }
  const StripEvents& Events() const { return m_Events; }
  // The engine's group number of palette group `group`.
  int EngineGroup(int group) const { return m_IsTemplate ? group : group + kFirstSymbolGroupNumber; }
  // The tooltip of a top button or of a cell of the open pop-up (its name,
  // and the hot key of the user's button made from it); empty for none.
  std::string TopButtonTip(int button) const;
  std::string CellTip(int cell) const;

  // Performs item `item` of palette group `group` on the window's equation;
  // false (with a beep) when it could not, and then nothing changed.
  virtual bool Do(short group, short item);
  // Adds the item to the user's button bar; false (with a beep where the user is told) when not.
  virtual bool Do_Register(short group, short item);

  // PopUpHost.
  std::optional<PopUpPlacement> PlaceGroup(int group) override;
  int TopButtonAt(Point window) override;
  void Choose(int group, int cell, std::uint16_t modifiers) override;
  void TearOff(int group, const Rect& where) override;
  void PopUpChanged() override;

 protected:
  CEqEdit* WindowEquation();

 private:
  // The pop-up's surface: its picture, and the pointer and keys while it shows.
  void DrawPopUpSurface(CairoCanvas& image) const override { DrawPopUp(image); }
  void SurfacePointerMoved(Point window, std::uint16_t modifiers, std::uint32_t when) override;
  void SurfacePointerPressed(Point window, std::uint16_t modifiers, std::uint32_t when) override;
  void SurfacePointerReleased(Point window, std::uint16_t modifiers, std::uint32_t when) override;
  void SurfaceKeyPressed(const ui::KeyPress& key) override { m_PopUp.KeyPressed(key); }
  void SurfaceModifiersChanged(std::uint16_t modifiers) override { m_PopUp.ModifiersChanged(modifiers); }
  void SurfaceDismissed() override { m_PopUp.Dismiss(); }
  std::string SurfaceTipAt(Point window) const override;

  static constexpr int kFirstSymbolGroupNumber = 18;
  Point WindowOrigin() const;
  Point ToWindow(Point local);
  void Register(int group, int cell);

  bool m_IsTemplate;
  unsigned m_ButtonCount = 0;
  std::vector<Rect> m_ButtonRects;
  const PalettePictureSet* m_Pictures = nullptr;
  PalettePopUp m_PopUp;
  bool m_PopUpSurface = false;
  bool m_TipsShown = false;
  int m_TipGroup = kTipGroupTracking;
  int m_HoverIndex = -1;
  StripEvents m_Events;
};

// The template palette (groups 0-17 of the engine) and the symbol palette (18-35).
class CEqTemplate : public CPopButtonList {
 public:
  explicit CEqTemplate(const ui::PaneDescription& description) : CPopButtonList(description, true) {}
};
class CEqSymbol : public CPopButtonList {
 public:
  explicit CEqSymbol(const ui::PaneDescription& description) : CPopButtonList(description, false) {}
};

// The cells that cannot become user buttons: those whose handler does
// nothing, and two whose item needs a selection to mean anything.
bool CellCanBeButton(int engineGroup, int item);
// The alert a cell already on the bar gives: list 201, item 55.
inline constexpr unsigned short kAlreadyOnBarList = 201;
inline constexpr unsigned short kAlreadyOnBarItem = 55;

}  // namespace vorne::palettes
