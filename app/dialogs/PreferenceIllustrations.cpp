#include "app/dialogs/PreferenceIllustrations.h"

#include "app/dialogs/CEqPrefSpaceAddition.h"
#include "app/dialogs/IllustrationMarking.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/dialogs/PreferenceTables.h"
#include "app/dialogs/PreferenceWindowParts.h"
#include "app/dialogs/PreferenceWindowDescription.h"
#include "model/CColorTable.h"
#include "model/CEq.h"
#include "model/CEqn.h"
#include "model/SpacingEntry.h"
#include "model/layout/ModelAccess.h"

#include <charconv>
#include <cstdint>

namespace vorne::dialogs {

namespace {

using E = SpacingEntry;

// Small equations, each one construct beside a letter on the baseline so
// that the construct's own position shows.
const char* const kFraction = "\\C(x)\\S(187)\\T(6){\\B{\\C(a)\\S(378)\\C(b)}\\B{\\C(c)}\\V(23)}";
const char* const kScriptFraction = "\\C(x)\\T(17){\\B{\\T(7){\\B{\\C(1)}\\B{\\C(2)}\\V(23)}}}";
const char* const kSlashFraction = "\\C(x)\\S(187)\\T(10){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}";
// A letter on each side: the fence's end gaps show on both.
const char* const kBracketFence = "\\C(x)\\T(0,3){\\B{\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}}\\V(5)\\V(6)}\\C(y)";
const char* const kRuleFence = "\\C(x)\\T(0,3){\\B{\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}}\\V(22)\\V(22)}\\C(y)";
const char* const kUnderLimit = "\\T(22){\\B{\\C(lim)}\\B{\\C(x)\\S(401)\\C(0)}}\\C(f)";
const char* const kOverLimit = "\\T(23){\\B{\\C(max)}\\B{\\C(n)}}\\C(f)";
const char* const kIllustrationScripts = "\\C(x)\\T(17){\\B{\\C(2)}}\\S(378)\\C(y)\\T(16){\\B{\\C(i)}}\\C(z)";
const char* const kScriptsAfterTemplate =
    "\\T(0,3){\\B{\\C(a)\\S(378)\\C(b)}\\V(3)\\V(4)}\\T(17){\\B{\\C(2)}}\\S(378)"
    "\\T(0,3){\\B{\\C(c)}\\V(3)\\V(4)}\\T(16){\\B{\\C(i)}}";
const char* const kLeftScripts = "\\T(20){\\B{\\C(2)}}\\C(x)\\S(378)\\T(19){\\B{\\C(i)}}\\C(y)";
const char* const kMatrix =
    "\\T(0,0){\\B{\\T(47,2,2,1,2,2){\\R(1,2){\\B{\\C(a)}\\B{\\C(c)}}\\R(1,2){\\B{\\C(b)}\\B{\\C(d)}}}}\\V(3)\\V(4)}";
const char* const kRoot = "\\C(x)\\S(187)\\T(11,0){\\B{\\C(a)\\S(378)\\C(b)}\\V(0)}";
const char* const kRootIndex = "\\C(x)\\S(187)\\T(12,0){\\B{\\C(a)\\S(378)\\C(b)}\\B{\\C(3)}\\V(0)}";
const char* const kSum = "\\T(37,0){\\B{\\C(a)\\T(16){\\B{\\C(k)}}}\\B{\\C(k)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}";
// The limits centred below and above the sign.
const char* const kCentredSum = "\\T(39,0){\\B{\\C(a)}\\B{\\C(k)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}";
const char* const kIntegral = "\\T(32,0){\\B{\\C(f)\\C(dx)}\\B{\\C(a)}\\B{\\C(b)}\\I(0,1)}";
const char* const kOverShape = "\\T(46){\\B{\\C(abc)}\\V(15)}\\C(x)";
const char* const kUnderShape = "\\T(45){\\B{\\C(abc)}\\V(16)}\\C(x)";
const char* const kOverBar = "\\T(46){\\B{\\C(ab)}\\V(23)}\\C(x)";
const char* const kAccents = "\\A(2,4){\\C(x)}\\S(378)\\A(2,3){\\C(v)}\\S(378)\\A(2,2){\\C(y)}";
const char* const kFrame = "\\C(x)\\T(57){\\B{\\C(a)\\S(378)\\C(b)}\\V(38,0)}";
const char* const kStrike = "\\C(x)\\T(56){\\B{\\C(ab)}\\V(37)}";
const char* const kOverArrow = "\\T(44){\\B{\\C(AB)}\\V(30)}\\C(x)";
const char* const kLongArrow = "\\C(A)\\T(40){\\B{\\C(f)}\\B{\\C(g)}\\V(30)}\\C(B)";
const char* const kDivision = "\\C(3)\\T(60){\\B{\\C(56)}\\V(55)}";
const char* const kNeighbours = "\\C(a)\\S(378)\\C(b)\\S(187)\\C(c)";
// Two lines: the equation's text closes the first line's slot and opens the second's.
const char* const kIllustrationTwoLines = "\\C(a)\\S(378)\\C(b)}\\B{\\T(6){\\B{\\C(c)}\\B{\\C(d)}\\V(23)}";

// The construct each entry acts on.
const char* ConstructOf(E entry) {
  switch (entry) {
    case E::kBracketEndGap:
    case E::kBracketContentGap:
    case E::kFenceMinContentWidth:
    case E::kFenceHeightStep:
    case E::kVerticalSingleGlyphLimit:
    case E::kRuledBracketsSwitch:
    case E::kRuledBracketMinSize: return kBracketFence;
    case E::kRuleFenceContentGap:
    case E::kFenceRuleThickness:
    case E::kFenceEndGap: return kRuleFence;
    case E::kNumeratorToRule:
    case E::kRuleToDenominator:
    case E::kFractionRuleOverhang:
    case E::kRuleThickness:
    case E::kFractionRuleClearance:
    case E::kBoldThickening:
    case E::kExtraBoldThickening:
    case E::kFakeBoldShift:
    case E::kRowEndsUseGlyphAdvance:
    case E::kDescentPercent:
    case E::kMinBoxAscent:
    case E::kMinBoxDescent: return kFraction;
    case E::kScriptRuleThickness: return kScriptFraction;
    case E::kSlashGap: return kSlashFraction;
    case E::kAngleDivisionWidth:
    case E::kAngleDivisionHeight: return kDivision;
    case E::kUpperLimitBaseline: return kOverLimit;
    case E::kLowerLimitBaseline:
    case E::kLimitInkClearance: return kUnderLimit;
    case E::kSuperscriptRise:
    case E::kSubscriptDrop:
    case E::kSuperscriptGap:
    case E::kAfterSuperscript:
    case E::kSubscriptGap:
    case E::kAfterSubscript:
    case E::kSuperscriptAboveInk:
    case E::kSubscriptBelowInk:
    case E::kScriptInkTolerance:
    case E::kSubscriptThenSuperscript: return kIllustrationScripts;
    case E::kSuperscriptGapAfterTemplate:
    case E::kSubscriptGapAfterTemplate:
    case E::kSuperscriptGapAfterFence:
    case E::kSubscriptGapAfterFence: return kScriptsAfterTemplate;
    case E::kLeftSuperscriptGap:
    case E::kLeftSubscriptGap: return kLeftScripts;
    case E::kMatrixRowPitch:
    case E::kMatrixColumnGap:
    case E::kMatrixRuleThickness:
    case E::kMatrixHorizontalReach:
    case E::kMatrixVerticalReach:
    case E::kMatrixRowGap: return kMatrix;
    case E::kRadicalSignHeight:
    case E::kRadicalSignDepth:
    case E::kRadicalHookGap:
    case E::kVinculumOverhang:
    case E::kRadicalRuleThickness:
    case E::kRadicandClearance:
    case E::kRadicalThickStroke:
    case E::kRadicandMinWidth:
    case E::kRadicalHookHeight:
    case E::kRadicalHookRise:
    case E::kRadicalTickWidth:
    case E::kRadicalDescentWidth:
    case E::kRadicalRiseWidth:
    case E::kRadicalWidthGrowth:
    case E::kRadicalMaxWidth:
    case E::kRadicalThinStroke:
    case E::kScriptRadicalScale: return kRoot;
    case E::kRootIndexGap:
    case E::kRootIndexJunctionGap:
    case E::kRootIndexGapGrowth:
    case E::kRootBaselineMode: return kRootIndex;
    case E::kUpperLimitToOperatorInk:
    case E::kOperatorInkToLowerLimit: return kCentredSum;
    case E::kOperatorGap:
    case E::kOperatorSlideHeight: return kSum;
    case E::kIntegralSingleGlyphLimit:
    case E::kIntegralLowerLimitOffset:
    case E::kIntegralCircleShare:
    case E::kIntegralGap:
    case E::kIntegralRaise:
    case E::kIntegralRingPen: return kIntegral;
    case E::kOverShapeBaselineGap:
    case E::kOverShapeInkGap:
    case E::kHorizontalSingleGlyphLimit:
    case E::kShapeMinWidth:
    case E::kShapeExtensionLeft:
    case E::kShapeExtensionRight:
    case E::kShapeItalicExtra:
    case E::kShapeWidthStep:
    case E::kDecorationFirstBoxSwitch:
    case E::kInnerBarGap: return kOverShape;
    case E::kUnderShapeBaselineGap:
    case E::kUnderShapeInkGap: return kUnderShape;
    case E::kShapeLineThickness:
    case E::kUnderlineOverhang: return kOverBar;
    case E::kUpperAccentLowest:
    case E::kSideAccentHeight:
    case E::kUpperAccentInkGap:
    case E::kRightAccentSpacing:
    case E::kLeftAccentSpacing:
    case E::kAccentAllowance:
    case E::kRightAccentGap:
    case E::kUpperAccentGap:
    case E::kLeftAccentGap:
    case E::kSideAccentDrop:
    case E::kAccentFontChoice: return kAccents;
    case E::kFrameTopToBaseline:
    case E::kBaselineToFrameBottom:
    case E::kFrameRectMargin:
    case E::kFrameInkMargin:
    case E::kFrameLineThickness:
    case E::kOvalLineThickness:
    case E::kOvalFrameMargin:
    case E::kFrameCornerWidth:
    case E::kFrameCornerHeight:
    case E::kFrameShapeMargin: return kFrame;
    case E::kStrikeReachAbove:
    case E::kStrokeThickness:
    case E::kStrikeReachBelow:
    case E::kStrikeReachBeyond: return kStrike;
    case E::kOverArrowBaseline:
    case E::kUnderArrowBaseline:
    case E::kArrowItalicExtra:
    case E::kCentreArrowRaise: return kOverArrow;
    case E::kOverArrowLabelGap:
    case E::kUnderArrowLabelGap:
    case E::kLongArrowReach:
    case E::kArrowMinLength:
    case E::kArrowHeadOverhang:
    case E::kArrowTailOverhang: return kLongArrow;
    case E::kLineSpacing:
    case E::kScriptLineSpacing:
    case E::kLineClearance:
    case E::kScriptLineClearance:
    case E::kMaximumWidth: return kIllustrationTwoLines;
    case E::kBoxLeftMargin:
    case E::kBoxRightMargin:
    case E::kBoxTopMargin:
    case E::kBoxBottomMargin:
    case E::kBaselineAdjust:
    case E::kUnused112: return kFraction;
    default: return nullptr;
  }
}

std::string IllustrationEquation(const std::string& content, const std::string& setting = {}) {
  return "\\INFORMATION{\\VERSION(7,2,3)}" + (setting.empty() ? std::string() : "\\SETTING{" + setting + "}") +
         "\\CONTENT{\\M(1,2){\\B{" + content + "}}}";
}

// Written without the locale, as QXF text is.
std::string IllustrationNumber(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  return error == std::errc() ? std::string(text, end) : "0";
}

// The entry made large enough to see: switches turn over, whole numbers
// step on, lengths double (a zero length becomes a fifth of the size, a
// negative one positive).
HUnit Exaggerated(E entry, const HUnit& factory) {
  switch (entry) {
    case E::kRowEndsUseGlyphAdvance:
    case E::kRuledBracketsSwitch:
    case E::kDecorationFirstBoxSwitch: return HUnit(factory.m_Unit, factory.m_Value == 1 ? 0.0f : 1.0f);
    case E::kRootBaselineMode:
    case E::kAccentFontChoice: return HUnit(factory.m_Unit, factory.m_Value + 1);
    default: break;
  }
  constexpr float kZeroLengthShown = 20.0f;  // percent of the size: about a fifth of an em
  if (factory.m_Value == 0) return HUnit(kUnitPercent, kZeroLengthShown);
  // A negative length made twice as negative often moves nothing (a limit
  // that was already met); turned positive it grows by twice its size.
  if (factory.m_Value < 0) return HUnit(factory.m_Unit, -factory.m_Value);
  return HUnit(factory.m_Unit, factory.m_Value * 2);
}

std::string SpacingSetting(int entry, const HUnit& value) {
  return "\\SPACING(" + std::to_string(entry) + "," + std::to_string(value.m_Unit) + "," +
         IllustrationNumber(value.m_Value) + ")";
}

Illustration SpacingIllustration(int number, int entry) {
  const std::string example = SpacingExampleEquation(entry);
  if (example.empty()) return {number, {}, {}};
  const HUnit changed = Exaggerated(static_cast<E>(entry), CEqn::m_FactoryEqDefineSpaceTbl[entry]);
  const char* construct = ConstructOf(static_cast<E>(entry));
  return {number, example, IllustrationEquation(construct, SpacingSetting(entry, changed))};
}

// The sizes panel: what each size is used for. No template uses the three
// user sizes (illustrations 8 to 10): their examples set a letter in them.
// The symbol sizes of a script (a sum or an integral in a subscript) and the
// third script level come from nesting.
struct SizeExample {
  int illustration;
  int size;
  const char* construct;
};
const SizeExample kSizeExamples[] = {
    // Scripts beside the letters, so the full size's tint leaves some ink black.
    {0, 0, kIllustrationScripts},
    {1, 1, kIllustrationScripts},
    {2, 2, "\\C(e)\\T(17){\\B{\\C(x)\\T(17){\\B{\\C(2)}}}}"},
    {3, 3, kSum},
    {4, 4, "\\C(x)\\T(16){\\B{\\T(37,0){\\B{\\C(a)}\\B{\\C(k)}\\B{\\C(n)}\\L(450,1)}}}"},
    {5, 10, "\\C(e)\\T(17){\\B{\\C(x)\\T(17){\\B{\\C(y)\\T(17){\\B{\\C(2)}}}}}}"},
    {6, 8, kIntegral},
    {7, 9, "\\C(x)\\T(16){\\B{\\T(32,0){\\B{\\C(f)}\\B{\\C(a)}\\B{\\C(b)}\\I(0,1)}}}"},
    {8, 5, "\\C(a)\\S(378)\\C[,,5,,,,,,,](b)"},
    {9, 6, "\\C(a)\\S(378)\\C[,,6,,,,,,,](b)"},
    {10, 7, "\\C(a)\\S(378)\\C[,,7,,,,,,,](b)"},
};

// The symbols panel: sum-symbol choices 1 to 4 and integral choices 1 to 3.
struct SymbolExample {
  int number;
  const char* setting;
  const char* construct;
};
constexpr SymbolExample kSymbolExamples[] = {
    {20006, "\\SUM(1)", "\\L(450,1)"}, {20007, "\\SUM(2)", "\\L(450,1)"}, {20011, "\\SUM(3)", "\\L(450,1)"},
    {20012, "\\SUM(4)", "\\L(450,1)"}, {20008, "\\INT(1)", "\\I(0,1)"},   {20009, "\\INT(2)", "\\I(0,1)"},
    {20010, "\\INT(3)", "\\I(0,1)"},
};

// The relation rows (illustration 96 + row): a left neighbour of each class
// before a letter. Classes 9 and 10 (letters, digits) count as ordinary
// unless kept apart, so their pictures keep them apart.
struct RelationExample {
  int spacingClass;
  const char* construct;
  bool lettersApart;
};
const RelationExample kRelationExamples[] = {
    {0, "\\C(n!b)", false},                  // ordinary: a factorial sign
    {1, "\\C[,,,,1,,,,,](f)\\C(b)", false},  // operator: no node ends in this class, so f is given it
    {2, "\\C(-b)", false},                   // sign: a minus that starts the row
    {3, "\\C(a+b)", false},                  // binary operator
    {4, "\\C(a=b)", false},                  // relation
    {5, "\\C(a\\[b\\])", false},             // opening
    {6, "\\C(\\[a\\]b)", false},             // closing
    {7, "\\C(a\\,b)", false},                // punctuation
    {8, "\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}\\C(c)", false},  // template: a fraction
    {9, "\\C(ab)", true},                                       // letter
    {10, "\\C(2b)", true},                                      // digit
};

// The widest space kind at the equation's full size: the changed drawing
// gives the illustrated row this kind against every class.
char WidestSpaceKind(CEqn& eqn) {
  constexpr int kSpaceKinds = 40;  // the kinds the space-kind menus can name
  const float size = eqn.eq_get_size_full();
  char widest = 0;
  for (int kind = 1; kind < kSpaceKinds; ++kind)
    if (eqn.eq_get_space_width(static_cast<char>(kind), size) > eqn.eq_get_space_width(widest, size))
      widest = static_cast<char>(kind);
  return widest;
}

// The mark's tint as a colour of the equation's own table, for the nodes
// of one size. The first number past the factory colours cannot be taken.
constexpr std::int32_t kTintColorUID = kFirstUserColorUID;

COLOR_UNIT TintColor() {
  // 8-bit channels widened to the table's 16 bits: 255 becomes 65535.
  constexpr std::uint16_t kChannelWidening = 257;
  COLOR_UNIT tint{};
  tint.uid = kTintColorUID;
  tint.red = static_cast<std::uint16_t>(kMarkRed * kChannelWidening);
  tint.green = static_cast<std::uint16_t>(kMarkGreen * kChannelWidening);
  tint.blue = static_cast<std::uint16_t>(kMarkBlue * kChannelWidening);
  tint.model = kColorModelRGB;
  tint.kind = 1;  // not a grey
  tint.value[0] = tint.red;
  tint.value[1] = tint.green;
  tint.value[2] = tint.blue;
  tint.tint = 1.0f;
  tint.entryMode = 1;
  return tint;
}

void TintNodesOfSize(CEq* node, std::int32_t size, std::int32_t colour) {
  for (; node; node = node->m_Next) {
    // An integral sign's symbol sizes have entries of their own.
    const std::int32_t shown = node->m_Type == EQ_INTEGRAL ? layout::IntegralSizeIndex(node->m_Size) : node->m_Size;
    if (shown == size) node->m_Color = colour;
    TintNodesOfSize(node->m_Child, size, colour);
    TintNodesOfSize(node->m_Content, size, colour);
  }
}

void TintSize(CEqn& eqn, int size) {
  if (!eqn.m_ColorTable || eqn.m_ColorTable->appendWithFixedUID(TintColor()) != kColorOK) return;
  TintNodesOfSize(eqn.m_Root, size, kTintColorUID);
}

}  // namespace

void PrepareIllustrationEquation(CEqn& eqn, const Illustration& illustration, bool changed) {
  if (illustration.tintedSize >= 0) TintSize(eqn, illustration.tintedSize);
  if (illustration.relationRow < 0 || illustration.relationRow >= kRelationCols) return;
  std::int8_t& flags = eqn.m_EqRelationTbl[prefwin::kFlags / kRelationCols][prefwin::kFlags % kRelationCols];
  if (illustration.lettersApart) flags = static_cast<std::int8_t>(flags | prefwin::kFlagApart);
  if (changed) {
    const char widest = WidestSpaceKind(eqn);
    for (int column = 0; column < kRelationCols; ++column)
      eqn.m_EqRelationTbl[illustration.relationRow][column] = widest;
  }
  if (eqn.m_Root) eqn.eq_calc_all(eqn.m_Root);
}

std::string SpacingExampleEquation(int entry) {
  if (entry < 0 || entry >= kSpaceEntryCount) return {};
  const char* construct = ConstructOf(static_cast<E>(entry));
  if (!construct) return {};
  return IllustrationEquation(construct);
}

std::vector<Illustration> PreferenceIllustrations() {
  std::vector<Illustration> all;
  for (const SpacingField& f : SpacingFields())
    all.push_back(SpacingIllustration(kIllustrationBase + f.illustration, f.spacing));
  for (const SwitchIllustration& s : SwitchIllustrations())
    all.push_back(SpacingIllustration(kIllustrationBase + s.illustration, s.spacing));
  for (const SizeExample& s : kSizeExamples) {
    Illustration picture{kSizeIllustrationBase + s.illustration, IllustrationEquation(s.construct), {}};
    picture.tintedSize = s.size;
    all.push_back(std::move(picture));
  }
  for (int button = 0; button < CEqPrefSpaceAddition::kButtons; ++button) {
    const int page = button + 1;
    const ui::PaneIDT first = FirstFieldOfPage(page);
    const SpacingField* field = first ? SpacingFieldOf(first) : nullptr;
    // The relation page shows neighbours of different classes.
    std::string example = field ? SpacingExampleEquation(field->spacing) : IllustrationEquation(kNeighbours);
    Illustration picture{CEqPrefSpaceAddition::PictureOf(button), std::move(example), {}};
    picture.button = true;
    all.push_back(std::move(picture));
  }
  all.push_back({kRelationTablePicture, IllustrationEquation(kNeighbours), {}});
  for (const RelationExample& r : kRelationExamples) {
    const std::string example = IllustrationEquation(r.construct);
    Illustration picture{kIllustrationBase + prefpane::kRelationFigure + 1 + r.spacingClass, example, example};
    picture.relationRow = r.spacingClass;
    picture.lettersApart = r.lettersApart;
    all.push_back(std::move(picture));
  }
  for (const SymbolExample& s : kSymbolExamples)
    all.push_back({s.number, IllustrationEquation(s.construct, s.setting), {}});
  std::erase_if(all, [](const Illustration& i) { return i.equation.empty(); });
  return all;
}

}  // namespace vorne::dialogs
