// The entries of an equation's spacing table, by what each one holds. The
// table is stored whole in QXF texts, style sets and preferences, so an
// entry's number never changes; every reader names the entry through this
// enum. Lengths are converted at the point size of the node that uses them;
// "bare" entries are read as the stored number, whatever their unit.
// Header-only and free of other model headers, so that the conversion engine
// can include it as well.
#pragma once

inline constexpr int kSpaceEntryCount = 146;

// clang-format off
enum class SpacingEntry : int {
  kBracketEndGap = 0,             // gap at each end of a glyph-drawn bracket-family delimiter
  kBracketContentGap = 1,         // gap between a bracket-like delimiter and its content
  kRuleFenceContentGap = 2,       // gap next to a ruled delimiter (single, double, triple line)
  kFenceRuleThickness = 3,        // stroke of ruled delimiters and horizontal rules, before bold
  kNumeratorToRule = 4,           // least distance from the numerator's baseline down to the rule
  kRuleToDenominator = 5,         // distance from the rule down to the denominator's baseline
  kFractionRuleOverhang = 6,      // how far a fraction or division rule reaches past its content
  kRuleThickness = 7,             // fraction, division and underline rules at the text sizes
  kScriptRuleThickness = 8,       // the same rules in script contexts
  kSlashGap = 9,                  // gap beside the slash of diagonal and slash fractions
  kUpperLimitBaseline = 10,       // least distance from an upper limit's baseline down to the base's
  kLowerLimitBaseline = 11,       // least distance from the base's baseline down to a lower limit's
  kLimitInkClearance = 12,        // least gap between the inks of a base and its limits
  kSuperscriptRise = 13,          // superscript baseline above the base's baseline
  kSubscriptDrop = 14,            // subscript baseline below the base's baseline
  kSuperscriptGap = 15,           // gap before a superscript template (and a left-script one)
  kAfterSuperscript = 16,         // gap after a superscript template
  kMatrixRowPitch = 17,           // least baseline-to-baseline distance of matrix rows
  kMatrixColumnGap = 18,          // gap between matrix columns
  kMatrixRuleThickness = 19,      // matrix rule lines, truncated, at least 1
  kMatrixHorizontalReach = 20,    // how far a horizontal matrix line reaches past the columns
  kMatrixVerticalReach = 21,      // how far a vertical matrix line reaches past the rows
  kRadicalSignHeight = 22,        // least height of the radical's baseline below its top
  kRadicalSignDepth = 23,         // least depth of the radical below its baseline
  kRootIndexGap = 24,             // vertical gap between a root index's ink and its anchor
  kRootIndexJunctionGap = 25,     // horizontal gap between the index and the hook's junction
  kRadicalHookGap = 26,           // gap between the radical's hook and the radicand
  kVinculumOverhang = 27,         // how far the vinculum reaches past the radicand
  kRadicalRuleThickness = 28,     // rule of the radical sign
  kRadicandClearance = 29,        // least gap between the radicand's ink and the vinculum
  kUpperLimitToOperatorInk = 30,  // upper limit's baseline down to a large operator's ink top
  kOperatorInkToLowerLimit = 31,  // a large operator's ink bottom down to the lower limit's baseline
  kOperatorGap = 32,              // gap between a large operator (with its limits) and its operand
  kOverShapeBaselineGap = 33,     // least distance from an over shape's baseline down to the content's
  kUnderShapeBaselineGap = 34,    // least distance from the content's baseline down to an under shape's
  kShapeLineThickness = 35,       // bars of over and under shapes, before bold
  kOverShapeInkGap = 36,          // least gap from an over shape down to the content's ink
  kUpperAccentLowest = 37,        // lowest position of an upper accent above the baseline
  kUnused38 = 38,                 // kept in files; no rule reads it
  kSideAccentHeight = 39,         // height of a left or right accent's bottom above the baseline
  kUpperAccentInkGap = 40,        // gap between a character's ink and an upper accent
  kFrameTopToBaseline = 41,       // least distance from an enclosing frame's top to the baseline
  kBaselineToFrameBottom = 42,    // least distance from the baseline to the frame's bottom
  kFrameRectMargin = 43,          // horizontal margin of the plain rectangle frames
  kFrameInkMargin = 44,           // vertical margin between a frame and the content's ink
  kFrameLineThickness = 45,       // line of an enclosing frame
  kStrikeReachAbove = 46,         // how far a negating stroke reaches above the content
  kStrokeThickness = 47,          // negating strokes and through-bars, before bold
  kOverArrowBaseline = 48,        // least distance from an over arrow's baseline to the content's
  kUnderArrowBaseline = 49,       // least distance from the content's baseline to an under arrow's
  kOverArrowLabelGap = 50,        // gap between a long arrow and the label above it
  kUnderArrowLabelGap = 51,       // gap between a long arrow and the label below it
  kUnused52 = 52,                 // kept in files; no rule reads it
  kUnused53 = 53,                 // kept in files; no rule reads it
  kUnused54 = 54,                 // kept in files; no rule reads it
  kLineSpacing = 55,              // baseline to baseline of lines at the text sizes (the toolbar's value)
  kScriptLineSpacing = 56,        // the same at the script sizes
  kBoxLeftMargin = 57,            // margins of the equation's picture
  kBoxRightMargin = 58,
  kBoxTopMargin = 59,
  kBoxBottomMargin = 60,
  kFenceEndGap = 61,              // gap at each end of a ruled or angle delimiter
  kSubscriptGap = 62,             // gap before a subscript template
  kAfterSubscript = 63,           // gap after a subscript template
  kLongArrowReach = 64,           // how far a long arrow reaches past its labels
  kLineClearance = 65,            // least gap between a line and the one above, text sizes
  kScriptLineClearance = 66,      // the same at the script sizes
  kVerticalSingleGlyphLimit = 67,  // tallest delimiter drawn as one glyph
  kHorizontalSingleGlyphLimit = 68,  // widest horizontal shape drawn as one glyph
  kIntegralSingleGlyphLimit = 69,  // tallest stretchy integral drawn as one glyph
  kArrowMinLength = 70,           // least length of a long arrow
  kShapeMinWidth = 71,            // least width of an over or under shape
  kArrowHeadOverhang = 72,        // how far an arrow's head reaches past its label
  kShapeExtensionLeft = 73,       // how far an over or under shape reaches left of its content
  kRadicalThickStroke = 74,       // the radical's down-stroke pen at the full size
  kRadicandMinWidth = 75,         // least width of a radicand
  kRadicalHookHeight = 76,        // bare: share of the radical's height where the hook starts
  kRadicalHookRise = 77,          // bare: share of the height the hook rises (76 + 77: index anchor)
  kRadicalTickWidth = 78,         // bare: first part of the hook's width, the tick
  kRadicalDescentWidth = 79,      // bare: second part, down to the junction under the index
  kRadicalRiseWidth = 80,         // bare: third part, up to the vinculum
  kRadicalWidthGrowth = 81,       // bare: growth of the hook width for tall radicands
  kRadicalMaxWidth = 82,          // largest hook width
  kFenceMinContentWidth = 83,     // least content width inside delimiters
  kFenceHeightStep = 84,          // one step of a delimiter's extra height
  kRadicalThinStroke = 85,        // the radical's thin strokes at the full size
  kArrowTailOverhang = 86,        // how far an arrow's tail reaches past its label
  kSuperscriptAboveInk = 87,      // superscript baseline relative to a template base's ink top
  kSubscriptBelowInk = 88,        // subscript baseline relative to a template base's ink bottom
  kSuperscriptGapAfterTemplate = 89,  // gap before a superscript following a template
  kSubscriptGapAfterTemplate = 90,    // gap before a subscript following a template
  kScriptInkTolerance = 91,       // tolerance between the baseline and the ink rule of scripts
  kOperatorSlideHeight = 92,      // tallest operand that may slide beside a large operator's limits
  kMatrixRowGap = 93,             // least gap between one matrix row's bottom and the next's top
  kScriptRadicalScale = 94,       // bare: thinning of radical strokes at the script sizes
  kFractionRuleClearance = 95,    // least gap between a fraction's ink and its rule
  kMinBoxAscent = 96,             // least ascent of a slot box
  kMinBoxDescent = 97,            // least descent of a slot box
  kDescentPercent = 98,           // bare: share of a size below the baseline, percent
  kBoldThickening = 99,           // bare: percent a bold rule or stroke is thickened by
  kRightAccentSpacing = 100,      // gap between a character's ink and a right accent
  kLeftAccentSpacing = 101,       // the same for left accents
  kAccentAllowance = 102,         // room kept beside characters with accents
  kLeftSuperscriptGap = 103,      // gap after a left-superscript template
  kLeftSubscriptGap = 104,        // gap after a left-subscript template
  kShapeExtensionRight = 105,     // how far an over or under shape reaches right of its content
  kShapeItalicExtra = 106,        // extra width of an over shape on an italic last character
  kArrowItalicExtra = 107,        // extra length of an arrow over an italic last character
  kRightAccentGap = 108,          // gap between a base's ink and a right-accent template's accent
  kUpperAccentGap = 109,          // gap between an upper-accent template's accent and its base
  kLeftAccentGap = 110,           // gap between a left-accent template's accent and its base
  kSideAccentDrop = 111,          // how far the base of a side-accent template moves down
  kUnused112 = 112,               // kept in files; no rule reads it
  kIntegralLowerLimitOffset = 113,  // horizontal offset of an integral's lower limit
  kIntegralCircleShare = 114,     // bare: ring of a contour integral, percent of the sign's advance
  kSuperscriptGapAfterFence = 115,  // gap before a superscript following a closing fence
  kSubscriptGapAfterFence = 116,    // gap before a subscript following a closing fence
  kMaximumWidth = 117,            // width past which the equation's lines are shown as too wide
  kSubscriptThenSuperscript = 118,  // gap between a subscript and a superscript that follows it
  kIntegralGap = 119,             // gap between an integral (with its limits) and its operand
  kRootIndexGapGrowth = 120,      // bare: growth of the index gap for tall radicands
  kRootBaselineMode = 121,        // whole number: which line gives a root multibox its baseline
  kFakeBoldShift = 122,           // offset of the second pass of a drawn-twice bold face
  kRowEndsUseGlyphAdvance = 123,  // switch: a row's first and last characters use their glyph advance
  kUnderShapeInkGap = 124,        // least gap from the content's ink down to an under shape
  kInnerBarGap = 125,             // distance to a bar or arrow template inside the content
  kAngleDivisionWidth = 126,      // width of the angle division's slanted part
  kAngleDivisionHeight = 127,     // least height of the angle division's sign
  kUnderlineOverhang = 128,       // how far a box underline reaches past each end
  kIntegralRaise = 129,           // raise of an integral sign after the baselines are aligned
  kBaselineAdjust = 130,          // added to the baseline reported with exported pictures
  kStrikeReachBelow = 131,        // how far a negating stroke reaches below the content
  kStrikeReachBeyond = 132,       // how far a negating stroke reaches past the content's sides
  kRuledBracketsSwitch = 133,     // switch: brackets drawn as lines, not glyphs
  kRuledBracketMinSize = 134,     // least width or height of a ruled bracket
  kOvalLineThickness = 135,       // line of the oval and circle frames
  kOvalFrameMargin = 136,         // vertical margin of the oval and circle frames
  kFrameCornerWidth = 137,        // horizontal corner size of a rounded frame
  kFrameCornerHeight = 138,       // vertical corner size of a rounded frame
  kFrameShapeMargin = 139,        // horizontal margin of the polygon and rounded frames
  kExtraBoldThickening = 140,     // bare: like kBoldThickening, for extra-bold faces
  kIntegralRingPen = 141,         // pen of the ring on contour integrals
  kShapeWidthStep = 142,          // one step of an over or under shape's extra width
  kDecorationFirstBoxSwitch = 143,  // switch: the neighbour rule of first boxes covers bar templates
  kCentreArrowRaise = 144,        // raise of a centred arrow
  kAccentFontChoice = 145,        // whole number: font of some accent marks (1, 2 or the styles)
};
// clang-format on

constexpr int SpacingIndex(SpacingEntry entry) { return static_cast<int>(entry); }
