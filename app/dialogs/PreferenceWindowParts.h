#pragma once
// What the preference window's parts share: its fixed numbers, the general
// options it backs up, and small helpers for fonts, sizes and the default look.
// Only the window's own files include it.
#include "app/dialogs/CEqPreferenceDialog.h"
#include "app/dialogs/ArrowPicture.h"
#include "app/dialogs/CEqPrefSpaceAddition.h"
#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/PreferenceFontSets.h"
#include "app/dialogs/ShippedArrowStyles.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/dialogs/PreferenceTables.h"
#include "app/dialogs/PreferenceWindowDescription.h"
#include "app/widgets/HUnitEditText.h"
#include "app/widgets/MultiPanelViews.h"
#include "app/widgets/PictureViews.h"
#include "app/widgets/WidgetMessages.h"
#include "editor/CEqEdit.h"
#include "editor/EquationLook.h"
#include "foundation/OpenTypeFontNames.h"
#include "foundation/UtilStrings.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/core/PString.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/gfx/TextAntialias.h"
#include "platform/ui/Beep.h"
#include "platform/ui/EditText.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

namespace vorne::dialogs::prefwin {

using namespace prefpane;
using ui::PaneIDT;

inline constexpr int kDecimals = 4;
// The full size may be 1 to 127.99 points (as Size > Other Size takes); no
// other size may pass the same bound or fall to nothing.
inline constexpr float kMinFullSizePoints = 1;
inline constexpr float kMaxSizePoints = 127.99f;
// The window opens 200 right and 100 down from the screen's corner the first
// time; a stored place keeps 25 pixels of title bar on the screen.
inline constexpr short kFirstLeft = 200, kFirstTop = 100, kTitleBarRoom = 25;
// Relation table bytes past the gaps: two special kinds, eight per-size
// switches and the flags.
inline constexpr int kSpecialKind1 = 121, kSpecialKind2 = 122, kFirstSizeSwitch = 123, kFlags = 131;
inline constexpr int kGapCells = 121;
// Flags byte: sizes 8 and 9, classes 9 and 10 kept apart, two layout switches.
inline constexpr std::int8_t kFlagLargeSizes = 1, kFlagApart = 2, kFlagSwitch2 = 4, kFlagSwitch3 = 8;
// Relation rows and columns 10 and 11 (items) are only for classes 9 and 10 kept apart.
inline constexpr int kFirstApartItem = 10;
// Style groups: entries 11 g + row, the large-symbol entry 33 + g, the other fonts 36 + g.
inline constexpr int kSymbolEntry = 33, kEtcEntry = 36;
// Illustrations of the switches.
// The spacing entries the switch controls write.
inline constexpr int kGapEntry = 121, kNoDivideEntry = 123, kLineGapEntry = 133, kTightEntry = 143, kCountEntry = 145;
// Linked percent fields: a (spacing 98), b (96) and c (97).
inline constexpr PaneIDT kLinkA = 1124, kLinkB = 1125, kLinkC = 1126;
inline constexpr PaneIDT kLineGapField = 1007;
// The arrow-style items: the equation's own arrows, none, then shipped styles.
inline constexpr int kArrowOwn = 1, kArrowNone = 2, kFirstArrowStyle = 3;
// The item of the view-scale pop-up the factory settings choose, and their font set.
inline constexpr int kFactoryViewScale = 4, kFactoryFontSet = 4;
// Sum-symbol pictures for items 1 to 4 and integral pictures for 1, 2 and others.
inline constexpr int kSumPictures[] = {20006, 20007, 20011, 20012};
inline constexpr int kIntegralPictures[] = {20008, 20009, 20010};
inline constexpr std::int16_t kFactorySumSymbol = 1, kFactoryIntegralSymbol = 1, kFactoryGlyphAccents = 1;

// The fifteen general options, in the order of their backups.
inline unsigned char* const kGeneralValues[kGeneralValueCount] = {
    reinterpret_cast<unsigned char*>(&CEqPref::sKindOfSpace),
    reinterpret_cast<unsigned char*>(&CEqPref::sKindOfSpace_Shift),
    reinterpret_cast<unsigned char*>(&CEqPref::sKindOfSpace_Ctrl),
    &CEqPref::sViewRateStatus,
    &CEqPref::sGroupButtonsStatus,
    &CEqPref::sToolbarStatus,
    &CEqPref::sAutoRecoveryON,
    &CEqPref::sCursorMove,
    &CEqPref::sPreferredFontSizeUnit,
    &CEqPref::sKeepSelection,
    &CEqPref::sAlertDifferentFormat,
    &CEqPref::sCheckMissingFonts,
    &CEqPref::sAutoSaveWhenSuspended,
    &CEqPref::sCheckUpdate,
    &CEqPref::sTurnOffAntiAlias,
};

// Check boxes that are one general option each.
struct GeneralBox {
  PaneIDT pane;
  std::uint8_t* value;
};
inline const GeneralBox kGeneralBoxes[] = {
    {kAutoRecovery, &CEqPref::sAutoRecoveryON},         {kAlertFormat, &CEqPref::sAlertDifferentFormat},
    {kKeepSelection, &CEqPref::sKeepSelection},         {kMissingFonts, &CEqPref::sCheckMissingFonts},
    {kSaveOnSuspend, &CEqPref::sAutoSaveWhenSuspended}, {kCheckUpdate, &CEqPref::sCheckUpdate},
    {kAntiAliasOff, &CEqPref::sTurnOffAntiAlias},
};
inline std::int8_t* const kSpaceKinds[] = {&CEqPref::sKindOfSpace, &CEqPref::sKindOfSpace_Shift,
                                           &CEqPref::sKindOfSpace_Ctrl};

inline std::string SlotName(const unsigned char* slot) {
  return PStringToString(slot).substr(0, kFontNameSlotBytes - 1);
}

inline void SetSlotName(unsigned char* slot, const std::string& name) {
  const std::size_t n = std::min<std::size_t>(name.size(), kFontNameSlotBytes - 1);
  std::memset(slot, 0, kFontNameSlotBytes);
  slot[0] = static_cast<unsigned char>(n);
  std::memcpy(slot + 1, name.data(), n);
}

inline int FindItem(const ui::LPane& popup, const std::string& text) {
  const auto& items = popup.Items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i) + 1;
  return 0;
}

