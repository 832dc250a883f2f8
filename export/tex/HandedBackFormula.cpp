#include "export/tex/HandedBackFormula.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "export/tex/TexParse.h"
#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "model/CEqn.h"
#include "model/EqTables.h"
#include "platform/core/Limits.h"

namespace vorne::tex {
namespace {

constexpr std::string_view kDisplayDollars = "$$";

// What the plain TeX reader makes of a formula: whether it parses, and the
// commands it would lose.
struct PlainTexReading {
  bool parsed = false;
  std::vector<std::string> lost;  // each with its backslash
};

// A symbol that has no character outside the editor is drawn, but every
// other format writes it as "?": "\to" is such a symbol to the TeX reader,
// and the arrow it names to the LaTeX reader.
bool SymbolHasNoCharacter(long row) {
  const EQ_SYMBOL* symbol = CEqn::eq_get_symbol(row);
  return symbol && CMlEntities::GetSymbolCodePoint(static_cast<int>(symbol->m_Number)) == 0;
}

PlainTexReading ReadAsPlainTex(const std::string& formula) {
  PlainTexReading reading;
  if (formula.size() > limits::kMaxEquationTextBytes) return reading;
  CEqn::Initial_SymbolTbl_Hash();
  CEqn eqn;
  TexParse parse(eqn, formula);
  reading.parsed = parse.Run();
  for (const std::string& name : parse.UnknownCommands()) reading.lost.push_back("\\" + name);
  for (const int32_t row : parse.SymbolRows())
    if (SymbolHasNoCharacter(row)) reading.lost.emplace_back(CEqn::eq_get_symbol(row)->m_Name);
  return reading;
}

// The formula between its dollar pairs, as display LaTeX.
std::string AsDisplayLatex(const std::string& formula) {
  std::string_view inside = formula;
  if (inside.substr(0, kDisplayDollars.size()) == kDisplayDollars) inside.remove_prefix(kDisplayDollars.size());
  if (inside.size() >= kDisplayDollars.size() && inside.substr(inside.size() - kDisplayDollars.size()) == kDisplayDollars)
    inside.remove_suffix(kDisplayDollars.size());
  return "\\[" + std::string(inside) + "\\]";
}

std::size_t CommandsIgnored() {
  const std::vector<CMlWarningRecord>& records = CMlSingleton<CMlWarning>::GetInstance()->Records();
  return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [](const CMlWarningRecord& record) {
    return std::string_view(record.message) == kMlWarnCommandIgnored;
  }));
}

}  // namespace

HandedBackReader ReadHandedBackFormula(const std::string& formula, const st_import_param& param, std::string& qxf) {
  const PlainTexReading tex = ReadAsPlainTex(formula);
  if (tex.parsed && tex.lost.empty()) return HandedBackReader::kPlainTex;
  st_import_param latexParam = param;
  latexParam.blockNumber = 1;  // the one segment of the wrapped formula
  bool handedBack = false;
  std::string unused;
  std::string latexQxf;
  if (ImportFromLatex(AsDisplayLatex(formula), latexQxf, latexParam, handedBack, unused) && !handedBack &&
      (!tex.parsed || CommandsIgnored() <= tex.lost.size())) {
    qxf = std::move(latexQxf);
    return HandedBackReader::kLatex;
  }
  // The TeX reading stands: what the LaTeX reading said no longer applies,
  // and every command read as letters is said.
  CMlSingleton<CMlWarning>::GetInstance()->ResetWarning();
  if (tex.parsed)
    for (const std::string& name : tex.lost) SetWarning(kMlWarnCommandIgnored, name);
  return HandedBackReader::kPlainTex;
}

}  // namespace vorne::tex
