// Radical signs: one call of the radical procedure per item, with the sign's
// box, stroke widths and the proportions of its hook and strokes.
#include "export/eps/EpsQueries.h"
#include "export/eps/EpsStretchyWriters.h"
#include "export/eps/EpsText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eps {

namespace {

// Spacing entries of the radical sign's shape.
// A size below this many points is drawn as the default size.
constexpr float kSmallestRadicalSize = 2;
constexpr float kDefaultRadicalSize = 12;
// Signs taller than one and a half sizes grow a tenth of the size thicker per size, up to double.
constexpr double kGrowthStart = 1.5;
constexpr double kGrowthPerSize = 0.1;
constexpr double kMaxGrowth = 2;
// The tail's end is at most one and a half hooks thick.
constexpr double kTailEndLimit = 1.5;

void Radicals(EpsContext& context, std::string& out, const EpsChain& chain, const char* procedure) {
  if (chain.empty() || !chain.front().node) return;
  CEqn& eqn = context.eqn;
  const long firstThickness = chain.front().node->m_RuleThickness;
  const float a = firstThickness < 2 ? static_cast<float>(kPoint) : static_cast<float>(firstThickness * kPoint);
  for (const EPSF& item : chain) {
    CEq* node = item.node;
    if (!node) return;
    const HRect& f = item.frame;
    const float width = static_cast<float>(std::labs(f.right - f.left) * kPoint);
    const float height = static_cast<float>(std::labs(f.bottom - f.top) * kPoint);
    float F = eq_get_size_base_plug_in(&eqn, node);
    if (F < kSmallestRadicalSize) F = kDefaultRadicalSize;
    const float lineThick = a;
    const double stroke = get_spacetbl_plug_in(&eqn, node, SpacingEntry::kRadicalThickStroke) * kPoint;
    const float b = stroke > a ? static_cast<float>(stroke) : a;
    const float e =
        static_cast<float>(std::clamp(1 + kGrowthPerSize * (height - kGrowthStart * F) / F, 1.0, kMaxGrowth));
    float tailThick = b * e;
    auto ratio = [&](SpacingEntry entry) {
      return static_cast<float>(get_spacetbl_plug_in(&eqn, node, entry) / F * kPoint);
    };
    float r1 = ratio(SpacingEntry::kRadicalTickWidth);
    float r3 = static_cast<float>(double(r1) + ratio(SpacingEntry::kRadicalDescentWidth));
    float r2 = static_cast<float>(double(r3) + ratio(SpacingEntry::kRadicalRiseWidth));
    const float rate4 = ratio(SpacingEntry::kRadicalHookHeight), rate5 = ratio(SpacingEntry::kRadicalHookRise);
    float tailEnd = static_cast<float>(
        std::max<double>(get_spacetbl_plug_in(&eqn, node, SpacingEntry::kRadicalThinStroke) * kPoint, a * 0.5) * e);
    // The hook's width as layout sized it for the radicand.
    const float tail = static_cast<float>(node->m_Radical.m_HookWidth * kPoint);
    if (tail != 0 && r2 != 0) {
      const float k = (tail / F) / r2;
      r1 *= k;
      r3 *= k;
      r2 = tail / F;
    }
    tailThick = std::min(tailThick, r3 * F);
    tailEnd = static_cast<float>(std::min<double>(tailEnd, double(r1) * F * kTailEndLimit));
    // The strokes thin at the script sizes as layout decided.
    const float s = node->m_Radical.m_ScriptThinningPercent / 100.0f;
    if (s > 0) {
      tailThick *= s;
      tailEnd *= s;
    }
    if (node->m_Radical.m_SmallestScript) {
      tailThick *= kSmallestScriptRadicalThinning;
      tailEnd *= kSmallestScriptRadicalThinning;
    }
    const double operands[] = {width, height, F,     f.left * kPoint, f.bottom * kPoint, lineThick, tailThick, r1, r2,
                               r3,    rate4,  rate5, tailEnd};
    bool first = true;
    for (double v : operands) {
      if (!first) out += ' ';
      out += Fixed(v, 3);
      first = false;
    }
    out += ' ';
    out += procedure;
    out += kLineEnd;
  }
}

}  // namespace

void epsf_save_variable_sqrt(EpsContext& context, std::string& out, const EpsChain& chain, bool) {
  context.used.sqr = true;
  Radicals(context, out, chain, "BUZ0sqr");
}

void epsf_save_variable_rsqrt(EpsContext& context, std::string& out, const EpsChain& chain, bool) {
  context.used.rsqr = true;
  Radicals(context, out, chain, "BUZ0rsqr");
}

}  // namespace eps
