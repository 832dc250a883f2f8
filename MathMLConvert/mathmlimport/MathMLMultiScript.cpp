// Multiscripts: columns of scripts on both sides of a base, or a left accent.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr int kLeftSuperscriptPlacement = 0;
const char* const kPrescriptsMark = "mprescripts";
const char* const kNoScript = "none";

// The template numbers of one side: both scripts, the lower only, the upper only.
struct SideTemplates {
  int both;
  int lowerOnly;
  int upperOnly;
};
constexpr SideTemplates kRightSide = {EQTEMP_subscript_superscript, EQTEMP_subscript, EQTEMP_superscript};
constexpr SideTemplates kLeftSide = {EQTEMP_lsubscript_lsuperscript, EQTEMP_lsubscript, EQTEMP_lsuperscript};

std::string NameOf(const MathMLChildren& children, int n) {
  CMlXMLNode element;
  return CMlMathML::GetChildElementByNumber(children, n, 0, element) ? element.GetNodeName() : std::string();
}

}  // namespace

bool CMlMathML::ReadMMultiScript(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target) {
  const MathMLChildren children(element);
  const int count = GetNumOfElement(children, 0);
  if (count < 1) {
    SetError(kMlErrorIllegalMathML, "CMlMathML::ReadMMultiScript");
    return false;
  }
  int postscripts = 0, prescripts = 0, mark = 0;
  for (int n = 2; n <= count; ++n) {
    if (mark == 0 && NameOf(children, n) == kPrescriptsMark)
      mark = n;
    else
      ++(mark == 0 ? postscripts : prescripts);
  }

  if ((prescripts == 1 || prescripts == 2) && postscripts == 0 && NameOf(children, 3) == kNoScript) {
    CMlXMLNode base, accentElement;
    std::string baseText, accentText;
    std::uint16_t baseCode = 0, accentCode = 0;
    int baseCount = 0, accentCount = 0;
    if (GetChildElementByNumber(children, 1, 0, base) && GetChildElementByNumber(children, 4, 0, accentElement)) {
      GetCharacterValue(base, baseText, baseCode, baseCount);
      GetCharacterValue(accentElement, accentText, accentCode, accentCount);
      const int id = accentCount == 1 && (baseCount <= 1 || LayoutGateHolds())
                         ? CMlEntities::GetAccentImportLeftSupId(accentCode, m_param.platform, m_param.version)
                         : -1;
      if (id != -1) {
        auto* node = Append(new CMlAccent(kLeftSuperscriptPlacement, id, baseCount >= 2 ? EQTEMP_left_accent : -1),
                            target, inherited);
        return ReadChildNode(children, inherited, node->m_pContentBox, 1, 0);
      }
    }
  }

  const CMlAttribute own = OwnAttribute(element, inherited);
  auto* node = Append(new CMlMultiScript((prescripts + 1) / 2, (postscripts + 1) / 2), target, own);
  if (!ReadChildNode(children, own, node->GetBaseBox(), 1, 0)) return false;
  // Pairs of (lower, upper) from element `from` to `to`, one column each.
  auto readSide = [&](int from, int to, bool right) {
    const SideTemplates& templates = right ? kRightSide : kLeftSide;
    int column = 0;
    for (int n = from; n <= to; ++column) {
      CMlTemplate* lowerBox = right ? node->GetRightDownScriptBox(column) : node->GetLeftDownScriptBox(column);
      CMlTemplate* upperBox = right ? node->GetRightUpScriptBox(column) : node->GetLeftUpScriptBox(column);
      const bool paired = n + 1 <= to;
      const bool lowerPresent = NameOf(children, n) != kNoScript;
      const bool upperPresent = paired && NameOf(children, n + 1) != kNoScript;
      int templateNumber = templates.upperOnly;
      if (lowerPresent) {
        if (!ReadChildNode(children, own, lowerBox, n, 0)) return false;
        if (upperPresent && !ReadChildNode(children, own, upperBox, n + 1, 0)) return false;
        templateNumber = upperPresent ? templates.both : templates.lowerOnly;
      } else if (paired && !ReadChildNode(children, own, upperBox, n + 1, 0)) {
        return false;
      }
      if (right)
        node->SetRightTemplateNumber(column, templateNumber);
      else
        node->SetLeftTemplateNumber(column, templateNumber);
      n += paired ? 2 : 1;
    }
    return true;
  };
  if (!readSide(2, mark == 0 ? count : mark - 1, true)) return false;
  return mark == 0 || readSide(mark + 1, count, false);
}
