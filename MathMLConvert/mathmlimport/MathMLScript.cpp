// Subscripts and superscripts: integrals and big operators with limits,
// right accents, operator scripts on long bases, or a column of scripts.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
constexpr int kScriptRightSuperscriptPlacement = 1;
}

// Tries four shapes in turn and returns from the first that fits: an operator script for a long
// base, an integral or big operator with limits, a right accent, and otherwise a script column.
// Only the operator case reads next, through ReadFollowing, which sets consumed once next has
// become the body; the other shapes leave it false.
bool CMlMathML::ReadMScript(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target, bool sub,
                            bool sup, const CMlXMLNode* next, bool* consumed) {
  if (consumed) *consumed = false;
  const MathMLChildren children(element);
  CMlXMLNode base;
  if (!GetChildElementByNumber(children, 1, 0, base)) {
    SetError(kMlErrorIllegalMathML, "CMlMathML::ReadMScript");
    return false;
  }
  const int baseElements = GetNumOfElement(MathMLChildren(base), 0);
  std::string baseText;
  std::uint16_t baseCode = 0;
  int baseCount = 0;
  // Counting stops at two, so baseCount 2 means two or more UTF-16 units, and baseCode holds the
  // first of them. A surrogate pair therefore counts as two.
  GetCharacterValue(base, baseText, baseCode, baseCount);
  const bool both = sub && sup;
  const CMlAttribute own = OwnAttribute(element, inherited);
  const int platform = m_param.platform, version = m_param.version;

  // An mi holding "lim" has no child elements and a count capped at 2, so it comes here unless the
  // layout gate holds. A base wrapping exactly one element is left to the cases below.
  if (baseElements != 1 && baseCount >= 2 && !LayoutGateHolds()) {
    auto* script = Append(new CMlScript(both  ? EQTEMP_op_sub_super
                                        : sub ? EQTEMP_op_sub
                                              : EQTEMP_op_super),
                          target, own);
    if (!ReadChildNode(children, own, script->m_pBaseBox, 1, 0)) return false;
    if (both)
      return ReadChildNode(children, own, script->m_pLowerBox, 2, 0) &&
             ReadChildNode(children, own, script->m_pUpperBox, 3, 0);
    // A lone script is child 2 whichever side it belongs to; only a pair has its superscript in
    // child 3.
    return ReadChildNode(children, own, sub ? script->m_pLowerBox : script->m_pUpperBox, 2, 0);
  }

  // A sign with only a superscript does not qualify, because sub must be set.
  if (baseCount == 1 && sub) {
    st_convertintegraldata integral;
    st_convertsumdata sum;
    CMlTemplate* body = nullptr;
    CMlTemplate* lower = nullptr;
    CMlTemplate* upper = nullptr;
    if (CMlEntities::GetImportIntegralData(baseCode, platform, version, integral)) {
      auto* node = Append(new CMlIntegral(both ? EQTEMP_int_sub_super_box : EQTEMP_int_sub_box, integral.signFlag != 0,
                                          integral.kind, integral.count),
                          target, own);
      body = node->m_pBodyBox, lower = node->m_pLowerBox, upper = node->m_pUpperBox;
    } else if (CMlEntities::GetImportSumData(baseCode, platform, version, sum)) {
      auto* node = Append(new CMlSum(both ? EQTEMP_op_sub_super_box : EQTEMP_op_sub_box, sum.symbol), target, own);
      body = node->m_pBodyBox, lower = node->m_pLowerBox, upper = node->m_pUpperBox;
    }
    // body stays null when the sign is in neither table, and nothing has been appended then.
    // Otherwise the limits are read before the following element, so a failing limit leaves
    // consumed false.
    if (body) {
      if (!ReadChildNode(children, own, lower, 2, 0)) return false;
      if (both && !ReadChildNode(children, own, upper, 3, 0)) return false;
      return ReadFollowing(next, consumed, own, body);
    }
  }

  CMlXMLNode script;
  if (!GetChildElementByNumber(children, 2, 0, script)) {
    SetError(kMlErrorIllegalMathML, "CMlMathML::ReadMScript");
    return false;
  }
  std::string scriptText;
  std::uint16_t scriptCode = 0;
  int scriptCount = 0;
  GetCharacterValue(script, scriptText, scriptCode, scriptCount);
  if (scriptCount == 1) {
    const int accent = CMlEntities::GetAccentImportRightSupId(scriptCode, platform, version);
    if (accent != -1) {
      // The accent and its base take the inherited attributes, not own. The script element is not
      // read into a box, since the accent id already stands for it.
      auto* node =
          Append(new CMlAccent(kScriptRightSuperscriptPlacement, accent, baseCount >= 2 ? EQTEMP_right_accent : -1),
                 target, inherited);
      WarnUnreadArguments(children, 0, 2, element.GetNodeName());
      return ReadChildNode(children, inherited, node->m_pContentBox, 1, 0);
    }
  }

  auto* column = Append(new CMlMultiScript(0, 1), target, own);
  if (!ReadChildNode(children, own, column->GetBaseBox(), 1, 0)) return false;
  if (both) {
    if (!ReadChildNode(children, own, column->GetRightDownScriptBox(0), 2, 0) ||
        !ReadChildNode(children, own, column->GetRightUpScriptBox(0), 3, 0))
      return false;
  } else if (!ReadChildNode(children, own, sub ? column->GetRightDownScriptBox(0) : column->GetRightUpScriptBox(0), 2,
                            0)) {
    return false;
  }
  // both is tested first because sub is also true for a pair.
  column->SetRightTemplateNumber(0, both ? EQTEMP_subscript_superscript : sub ? EQTEMP_subscript : EQTEMP_superscript);
  return true;
}
