// Accents: left superscript, right superscript, above, or below the base.
#include <cstdint>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathml::AppendElement;
using vorne::mathml::WritePart;

namespace {

enum class AccentSize { kAsTyped, kOwnSize };

// An arrow mark over a letter is drawn small, as TeX's vector arrow: a
// browser draws the arrow character a full em wide, wider than the letter.
constexpr const char* kArrowMarkSize = "60%";
constexpr std::uint32_t kFirstArrow = 0x2190, kLastArrow = 0x21FF;  // the Arrows block

bool IsArrowMark(int accentCode) {
  const std::uint32_t code = CMlEntities::GetAccentCodePoint(accentCode);
  return code >= kFirstArrow && code <= kLastArrow;
}

void AppendAccentOperator(CMlXMLDocument& document, CMlXMLElement& parent, const std::string& accentText,
                          AccentSize size = AccentSize::kAsTyped, bool arrow = false) {
  CMlXMLElement op = AppendElement(document, parent, "mo");
  op.SetNamedAttribute("accent", "true");
  // A mark over or under its base keeps its own size, as the editor draws it:
  // readers stretch a hat or an arrow over the whole base unless told not to.
  if (size == AccentSize::kOwnSize) op.SetNamedAttribute("stretchy", "false");
  if (size == AccentSize::kOwnSize && arrow) op.SetNamedAttribute("mathsize", kArrowMarkSize);
  vorne::mathml::AppendText(document, op, accentText);
}
}  // namespace

bool CMlAccent::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  const std::string entity = CMlEntities::GetAccentEntity(m_iAccentCode, param.entityStyle);
  if (entity == "?") {
    // A mark with no character is left out rather than drawn as "?"; the
    // warning names it in words, never by its kind number.
    const std::string subject = CMlEntities::GetAccentNameForMessage(m_iAccentCode);
    if (vorne::mathml::WantsWarningComments(param))
      AppendWarningComment(kMlWarnAccentIgnored, subject, document, parent);
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnAccentIgnored, subject);
    CMlXMLElement target = MakePresentationSementicsStyle(content, document, parent, param.contentMarkup != 0);
    return WritePart(m_pContentBox, document, target, param);
  }
  const std::string accentText = vorne::mathml::AmpersandForm(entity);
  CMlXMLElement target = MakePresentationSementicsStyle(content, document, parent, param.contentMarkup != 0);
  switch (m_iPlacement) {
    case EQACCENT_LEFT: {
      CMlXMLElement scripts = AppendElement(document, target, "mmultiscripts");
      if (!WritePart(m_pContentBox, document, scripts, param)) return false;
      AppendElement(document, scripts, "mprescripts");
      AppendElement(document, scripts, "none");
      AppendAccentOperator(document, scripts, accentText);
      return true;
    }
    case EQACCENT_RIGHT:
    case EQACCENT_UPPER: {
      CMlXMLElement script = AppendElement(document, target, m_iPlacement == EQACCENT_RIGHT ? "msup" : "mover");
      // Readers take accent-ness from the over-script element, not its operator.
      if (m_iPlacement == EQACCENT_UPPER) script.SetNamedAttribute("accent", "true");
      if (!WritePart(m_pContentBox, document, script, param)) return false;
      AppendAccentOperator(document, script, accentText,
                           m_iPlacement == EQACCENT_UPPER ? AccentSize::kOwnSize : AccentSize::kAsTyped,
                           IsArrowMark(m_iAccentCode));
      return true;
    }
    case EQACCENT_LOWER: {
      // Not lost: the accent goes under its base.
      CMlXMLElement script = AppendElement(document, target, "munder");
      script.SetNamedAttribute("accentunder", "true");
      if (!WritePart(m_pContentBox, document, script, param)) return false;
      AppendAccentOperator(document, script, accentText, AccentSize::kOwnSize, IsArrowMark(m_iAccentCode));
      return true;
    }
    default: return WritePart(m_pContentBox, document, target, param);
  }
}
