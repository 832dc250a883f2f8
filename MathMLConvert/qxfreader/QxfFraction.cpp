// Fractions, divisions and the build-relation template.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// From this Mac version on a build-relation template stores its lower slot first.

}  // namespace

bool CMlQxfCore::ReadFraction(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  if (slots.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadFraction");
  int barShape = IsMathML() ? 0 : -1;
  if (IsMathML() && number == EQTEMP_vertical_fraction && slots.size() >= 3) {
    // The bar's stretchy shape; a body without it keeps shape 0.
    QxfCommandParts bar;
    if (!GetCommandInfo(slots[2], bar)) return false;
    barShape = QxfToInt(bar.parameters);
  }
  auto* node = new CMlFraction(number, barShape);
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);

  if (!node->GetDenoBox()) return ReadContent(slots[0], node->GetNumeBox());
  bool denominatorFirst = number == EQTEMP_vertical_fraction || number == EQTEMP_script_vertical_fraction ||
                          number == EQTEMP_division_quotient || number == EQTEMP_rdivision_quotient;
  if (number == EQTEMP_buildrel)
    denominatorFirst = m_iPlatform == kPlatformMac && m_iVersion >= qxf::kMacBuildRelationDenominatorFirstFrom;
  // The denominator is always read first.
  const QxfTextView denominator = denominatorFirst ? slots[0] : slots[1];
  const QxfTextView numerator = denominatorFirst ? slots[1] : slots[0];
  if (!ReadContent(denominator, node->GetDenoBox())) return false;
  return ReadContent(numerator, node->GetNumeBox());
}
