#include "export/tex/ExportTex.h"

#include "MathMLConvert/core/CMlWarning.h"
#include "export/tex/TexWriter.h"
#include "model/CEqn.h"
#include "model/EqTree.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"

namespace vorne::tex {

std::optional<std::string> ExportTex(CEqn* eqn, CEq* root, bool minimumPlainTeX) {
  if (!eqn || !root) return std::nullopt;
  TexWriter writer(eqn, minimumPlainTeX);
  return writer.eq_to_tex(root);
}

bool ExportTexFromQxf(const std::string& qxf, bool minimumPlainTeX, std::string& tex, std::string& error) {
  if (qxf.size() > limits::kMaxEquationTextBytes) {
    error = "the equation text is too large";
    return false;
  }
  // The writer says what it replaced in the thread's warning list, as the
  // other writers do; a conversion starts it empty.
  CMlSingleton<CMlWarning>::GetInstance()->ResetWarning();
  // Read with the process's default tables as the program prepared them,
  // not reset here: other threads of a folder run read them meanwhile.
  CEqn eqn;
  CEq* root = qxf::eq_load(eqn, qxf.c_str(), EQSIZE_FULL).root;
  if (!root) {
    error = "not a valid equation text";
    return false;
  }
  std::optional<std::string> text = ExportTex(&eqn, root, minimumPlainTeX);
  eq_dispose_all(root);
  if (!text) {
    error = "the equation has no content to write";
    return false;
  }
  tex = std::move(*text);
  return true;
}

}  // namespace vorne::tex
