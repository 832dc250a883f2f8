// What layout decides about a radical sign (stretchy shapes sqrt and rsqrt)
// beyond its frame and rule thickness, kept on the sign's node so that every
// drawer (screen, EPS, SVG) draws the sign layout sized instead of working
// its proportions out again.
#pragma once

// At the smallest script size (the second sub-subscript size) the sign's
// rule and strokes are thinned once more, to three quarters, after the
// script thinning: the script percentage alone leaves them too heavy beside
// text that small.
inline constexpr double kSmallestScriptRadicalThinning = 0.75;

// The radical's stroke entries (thin and thick strokes) are given for a
// heavier design: the screen draws them 1/1.3 as wide.
inline constexpr double kRadicalStrokeDesignRatio = 1.3;

struct RadicalSignLayout {
  // Width of the hook (tick, descent and rise) for the radicand's height, in
  // view units: it grows with the radicand and stops at the largest hook
  // width. The sign's frame holds the same width to whole units; drawers use
  // this exact one. 0 for a sign that no root template laid out.
  float m_HookWidth = 0;
  // The stored script-thinning percentage of the sign's strokes when the
  // sign stands at a script size, 0 when its strokes keep their full weight.
  float m_ScriptThinningPercent = 0;
  // The sign stands at the smallest script size: its strokes are thinned
  // again by kSmallestScriptRadicalThinning.
  bool m_SmallestScript = false;
};
