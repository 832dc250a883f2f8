// "\T" template commands: the template number picks the reader of the
// template's family; kinds that are not converted leave a warning.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlSlot.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr std::size_t kMatrixParameterCount = 5;

bool In(int number, int first, int last) { return number >= first && number <= last; }

}  // namespace

int CMlQxfCore::TemplateNumberForTarget(int number) const {
  if (IsMathML()) return number;
  // These targets know the reversed forms only as the plain ones.
  if (number == EQTEMP_angle_division) return EQTEMP_rdivision;
  if (number == EQTEMP_rsqrt) return EQTEMP_sqrt;
  if (number == EQTEMP_rroot_of) return EQTEMP_root_of;
  return number;
}

bool CMlQxfCore::ReadTemplate(QxfTextView parameters, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList items = QxfSplitString(parameters);
  if (items.empty()) {
    const char* member = m_flavour == CMlQxfFlavour::kMathML       ? "ReadTemplate - Parameter size"
                         : m_flavour == CMlQxfFlavour::kMathSpeech ? "ReadTemplate1"
                                                                   : "ReadTemplate";
    return Fail(kMlErrorIllegalQxf, member);
  }
  const int number = TemplateNumberForTarget(QxfToInt(items.front()));

  if (In(number, EQTEMP_left_right, EQTEMP_right)) return ReadFence(number, attributes, body, parent);
  if (number == EQTEMP_upper_horizontal || number == EQTEMP_lower_horizontal)
    return ReadUpperLowerHorizontal(number, attributes, body, parent);
  if (number == EQTEMP_mid) return ReadMid(attributes, body, parent);
  if (In(number, EQTEMP_vertical_fraction, EQTEMP_slash_fraction) || number == EQTEMP_division ||
      number == EQTEMP_division_quotient || number == EQTEMP_buildrel || number == EQTEMP_rdivision ||
      number == EQTEMP_rdivision_quotient || number == EQTEMP_angle_division)
    return ReadFraction(number, attributes, body, parent);
  if (number == EQTEMP_sqrt || number == EQTEMP_root_of || number == EQTEMP_rsqrt || number == EQTEMP_rroot_of)
    return ReadRoot(number, attributes, body, parent);
  if (In(number, EQTEMP_under_over_script, EQTEMP_op_over)) return ReadScript(number, attributes, body, parent);
  if (In(number, EQTEMP_int_box, EQTEMP_int_under_over_box)) return ReadIntegral(number, attributes, body, parent);
  if (In(number, EQTEMP_op_box, EQTEMP_op_under_over_box)) return ReadSum(number, attributes, body, parent);
  if (In(number, EQTEMP_longarrow_under_over, EQTEMP_longarrow_over))
    return ReadLongArrow(number, attributes, body, parent);
  if (In(number, EQTEMP_underarrow, EQTEMP_over)) return ReadUnderOver(number, attributes, body, parent);
  if (number == EQTEMP_matrix) {
    if (items.size() < kMatrixParameterCount) {
      const char* member = m_flavour == CMlQxfFlavour::kMathML       ? "ReadTemplate - Matrix size"
                           : m_flavour == CMlQxfFlavour::kMathSpeech ? "ReadTemplate MATRIX"
                                                                     : "ReadTemplate";
      return Fail(kMlErrorIllegalQxf, member);
    }
    return ReadMatrix(attributes, body, parent, QxfToInt(items[1]), QxfToInt(items[2]), QxfToInt(items[3]),
                      QxfToInt(items[4]));
  }
  if (In(number, EQTEMP_left_accent, EQTEMP_right_accent)) return ReadAccent2(attributes, body, parent);
  if (number == EQTEMP_wide) return ReadWide(attributes, body, parent);
  if (number == EQTEMP_negate) return ReadNegate(attributes, body, parent);
  if (number == EQTEMP_temp_box) return ReadTempBox(attributes, body, parent);
  if (number == EQTEMP_temp_slot_full || number == EQTEMP_temp_slot_symbol)
    return ReadSlot(number, attributes, body, parent);
  if (number == EQTEMP_centerarrow && IsMathML()) {
    Warn(kMlWarnCenterArrow, Fn("ReadTemplate"));
    return true;
  }
  // Scripts that found no command to attach to, the equation template,
  // the centre arrow and unknown numbers.
  Warn(kMlWarnQxfCommandIgnored, Fn("ReadTemplate - Unknown Template"));
  return true;
}

bool CMlQxfCore::ReadSlot(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  if (slots.empty()) return Fail(kMlErrorIllegalQxf, "ReadSlot");
  auto* node = new CMlSlot(number);
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  return ReadContent(slots.front(), node->m_pContentBox);
}
