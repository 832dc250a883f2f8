#include "app/dialogs/SpacingEntryNames.h"

#include "model/SpacingEntry.h"

namespace vorne::dialogs {

namespace {

// In entry order; the entries no rule reads keep a plain name, as their
// fields are not shown.
// clang-format off
constexpr const char* kNames[kSpaceEntryCount] = {
    "Bracket end gap",                 "Bracket to content",              "Rule fence to content",
    "Fence rule thickness",            "Numerator to fraction bar",       "Fraction bar to denominator",
    "Fraction bar overhang",           "Fraction bar thickness",          "Script fraction bar thickness",
    "Gap beside a slash",              "Upper limit above base",          "Lower limit below base",
    "Limit to base clearance",         "Superscript rise",                "Subscript drop",
    "Gap before superscript",          "Gap after superscript",           "Matrix row pitch",
    "Matrix column gap",               "Matrix rule thickness",           "Matrix horizontal rule reach",
    "Matrix vertical rule reach",      "Radical sign height",             "Radical sign depth",
    "Root index height gap",           "Root index to hook",              "Radical hook to radicand",
    "Vinculum overhang",               "Radical rule thickness",          "Radicand to vinculum",
    "Upper limit to operator",         "Operator to lower limit",         "Operator to operand",
    "Over shape baseline gap",         "Under shape baseline gap",        "Over and under bar thickness",
    "Over shape to content",           "Lowest upper accent",             "Unused 38",
    "Side accent height",              "Accent to character",             "Frame top to baseline",
    "Baseline to frame bottom",        "Frame side margin",               "Frame to content",
    "Frame line thickness",            "Strike reach above",              "Strike thickness",
    "Over arrow baseline gap",         "Under arrow baseline gap",        "Arrow to upper label",
    "Arrow to lower label",            "Unused 52",                       "Unused 53",
    "Unused 54",                       "Line spacing",                    "Script line spacing",
    "Left margin",                     "Right margin",                    "Top margin",
    "Bottom margin",                   "Ruled fence end gap",             "Gap before subscript",
    "Gap after subscript",             "Long arrow reach",                "Line clearance",
    "Script line clearance",           "Largest one-glyph fence",         "Widest one-glyph shape",
    "Largest one-glyph integral",      "Shortest long arrow",             "Narrowest over or under shape",
    "Arrow head overhang",             "Shape reach left",                "Radical thick stroke",
    "Narrowest radicand",              "Radical hook height (share)",     "Radical hook rise (share)",
    "Radical tick width (share)",      "Radical descent width (share)",   "Radical rise width (share)",
    "Radical width growth (share)",    "Widest radical hook",             "Narrowest fence content",
    "Fence height step",               "Radical thin stroke",             "Arrow tail overhang",
    "Superscript above ink",           "Subscript below ink",             "Superscript gap after template",
    "Subscript gap after template",    "Script ink tolerance",            "Sliding operand height",
    "Matrix row gap",                  "Script radical thinning",         "Fraction ink to bar",
    "Least slot ascent",               "Least slot descent",              "Descent share of size",
    "Bold thickening",                 "Right accent spacing",            "Left accent spacing",
    "Room beside accents",             "Gap after left superscript",      "Gap after left subscript",
    "Shape reach right",               "Shape extra on italic",           "Arrow extra on italic",
    "Right accent gap",                "Upper accent gap",                "Left accent gap",
    "Side accent base drop",           "Reserved (no layout use)",                      "Integral lower limit offset",
    "Contour ring share",              "Superscript gap after fence",     "Subscript gap after fence",
    "Widest line",                     "Subscript to superscript",        "Integral to operand",
    "Root index gap growth",           "Root baseline line",              "Drawn bold offset",
    "Row ends use glyph advance",      "Under shape to content",          "Gap to inner bar",
    "Angle division width",            "Angle division height",           "Underline overhang",
    "Integral raise",                  "Exported baseline adjustment",    "Strike reach below",
    "Strike reach beside",             "Brackets drawn as lines",         "Least ruled bracket",
    "Oval line thickness",             "Oval frame margin",               "Frame corner width",
    "Frame corner height",             "Shaped frame side margin",        "Extra-bold thickening",
    "Contour ring pen",                "Shape width step",                "Bars count as first boxes",
    "Centre arrow raise",              "Accent font",
};
// clang-format on

}  // namespace

std::string SpacingEntryName(int entry) {
  if (entry < 0 || entry >= kSpaceEntryCount) return "Spacing " + std::to_string(entry);
  return kNames[entry];
}

}  // namespace vorne::dialogs
