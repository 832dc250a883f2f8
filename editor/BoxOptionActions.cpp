// The options of a box kept in its flags: the minimum ascent and descent that
// layout keeps for it (its height mode) and its underline.
#include "editor/PropertyActions.h"
#include "editor/RegisteredOperation.h"

namespace {

// Height modes: 0 none, 1 minimum ascent, 2 minimum descent, 3 both.
constexpr std::uint8_t kHeightAscent = 1;
constexpr std::uint8_t kHeightDescent = 2;
constexpr std::uint8_t kLastHeightMode = 3;
// Underline options.
constexpr BOX_UNDERLINE kUnderline4 = 4;
constexpr BOX_UNDERLINE kUnderline8 = 8;

std::uint8_t HeightMode(const CEq* box) {
  return ((box->m_Flags & EQF_MINASCENT) ? kHeightAscent : 0) | ((box->m_Flags & EQF_MINDESCENT) ? kHeightDescent : 0);
}

void SetHeightMode(CEq* box, std::uint8_t mode) {
  box->m_Flags &= ~(EQF_MINASCENT | EQF_MINDESCENT);
  if (mode & kHeightAscent) box->m_Flags |= EQF_MINASCENT;
  if (mode & kHeightDescent) box->m_Flags |= EQF_MINDESCENT;
}

std::uint8_t Underline(const CEq* box) {
  if (box->m_Flags & EQF_UNDERLINE8) return kUnderline8;
  if (box->m_Flags & EQF_UNDERLINE4) return kUnderline4;
  return 0;
}

void SetUnderline(CEq* box, BOX_UNDERLINE underline) {
  box->m_Flags &= ~(EQF_UNDERLINE4 | EQF_UNDERLINE8);
  if (underline == kUnderline4) box->m_Flags |= EQF_UNDERLINE4;
  if (underline == kUnderline8) box->m_Flags |= EQF_UNDERLINE8;
}

}  // namespace

unsigned char CAction_BoxHeight::Do(char mode) {
  CEq* box = m_Editor->m_CurBox;
  if (!box || mode < 0 || mode > kLastHeightMode) return false;
  if (HeightMode(box) == mode) return false;
  m_Target = box;
  m_SavedMode = static_cast<std::uint8_t>(mode);
  Swap();
  ed_finish_property_change(*m_Editor);
  m_State = kActionDone;
  return true;
}

void CAction_BoxHeight::Swap() {
  const std::uint8_t current = HeightMode(m_Target);
  SetHeightMode(m_Target, m_SavedMode);
  m_SavedMode = current;
}

unsigned char CAction_BoxUnderline::Do(CEq* box, BOX_UNDERLINE underline) {
  if (!box || box->m_Type != EQ_BOX) return false;
  const BOX_UNDERLINE wanted = underline == kUnderline4 || underline == kUnderline8 ? underline : 0;
  if (Underline(box) == wanted) return false;
  m_Target = box;
  m_SavedUnderline = static_cast<std::uint8_t>(wanted);
  Swap();
  ed_finish_property_change(*m_Editor);
  m_State = kActionDone;
  return true;
}

void CAction_BoxUnderline::Swap() {
  const std::uint8_t current = Underline(m_Target);
  SetUnderline(m_Target, m_SavedUnderline);
  m_SavedUnderline = current;
}

unsigned char CEqEdit::EBoxHeight(char mode) { return RunRegistered<CAction_BoxHeight>(mode); }

unsigned char CEqEdit::EBoxUnderline(CEq* box, BOX_UNDERLINE underline) {
  return RunRegistered<CAction_BoxUnderline>(box, underline);
}
