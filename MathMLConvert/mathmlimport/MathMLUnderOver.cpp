// Under- and overscripts: long arrows with text, integrals and big operators
// with limits, stretchy lines, braces and arrows, wide accents, accents,
// fractions with a double or triple bar, or plain under/over scripts.
#include <optional>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlWide.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr int kAbovePlacement = 2;
constexpr std::uint16_t kIdenticalTo = 0x2261;

// The characters of one element: the first, its code, and how many (0, 1, or
// 2 for several).
struct ElementText {
  // The defaults matter: GetCharacterValue adds to count and writes first and code only when it
  // meets the first character, so an empty element leaves them as set here.
  std::string first;
  std::uint16_t code = 0;
  int count = 0;
  // Guards the table lookups by code, which know single UTF-16 units. A surrogate pair counts as
  // two and so never passes.
  bool IsOne() const { return count == 1; }
};

ElementText TextOf(const CMlXMLNode& element) {
  ElementText text;
  CMlMathML::GetCharacterValue(element, text.first, text.code, text.count);
  return text;
}

}  // namespace

// With both scripts only the base decides the shape. With one script the script is examined first,
// then the base, and a plain script node takes what is left. The order of the tests matters, since
// one character may be found in several tables.
bool CMlMathML::ReadMUnderOver(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target,
                               bool under, bool over, const CMlXMLNode* next, bool* consumed) {
  // Cleared before any return; only ReadFollowing, called from readOperator, sets it.
  if (consumed) *consumed = false;
  const MathMLChildren children(element);
  const CMlAttribute own = OwnAttribute(element, inherited);
  const int platform = m_param.platform, version = m_param.version;
  // Only the literal "true" counts; a missing attribute is treated as not an accent.
  const bool accent = element.GetAttrValue("accent") == "true";
  auto fail = [] {
    SetError(kMlErrorIllegalMathML, "CMlMathML::ReadMUnderOver");
    return false;
  };
  // n is the child's position: 1 is the base, 2 the first script, and 3 the overscript when both
  // are present.
  auto read = [&](int n, CMlTemplate* box, const CMlAttribute& attribute) {
    return ReadChildNode(children, attribute, box, n, 0);
  };
  // A base character that is an integral or big-operator sign takes the
  // limits and the following element as its body.
  auto readOperator = [&](const ElementText& base, int integralTemplate, int sumTemplate, bool withUpper) {
    st_convertintegraldata integral;
    st_convertsumdata sum;
    CMlTemplate *body = nullptr, *lower = nullptr, *upper = nullptr;
    if (CMlEntities::GetImportIntegralData(base.code, platform, version, integral)) {
      auto* node =
          Append(new CMlIntegral(integralTemplate, integral.signFlag != 0, integral.kind, integral.count), target, own);
      body = node->m_pBodyBox, lower = node->m_pLowerBox, upper = node->m_pUpperBox;
    } else if (CMlEntities::GetImportSumData(base.code, platform, version, sum)) {
      auto* node = Append(new CMlSum(sumTemplate, sum.symbol), target, own);
      body = node->m_pBodyBox, lower = node->m_pLowerBox, upper = node->m_pUpperBox;
    }
    // Three outcomes: no value means the base is no operator and nothing was appended, so the
    // caller goes on to other shapes. A value ends the search, with false for a failed read.
    if (!body) return std::optional<bool>();
    // The chain stops at the first failure, so next is not read, nor consumed set, unless the
    // limits succeeded. Without withUpper the upper box is left unread.
    return std::optional<bool>(read(2, lower, own) && (!withUpper || read(3, upper, own)) &&
                               ReadFollowing(next, consumed, own, body));
  };

  if (under && over) {
    CMlXMLNode baseElement;
    if (!GetChildElementByNumber(children, 1, 0, baseElement)) return fail();
    const ElementText base = TextOf(baseElement);
    if (base.IsOne()) {
      // The arrow id already stands for the base, so child 1 is not read; children 2 and 3 become
      // the text below and above the arrow.
      if (const int arrow = CMlEntities::GetVariableImportUnderOverLongArrowId(base.code, platform, version);
          arrow != -1) {
        auto* node = Append(new CMlLongArrow(EQTEMP_longarrow_under_over, arrow), target, own);
        return read(2, node->m_pLowerBox, own) && read(3, node->m_pUpperBox, own);
      }
      if (const auto result = readOperator(base, EQTEMP_int_under_over_box, EQTEMP_op_under_over_box, true))
        return *result;
      if (base.first == "=" || base.code == kIdenticalTo) {
        // The sign becomes the bar: what stands over it is the numerator and what stands under it
        // the denominator. An equals sign with a under and b over gives b above a double line and
        // a below.
        auto* node =
            Append(new CMlFraction(EQTEMP_vertical_fraction, base.code == kIdenticalTo ? EQVAR_horizontal_triple_line
                                                                                       : EQVAR_horizontal_double_line),
                   target, own);
        return read(3, node->GetNumeBox(), own) && read(2, node->GetDenoBox(), own);
      }
    }
    auto* node = Append(new CMlScript(EQTEMP_under_over_script), target, own);
    return read(1, node->m_pBaseBox, own) && read(2, node->m_pLowerBox, own) && read(3, node->m_pUpperBox, own);
  }

  CMlXMLNode scriptElement;
  if (!GetChildElementByNumber(children, 2, 0, scriptElement)) return fail();
  const ElementText script = TextOf(scriptElement);
  // A stretchy shape over or under the base, which keeps the surrounding formatting.
  auto shaped = [&](int templateNumber, int shape) {
    auto* node = Append(new CMlUnderOver(templateNumber, shape), target, own);
    return read(1, node->m_pContentBox, inherited);
  };
  if (under) {
    if (script.IsOne()) {
      const int line = CMlEntities::GetVariableImportUnderId(script.code, platform, version);
      const int arrow = CMlEntities::GetVariableImportUnderArrowId(script.code, platform, version);
      // The lookup is the one for text over an arrow, because with the arrow as underscript the
      // base is what stands above it. That is why the base is read into the upper box below.
      const int longArrow = CMlEntities::GetVariableImportOverLongArrowId(script.code, platform, version);
      if (line != -1) return shaped(EQTEMP_under, line);
      // A character may be both a stretched arrow and a long arrow. accent settles it: true
      // stretches the arrow under the base, otherwise the long arrow carrying the base as text
      // wins.
      if (arrow != -1 && accent) return shaped(EQTEMP_underarrow, arrow);
      if (longArrow != -1 && !accent) {
        auto* node = Append(new CMlLongArrow(EQTEMP_longarrow_over, longArrow), target, own);
        return read(1, node->m_pUpperBox, own);
      }
      // Reached only without accent and with no long arrow for the character, so stretching is the
      // remaining use of the arrow.
      if (arrow != -1) return shaped(EQTEMP_underarrow, arrow);
    }
    CMlXMLNode baseElement;
    if (!GetChildElementByNumber(children, 1, 0, baseElement)) return fail();
    const ElementText base = TextOf(baseElement);
    if (base.IsOne()) {
      // Here the arrow is the base and the underscript its text, the reverse of the case above, so
      // child 2 is read.
      if (const int arrow = CMlEntities::GetVariableImportUnderLongArrowId(base.code, platform, version); arrow != -1) {
        auto* node = Append(new CMlLongArrow(EQTEMP_longarrow_under, arrow), target, own);
        return read(2, node->m_pLowerBox, own);
      }
      if (const auto result = readOperator(base, EQTEMP_int_under_box, EQTEMP_op_under_box, false)) return *result;
    }
    auto* node = Append(new CMlScript(EQTEMP_under_script), target, own);
    return read(1, node->m_pBaseBox, own) && read(2, node->m_pLowerBox, own);
  }

  if (script.IsOne()) {
    const int line = CMlEntities::GetVariableImportOverId(script.code, platform, version);
    const int arrow = CMlEntities::GetVariableImportOverArrowId(script.code, platform, version);
    // The mirror of the under case: an arrow over the base has the base as the text below it, so
    // the under lookup is used and the base goes to the lower box.
    const int longArrow = CMlEntities::GetVariableImportUnderLongArrowId(script.code, platform, version);
    const int wide = CMlEntities::GetSymbolImportWideId(script.code, platform, version);
    // A mark that keeps its own size is an accent over its base (a vector
    // arrow, a bar, a tilde), not a line or an arrow stretched over it.
    const bool ownSizeMark = scriptElement.GetAttrValue("stretchy") == "false" &&
                             CMlEntities::GetAccentImportOverId(script.code, platform, version) != -1;
    // A mark with its own size is held back from lines and stretched arrows so that it can reach
    // the accent lookup further down.
    if (line != -1 && !ownSizeMark) return shaped(EQTEMP_over, line);
    if (arrow != -1 && accent && !ownSizeMark) return shaped(EQTEMP_overarrow, arrow);
    if (longArrow != -1 && !accent) {
      auto* node = Append(new CMlLongArrow(EQTEMP_longarrow_under, longArrow), target, own);
      return read(1, node->m_pLowerBox, own);
    }
    if (arrow != -1 && !ownSizeMark) return shaped(EQTEMP_overarrow, arrow);
    if (wide != -1) {
      auto* node = Append(new CMlWide(wide), target, own);
      return read(1, node->m_pContentBox, inherited);
    }
  }
  CMlXMLNode baseElement;
  if (!GetChildElementByNumber(children, 1, 0, baseElement)) return fail();
  const ElementText base = TextOf(baseElement);
  // Only arrows are looked for here. An integral or big-operator sign with just an overscript
  // takes no body, and next is left to the caller.
  if (base.IsOne()) {
    if (const int arrow = CMlEntities::GetVariableImportOverLongArrowId(base.code, platform, version); arrow != -1) {
      auto* node = Append(new CMlLongArrow(EQTEMP_longarrow_over, arrow), target, own);
      return read(2, node->m_pUpperBox, own);
    }
  }
  // An empty or one-character base may take an accent at once; a longer one only when the layout
  // gate holds, and then with the upper accent template in place of -1. Testing after the arrow
  // base keeps an arrow with a mark over it a long arrow.
  if (script.IsOne() && (base.count <= 1 || LayoutGateHolds())) {
    if (const int id = CMlEntities::GetAccentImportOverId(script.code, platform, version); id != -1) {
      auto* node =
          Append(new CMlAccent(kAbovePlacement, id, base.count >= 2 ? EQTEMP_upper_accent : -1), target, inherited);
      return read(1, node->m_pContentBox, inherited);
    }
  }
  // Last resort, also for a script of several characters: both children are read as ordinary
  // content, so nothing is lost when no table knows the character.
  auto* node = Append(new CMlScript(EQTEMP_over_script), target, own);
  return read(1, node->m_pBaseBox, own) && read(2, node->m_pUpperBox, own);
}
