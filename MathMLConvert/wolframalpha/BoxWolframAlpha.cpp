// A row. Three forms of the service span several elements of a row: a limit
// ("lim" under a variable) takes the rest of the row as its body and names
// the variable at the end; a logarithm takes the next element as its
// argument; the derivative operator "D" takes the rest of the row in
// brackets. The bracket is closed in the part of the text it was opened in,
// so a limit after "D" stays inside it and a "D" inside a limit body is
// closed before the limit's variable: the service refuses an open bracket.
#include "MathMLConvert/wolframalpha/WolframAlphaWords.h"
#include "MathMLConvert/tree/CMlBox.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlScript.h"

namespace {

struct RowState {
  std::string main;
  std::string limitBody;
  std::string limitVariable;
  bool inLimit = false;
  bool afterLog = false;
  int bracketsOpenInMain = 0;       // one per "D" seen before the limit
  int bracketsOpenInLimitBody = 0;  // one per "D" seen inside the limit body
};

}  // namespace

std::string CMlBox::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  RowState row;
  for (CMlBase* child : m_children) {
    std::string text;
    auto* script = child->GetType() == kMlTypeScript ? dynamic_cast<CMlScript*>(child) : nullptr;
    if (script && script->CheckGenerateWolframAlphaLimit(param, row.limitVariable))
      row.inLimit = true;  // the limit itself is written once, at the end of the row
    else
      text = child->GenerateWolframAlpha(param);

    if (row.afterLog) {
      row.afterLog = false;
      if (!text.empty() && text.front() != '(') text = "(" + text + ")";
    }
    (row.inLimit ? row.limitBody : row.main) += text;

    switch (child->GetType()) {
      case kMlTypeCharacter: row.afterLog = text == kWolframAlphaLogWord; break;
      case kMlTypeFraction:
        if (text == kWolframAlphaDerivativeOperator) {
          (row.inLimit ? row.limitBody : row.main) += "[";
          ++(row.inLimit ? row.bracketsOpenInLimitBody : row.bracketsOpenInMain);
        }
        break;
      case kMlTypeMultiScript:
        if (auto* scripts = dynamic_cast<CMlMultiScript*>(child)) row.afterLog = scripts->CheckIsWolframAlphaLog(param);
        break;
      default: break;
    }
  }
  const std::string closeMain(row.bracketsOpenInMain, ']');
  if (!row.inLimit) return row.main + closeMain;
  const std::string closeBody(row.bracketsOpenInLimitBody, ']');
  return row.main + "limit " + row.limitBody + closeBody + " as " + row.limitVariable + closeMain;
}
