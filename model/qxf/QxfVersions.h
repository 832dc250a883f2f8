#pragma once
// Format versions of the equation text at which its setting block changed.
// A text names its version in its information block; the readers apply the
// rules of older versions below these thresholds. Free of other headers, so
// that every reader of the format can share it.

namespace qxf {

inline constexpr double kFontsFromVersion = 2.2;              // program-font table stored
inline constexpr float kGapsFromVersion = 2.5f;               // gap table applied
inline constexpr double kArrowsFromVersion = 2.55;            // arrowhead records stored
inline constexpr double kGapRowsAfterVersion = 2.65;          // gap rows read from the text
inline constexpr double kOldArrowSpacingBelow = 2.8;          // over/under arrow gaps copied from the shape gaps
inline constexpr double kOldGapSwitchesBelow = 3.35;          // switches of the gap table's last row re-packed
inline constexpr double kCombinedStyleRowsBelow = 3.9;        // style rows 30 to 32 copied from 0, 10, 20
inline constexpr double kIntegralRaiseAfterVersion = 5.1;     // integral raise stored; older texts read 0
inline constexpr double kIntegralRingPenFromVersion = 6.2;    // ring pen stored; older texts take the rule
inline constexpr double kDecorationSwitchFromVersion = 7.21;  // first-box switch stored; older texts read 0

}  // namespace qxf
