// The preference window's general options, symbols and arrowheads.
#include "app/dialogs/PreferenceWindowParts.h"

namespace vorne::dialogs {

using namespace prefpane;
using namespace prefwin;
using ui::PaneIDT;

// Loads the controls from the CEqPref statics and the dialog's own members. Three controls drive
// other panes, so their pictures are redrawn by the two Show calls, which come after the values
// they depend on.
void CEqPreferenceDialog::SetDialogPrefsValues() {
  for (int i = 0; i < 3; ++i) PutQuietly(kSpaceKind + i, GetMenuIndexFromSpaceKind(*kSpaceKinds[i]));
  // A cursor move of 1 turns on the first button and 2 the second; with any other value both stay
  // off.
  PutQuietly(kCaretIntoSlot, CEqPref::sCursorMove == 1 ? 1 : 0);
  PutQuietly(kCaretAfter, CEqPref::sCursorMove == 2 ? 1 : 0);
  PutQuietly(kViewScale, CEqPref::sViewRateStatus);
  for (const GeneralBox& box : kGeneralBoxes) PutQuietly(box.pane, *box.value ? 1 : 0);
  PutQuietly(kFontMenuOption, CEqPref::sFontMenuOption == 1 ? 1 : 0);
  PutQuietly(kFontSet, MatchingFontSet(m_Fonts));
  PutQuietly(kSumSymbol, m_SumSymbol);
  PutQuietly(kIntegralSymbol, m_IntegralSymbol);
  PutQuietly(kGlyphAccents, m_GlyphAccents ? 1 : 0);
  PutQuietly(kUprightWords, m_NoUprightWords ? 1 : 0);
  ShowSymbolPictures();
  // The style is set first because ShowArrowStyle reads it back from the pane.
  PutQuietly(kArrowStyle, kArrowOwn);
  ShowArrowStyle();
}

void CEqPreferenceDialog::ShowSymbolPictures() {
  auto* sum = dynamic_cast<widgets::HPictureView*>(&Pane(kSumPicture));
  auto* integral = dynamic_cast<widgets::HPictureView*>(&Pane(kIntegralPicture));
  // The views count their pictures from the first symbol picture.
  if (sum && m_SumSymbol >= 1 && m_SumSymbol <= 4)
    sum->SetViewIndex(static_cast<std::int16_t>(kSumPictures[m_SumSymbol - 1] - kFirstSymbolPicture));
  if (integral) {
    // Every value but 1 and 2 takes the third picture, so the index stays inside the table without
    // a range check like the sum's.
    const int choice = m_IntegralSymbol == 1 ? 0 : m_IntegralSymbol == 2 ? 1 : 2;
    integral->SetViewIndex(static_cast<std::int16_t>(kIntegralPictures[choice] - kFirstSymbolPicture));
  }
}

void CEqPreferenceDialog::GeneralChanged(ui::MessageT message) {
  // The loop runs before the switch, so a message that is both a box's pane and a case below finds
  // its new value stored.
  for (const GeneralBox& box : kGeneralBoxes)
    if (box.pane == message) *box.value = static_cast<std::uint8_t>(Value(message) ? 1 : 0);
  switch (message) {
    case kViewScale: CEqPref::sViewRateStatus = static_cast<std::uint8_t>(Value(kViewScale)); break;
    case kCaretIntoSlot:
    // Both buttons share one reading: the first one on gives 1, off gives 2.
    case kCaretAfter: CEqPref::sCursorMove = Value(kCaretIntoSlot) ? 1 : 2; break;
    // The preference holds "off" while the call takes "on", hence the comparison with 0.
    case kAntiAliasOff: SetAntiAliasedTextEnabled(CEqPref::sTurnOffAntiAlias == 0); break;
    case kSpaceKind:
    case kSpaceKindShift:
    case kSpaceKindCtrl:
      *kSpaceKinds[message - kSpaceKind] = GetSpaceKindFromMenuIndex(static_cast<std::int16_t>(Value(message)));
      break;
    default: break;
  }
}

// Arrowheads.

void CEqPreferenceDialog::ShowArrows(const GLYPH& left, const GLYPH_POINT* p) {
  auto* preview = dynamic_cast<widgets::HPictureRsrcView*>(&Pane(kArrowPreview));
  if (preview) preview->SetPictureHandle(MakeArrowPicture(left, p));
  // Reads up to p[4], so p must point to at least five points.
  const std::int32_t values[] = {left.m_Height, p[1].x, p[0].x, p[0].y - p[4].y};
  for (int i = 0; i < 4; ++i) Pane(kArrowHeightText + i).SetDescriptor(std::to_string(values[i]));
  Pane(kArrowHeightText + 4).SetDescriptor("1/" + std::to_string(left.m_Units));
}

void CEqPreferenceDialog::ShowArrowStyle() {
  const std::int32_t style = Value(kArrowStyle);
  for (PaneIDT id = kFirstArrowButton; id <= kLastArrowButton; ++id) EnableIf(id, style == kArrowOwn);
  auto* preview = dynamic_cast<widgets::HPictureRsrcView*>(&Pane(kArrowPreview));
  // A shipped style is loaded into a local, so looking at one leaves m_Arrows as it was for a
  // return to the own style.
  if (style == kArrowOwn) {
    ShowArrows(m_Arrows.left, m_Arrows.p);
  } else if (ArrowHeads shipped{}; style >= kFirstArrowStyle && ShippedArrowStyle(style, shipped)) {
    ShowArrows(shipped.left, shipped.p);
  } else if (preview) {
    preview->SetPictureHandle(nullptr);
  }
  if (preview) preview->Refresh();
}

void CEqPreferenceDialog::ArrowButton(ui::MessageT button) {
  // StepArrowHeads works on m_Arrows itself; when it refuses, the preview and texts are not
  // redrawn.
  if (!StepArrowHeads(button, m_Arrows)) {
    SysBeep();
    return;
  }
  ShowArrows(m_Arrows.left, m_Arrows.p);
}

}  // namespace vorne::dialogs
