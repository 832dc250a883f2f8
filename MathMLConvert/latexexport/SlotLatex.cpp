// Slots: the content as it stands; a symbol slot writes it larger.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlSlot.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
// A symbol slot holds a symbol drawn at this share of its surroundings.
constexpr double kSymbolSlotScale = 1.4;
}  // namespace

std::string CMlSlot::GenerateLatex(const st_export_param_ltx& param) {
  if (m_iTemplateNumber == EQTEMP_temp_slot_symbol) {
    // Taken from the surroundings on every call, so a second export agrees.
    if (auto scaled = vorne::latex::ScaledAncestorAttribute(*this, kSymbolSlotScale))
      m_pContentBox->SetAttribute(*scaled);
  }
  return m_pContentBox->GenerateLatex(param);
}
