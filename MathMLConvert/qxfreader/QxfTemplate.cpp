// "\T" template commands: the template number picks the reader of the
// template's family; kinds that are not converted leave a warning.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlSlot.h"

namespace {

// clang-format off
enum TemplateKind : int {
  kLeftRight = 0, kLeft = 1, kRight = 2, kUpperHorizontal = 3, kLowerHorizontal = 4, kMid = 5,
  kVerticalFraction = 6, kSlashFraction = 10, kSqrt = 11, kRootOf = 12, kDivision = 13,
  kDivisionQuotient = 14, kSubSuperscript = 15, kLeftSuperscript = 20, kUnderOverScript = 21,
  kOpOver = 29, kIntBox = 30, kIntUnderOverBox = 34, kOpBox = 35, kOpUnderOverBox = 39,
  kLongArrowUnderOver = 40, kLongArrowOver = 42, kUnderArrow = 43, kOver = 46, kMatrix = 47,
  kLeftAccent = 48, kRightAccent = 50, kEquation = 51, kBuildRel = 52, kWide = 53, kReverseDivision = 54,
  kReverseDivisionQuotient = 55, kNegate = 56, kTempBox = 57, kSlotFull = 58, kSlotSymbol = 59,
  kAngleDivision = 60, kReverseSqrt = 61, kReverseRootOf = 62, kCenterArrow = 63,
};
// clang-format on
constexpr std::size_t kMatrixParameterCount = 5;

bool In(int number, int first, int last) { return number >= first && number <= last; }

}  // namespace

bool CMlQxfCore::ReadTemplate(QxfTextView parameters, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList items = QxfSplitString(parameters);
  if (items.empty()) {
    const char* member = m_flavour == CMlQxfFlavour::kMathML       ? "ReadTemplate - Parameter size"
                         : m_flavour == CMlQxfFlavour::kMathSpeech ? "ReadTemplate1"
                                                                   : "ReadTemplate";
    return Fail(kMlErrorIllegalQxf, member);
  }
  int number = QxfToInt(items.front());
  if (!IsMathML()) {
    // These targets know the reversed forms only as the plain ones.
    if (number == kAngleDivision)
      number = kReverseDivision;
    else if (number == kReverseSqrt)
      number = kSqrt;
    else if (number == kReverseRootOf)
      number = kRootOf;
  }

  if (In(number, kLeftRight, kRight)) return ReadFence(number, attributes, body, parent);
  if (number == kUpperHorizontal || number == kLowerHorizontal)
    return ReadUpperLowerHorizontal(number, attributes, body, parent);
  if (number == kMid) return ReadMid(attributes, body, parent);
  if (In(number, kVerticalFraction, kSlashFraction) || number == kDivision || number == kDivisionQuotient ||
      number == kBuildRel || number == kReverseDivision || number == kReverseDivisionQuotient ||
      number == kAngleDivision)
    return ReadFraction(number, attributes, body, parent);
  if (number == kSqrt || number == kRootOf || number == kReverseSqrt || number == kReverseRootOf)
    return ReadRoot(number, attributes, body, parent);
  if (In(number, kUnderOverScript, kOpOver)) return ReadScript(number, attributes, body, parent);
  if (In(number, kIntBox, kIntUnderOverBox)) return ReadIntegral(number, attributes, body, parent);
  if (In(number, kOpBox, kOpUnderOverBox)) return ReadSum(number, attributes, body, parent);
  if (In(number, kLongArrowUnderOver, kLongArrowOver)) return ReadLongArrow(number, attributes, body, parent);
  if (In(number, kUnderArrow, kOver)) return ReadUnderOver(number, attributes, body, parent);
  if (number == kMatrix) {
    if (items.size() < kMatrixParameterCount) {
      const char* member = m_flavour == CMlQxfFlavour::kMathML       ? "ReadTemplate - Matrix size"
                           : m_flavour == CMlQxfFlavour::kMathSpeech ? "ReadTemplate MATRIX"
                                                                     : "ReadTemplate";
      return Fail(kMlErrorIllegalQxf, member);
    }
    return ReadMatrix(attributes, body, parent, QxfToInt(items[1]), QxfToInt(items[2]), QxfToInt(items[3]),
                      QxfToInt(items[4]));
  }
  if (In(number, kLeftAccent, kRightAccent)) return ReadAccent2(attributes, body, parent);
  if (number == kWide) return ReadWide(attributes, body, parent);
  if (number == kNegate) return ReadNegate(attributes, body, parent);
  if (number == kTempBox) return ReadTempBox(attributes, body, parent);
  if (number == kSlotFull || number == kSlotSymbol) return ReadSlot(number, attributes, body, parent);
  if (number == kCenterArrow && IsMathML()) {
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