// The name an OpenType face of the program's families shows as ("QX Schola Bold").
inline std::string ComposedName(const std::string& name, std::int16_t face) {
  switch (face) {
    case kRowFaceBold: return name + " Bold";
    case kRowFaceItalic: return name + " Italic";
    case kRowFaceBoldItalic: return name + " Bold Italic";
    case kRowFaceExtraBold: return name + " ExtraBold";
    case kRowFaceExtraBoldItalic: return name + " ExtraBold Italic";
    default: return name;
  }
}

inline bool IsOpenType(const std::string& name, std::int16_t face) {
  Str255 pascal;
  PStringFromText(name, pascal);
  return isOpenTypeFont(pascal, face, nullptr);
}

// A family the fonts do not know may be an OpenType family stored apart
// from its face: it is looked for as the full name of that face.
inline void ExpandToFullName(std::string& name, std::int16_t& face) {
  if (FontRegistry::Instance().FamilyFromName(name) != kNoFontFamily) return;
  Str255 family;
  Str255 full;
  PStringFromText(name, family);
  short expandedFace = face;
  if (!Expand_OTF_FamilyAndStyle_Into_Fullname(family, expandedFace, full)) return;
  name = PStringToString(full);
  face = expandedFace;
}

// The item of the family that draws a name the menu does not list, such as a
// document's name for a font this machine has under another name (0: none).
inline int FindItemDrawingAs(const ui::LPane& popup, const std::string& name) {
  const FontRegistry& fonts = FontRegistry::Instance();
  const FontFamily family = fonts.FamilyFromName(name);
  if (family == kNoFontFamily) return 0;
  const FontFace& drawn = fonts.Face(family);
  const auto& items = popup.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const FontFamily listed = fonts.FamilyFromName(items[i]);
    if (listed == kNoFontFamily) continue;
    const FontFace& face = fonts.Face(listed);
    if (face.file == drawn.file && face.index == drawn.index) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The item that shows the font (0: none). A name not in the menu as it
// stands is looked for as a full name expanded from its family, an OpenType
// full name also as its family, whose face then replaces `face`, and a name
// the fonts know under another name as the family that draws it
// (`underAnotherName` is then set).
inline int FindFontItem(const ui::LPane& popup, std::string& name, std::int16_t& face, bool& underAnotherName) {
  underAnotherName = false;
  ExpandToFullName(name, face);
  if (const int item = FindItem(popup, name)) return item;
  if (IsOpenType(name, 0)) {
    Str255 full;
    Str255 family;
    PStringFromText(name, full);
    short familyFace = face;
    const bool styled = Simplify_OTF_FullName_Into_FamilyAndFace(full, face, family, familyFace);
    face = familyFace;
    if (const int item = FindItem(popup, PStringToString(family))) return item;
    if (styled) return 0;
  }
  const int item = FindItemDrawingAs(popup, name);
  underAnotherName = item != 0;
  return item;
}

inline float Points(const HUnit& size, float full) { return size.to_point(full); }

// A size brought within its bounds, in its own unit.
inline HUnit Bounded(HUnit size, float full, float minimum) {
  const float points = Points(size, full);
  if (std::isfinite(points) && points >= minimum && points <= kMaxSizePoints) return size;
  const float unit = Points(HUnit(size.m_Unit, 1), full);
  if (!(unit > 0) || !std::isfinite(unit)) return HUnit(kUnitPoint, std::clamp(points, minimum, kMaxSizePoints));
  size.m_Value = std::clamp(std::isfinite(points) ? points : minimum, minimum, kMaxSizePoints) / unit;
  return size;
}

// The application's default tables, fonts, arrowheads and switches.
inline EquationLook DefaultLook() {
  EquationLook look;
  std::copy(std::begin(CEqn::m_DefaultEqDefineSizeTbl), std::end(CEqn::m_DefaultEqDefineSizeTbl), look.sizes);
  std::copy(std::begin(CEqn::m_DefaultEqDefineSpaceTbl), std::end(CEqn::m_DefaultEqDefineSpaceTbl), look.spacings);
  std::memcpy(look.styles, CEqn::m_DefaultEqDefineStyleTbl, sizeof look.styles);
  std::memcpy(look.relations, CEqn::m_DefaultEqRelationTbl, sizeof look.relations);
  std::memcpy(look.fonts, CEqn::m_DefaultEqFontTbl, sizeof look.fonts);
  look.leftArrow = CEqn::m_DefaultLeftArrowGlyph;
  look.leftArrow.m_Points = nullptr;
  std::copy(std::begin(CEqn::m_DefaultLeftArrowGlyphTbl), std::end(CEqn::m_DefaultLeftArrowGlyphTbl),
            look.leftArrowPoints);
  look.rightArrow = CEqn::m_DefaultRightArrowGlyph;
  look.rightArrow.m_Points = nullptr;
  std::copy(std::begin(CEqn::m_DefaultRightArrowGlyphTbl), std::end(CEqn::m_DefaultRightArrowGlyphTbl),
            look.rightArrowPoints);
  look.sumSymbol = CEqn::m_DefaultSumSymbolIdx;
  look.integralSymbol = CEqn::m_DefaultIntSymbolIdx;
  look.glyphVectorAccents = CEqn::m_DefaultUseGlyphVectorAccent;
  look.noUprightVariableForWord = CEqn::m_Default_noUCVariableForWord;
  return look;
}

inline ArrowHeads HeadsOf(const GLYPH& left, const GLYPH_POINT* p, const GLYPH& right, const GLYPH_POINT* q) {
  ArrowHeads heads{left, {}, right, {}};
  std::copy(p, p + kArrowPointCount, heads.p);
  std::copy(q, q + kArrowPointCount, heads.q);
  heads.left.m_Points = heads.right.m_Points = nullptr;
  return heads;
}

}  // namespace vorne::dialogs::prefwin
