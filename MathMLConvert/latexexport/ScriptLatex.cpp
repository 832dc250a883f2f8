// Limits under and over a base, and the scripts of an operator.
#include <optional>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tables/AccentMarks.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/LoneCharacter.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

// An operator with scripts is drawn at this share of its surroundings.
constexpr double kOperatorScale = 1.4;

bool IsOperatorScript(int number) { return number >= EQTEMP_op_sub_super && number <= EQTEMP_op_over; }

// A lone accent mark over or under the base (MathType's four dots or dot
// below): its accent command over the base where LaTeX has one the packages
// allow; the base alone, with a warning naming the mark, where LaTeX has no
// form for the mark at all; nothing when the mark is an ordinary symbol
// LaTeX stacks as a script.
std::optional<std::string> MarkedBase(CMlTemplate* markBox, CMlTemplate* baseBox, const st_export_param_ltx& param) {
  using namespace vorne::convert_tables;
  const std::uint32_t code = LoneCharacterCode(markBox);
  if (!IsAccentMark(code)) return std::nullopt;
  std::uint32_t packages = 0;
  const char* command = AccentMarkLatexCommand(code, packages);
  if (command != nullptr && (packages == 0 || Allows(param, packages))) return command + BracedPart(baseBox, param);
  const CMlBase* leaf = LoneCharacterLeaf(markBox);
  std::uint32_t needed = 0;
  if (leaf->GetType() == kMlTypeSymbol &&
      CMlEntities::GetSymbolLatex(static_cast<const CMlSymbol*>(leaf)->m_iSymbolId, param.packageBits, needed) != "?")
    return std::nullopt;
  return NotConverted(kMlWarnSymbolNotConverted, AccentMarkNameForMessage(code), param) + BracedPart(baseBox, param);
}

}  // namespace

std::string CMlScript::GenerateLatex(const st_export_param_ltx& param) {
  if (IsOperatorScript(m_iTemplateNumber)) {
    // Taken from the surroundings on every call, so a second export agrees.
    if (auto scaled = ScaledAncestorAttribute(*this, kOperatorScale)) m_pBaseBox->SetAttribute(*scaled);
  }
  const bool fullMode = IsFullMode(param);
  std::string text;
  switch (m_iTemplateNumber) {
    case EQTEMP_under_over_script:
    case EQTEMP_op_under_over: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string lower = BracedPart(m_pLowerBox, param);
      const std::string upper = BracedPart(m_pUpperBox, param);
      text = fullMode ? "\\mathop" + base + "\\limits_" + lower + "\\limits^" + upper
                      : "\\underset" + lower + "{\\overset" + upper + base + "}";
      break;
    }
    case EQTEMP_under_script:
    case EQTEMP_op_under: {
      if (m_iTemplateNumber == EQTEMP_under_script) {
        if (auto marked = MarkedBase(m_pLowerBox, m_pBaseBox, param)) {
          text = *marked;
          break;
        }
      }
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = fullMode ? "\\mathop" + base + "\\limits_" + lower : "\\underset" + lower + base;
      break;
    }
    case EQTEMP_over_script:
    case EQTEMP_op_over: {
      if (m_iTemplateNumber == EQTEMP_over_script) {
        if (auto marked = MarkedBase(m_pUpperBox, m_pBaseBox, param)) {
          text = *marked;
          break;
        }
      }
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string upper = BracedPart(m_pUpperBox, param);
      text = fullMode ? "\\mathop" + base + "\\limits^" + upper : "\\overset" + upper + base;
      break;
    }
    case EQTEMP_op_sub_super: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = "\\mathop" + base + "\\nolimits_" + lower + "\\nolimits^" + BracedPart(m_pUpperBox, param);
      break;
    }
    case EQTEMP_op_sub: {
      const std::string base = BracedPart(m_pBaseBox, param);
      text = "\\mathop" + base + "\\nolimits_" + BracedPart(m_pLowerBox, param);
      break;
    }
    case EQTEMP_op_super: {
      const std::string base = BracedPart(m_pBaseBox, param);
      text = "\\mathop" + base + "\\nolimits^" + BracedPart(m_pUpperBox, param);
      break;
    }
    default: break;
  }
  return GenarateLatexAttribute(text, param);
}
