// Content containers (intervals, lambdas, piecewise definitions, sets,
// lists, vectors, matrices), constants and number sets, and the operators of
// one fixed shape each.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "foundation/QxfFormatNumbers.h"
#include "platform/core/Limits.h"

namespace {

constexpr int kLambdaSymbol = 240, kElementOfSymbol = 226, kNegSymbol = 306, kRealSymbol = 35, kImaginarySymbol = 15,
              kCupSymbol = 147, kCapSymbol = 128, kForallSymbol = 195, kExistsSymbol = 192;
constexpr int kFloorLeft = 11, kFloorRight = 12, kCeilingLeft = 13, kCeilingRight = 14;

bool FailContainer(const char* function) {
  SetError(kMlErrorIllegalMathML, function);
  return false;
}

bool TooManyCells(int rows, int columns) {
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) > vorne::limits::kMaxFormulaTableCells;
}

struct MathConstant {
  const char* name;
  int symbol;  // -1: the text is written
  const char* text;
  bool upright;  // the italic bit is cleared
};
// clang-format off
constexpr MathConstant kMathConstants[] = {
    {"ident", -1, "id", false},         {"integers", 53, nullptr, true},   {"reals", 35, nullptr, true},
    {"rationals", -1, "Q", true},       {"naturalnumbers", 56, nullptr, false}, {"complexes", 143, nullptr, true},
    {"primes", 526, nullptr, false},    {"exponentiale", -1, "e", false},  {"imaginaryi", -1, "i", false},
    {"notanumber", -1, "NaN", false},   {"true", -1, "true", false},       {"false", -1, "false", false},
    {"emptyset", 182, nullptr, false},  {"pi", 376, nullptr, false},       {"eulergamma", 197, nullptr, false},
    {"infinity", 227, nullptr, false},
};
// clang-format on

}  // namespace

bool CMlMathML::ReadInterval(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const MathMLChildren children(element);
  if (GetNumOfElement(children, 0) != 2) return FailContainer("CMlMathML::ReadInterval");
  const std::string closure = element.IsAttrValue("closure") ? element.GetAttrValue("closure")
                              : element.IsAttrValue("type")  ? element.GetAttrValue("type")
                                                             : "closed";
  std::string open, close;
  if (closure == "open")
    open = "(", close = ")";
  else if (closure == "closed")
    open = "[", close = "]";
  else if (closure == "open-closed")
    open = "(", close = "]";
  else if (closure == "closed-open")
    open = "[", close = ")";
  CMlFence* fence = CreateFence(open, close, 0, 0, attribute, target);
  return fence && ReadSeparated(children, attribute, fence->m_pContentBox, 1, 2, 0, ",");
}

bool CMlMathML::ReadLambda(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const MathMLChildren children(element);
  if (GetNumOfElement(children, 0) < 2) return FailContainer("CMlMathML::ReadLambda");
  const BoundVariable variable = GetBvarValue(children, 0, 1);
  CMlXMLNode domain;
  const int domainPosition = GetChildElementByName(children, "domainofapplication", -1, 0, domain);
  if (variable.found) {
    if (!CreateSymbol(kLambdaSymbol, 0, attribute, target)) return false;
    CMlFence* fence = CreateFence("(", ")", 0, 0, attribute, target);
    if (!fence) return false;
    CMlTemplate* box = fence->m_pContentBox;
    if (!CreateCharacter(variable.text, 0, attribute, box)) return false;
    int body = 2;
    if (domainPosition >= 1) {
      if (!CreateCharacter(":", 0, attribute, box) || !ReadNode(domain, attribute, box, nullptr, nullptr, false))
        return false;
      body = domainPosition + 1;
    }
    WarnUnreadArguments(children, 0, body, "lambda");
    return CreateCharacter(",", 0, attribute, box) && ReadChildNode(children, attribute, box, body, 0);
  }
  if (domainPosition == -1) return FailContainer("CMlMathML::ReadLambda");
  CMlMultiScript* column = AppendScriptColumn(target, attribute, EQTEMP_subscript);
  return ReadChildNode(children, attribute, column->GetBaseBox(), domainPosition + 1, 0) &&
         ReadNode(domain, attribute, column->GetRightDownScriptBox(0), nullptr, nullptr, false);
}

bool CMlMathML::ReadPiecewise(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const MathMLChildren children(element);
  const int rows = GetNumOfElement(children, 0);
  constexpr int kColumns = 2;  // the value, and where it holds
  if (TooManyCells(rows, kColumns)) return FailContainer("CMlMathML::ReadPiecewise");
  CMlFence* fence = CreateFence("{", "", 0, 0, attribute, target);
  if (!fence) return false;
  auto* matrix = Append(new CMlMatrix(rows, kColumns, 0, 0), fence->m_pContentBox, OwnAttribute(element, attribute));
  for (int r = 0; r < rows; ++r) {
    CMlXMLNode piece;
    children.ElementFrom(r + 1, 0, piece);
    const MathMLChildren parts(piece);
    if (!ReadChildNode(parts, attribute, matrix->GetElementBox(r, 0), 1, 0)) return false;
    const bool ok = piece.GetNodeName() == "piece"
                        ? ReadChildNode(parts, attribute, matrix->GetElementBox(r, 1), 2, 0)
                        : CreateCharacter("otherwise", 0, attribute, matrix->GetElementBox(r, 1));
    if (!ok) return false;
  }
  return true;
}

bool CMlMathML::ReadSetList(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target,
                            const std::string& name) {
  const MathMLChildren children(element);
  const int variables = GetNumOfBVar(children, 0);
  CMlXMLNode condition;
  const int conditionPosition = GetChildElementByName(children, "condition", -1, 0, condition);
  const bool isSet = name == "set";
  CMlFence* fence = CreateFence(isSet ? "{" : "[", isSet ? "}" : "]", 0, 0, attribute, target);
  if (!fence) return false;
  CMlTemplate* box = fence->m_pContentBox;
  if (variables == 0 || conditionPosition == -1)
    return ReadSeparated(children, attribute, box, 1, GetNumOfElement(children, 0), 0, ",");
  for (int k = 1; k <= variables; ++k) {
    if (k > 1 && !CreateCharacter(",", 0, attribute, box)) return false;
    if (!CreateCharacter(GetBvarValue(children, 0, k).text, 0, attribute, box)) return false;
  }
  WarnUnreadArguments(children, 0, std::max(conditionPosition, variables), name);
  return CreateCharacter("|", 0, attribute, box) && ReadChildNode(children, attribute, box, conditionPosition, 0);
}

bool CMlMathML::ReadVector(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const MathMLChildren children(element);
  const int count = GetNumOfElement(children, 0);
  if (TooManyCells(count, 1)) return FailContainer("CMlMathML::ReadVector");
  CMlFence* fence = CreateFence("(", ")", 0, 0, attribute, target);
  if (!fence) return false;
  const bool column = element.GetAttrValue("type") == "row";
  auto* matrix =
      Append(column ? new CMlMatrix(count, 1, 1, 0) : new CMlMatrix(1, count, 1, 0), fence->m_pContentBox, attribute);
  for (int i = 1; i <= count; ++i)
    if (!ReadChildNode(children, attribute, column ? matrix->GetElementBox(i - 1, 0) : matrix->GetElementBox(0, i - 1),
                       i, 0))
      return false;
  return true;
}

bool CMlMathML::ReadMatrix(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const MathMLChildren rows(element);
  const int rowCount = GetNumOfElement(rows, 0);
  int columns = -1;
  for (int r = 1; r <= rowCount; ++r) {
    CMlXMLNode row;
    rows.ElementFrom(r, 0, row);
    const int cells = GetNumOfElement(MathMLChildren(row), 0);
    if (columns == -1 || cells < columns) columns = cells;
  }
  if (rowCount == 0 || columns <= 0 || TooManyCells(rowCount, columns)) return FailContainer("CMlMathML::ReadMatrix");
  CMlFence* fence = CreateFence("(", ")", 0, 0, attribute, target);
  if (!fence) return false;
  auto* matrix = Append(new CMlMatrix(rowCount, columns, 0, 1), fence->m_pContentBox, attribute);
  for (int r = 0; r < rowCount; ++r) {
    CMlXMLNode row;
    rows.ElementFrom(r + 1, 0, row);
    const MathMLChildren cells(row);
    const int count = GetNumOfElement(cells, 0);
    for (int j = 1; j <= count; ++j)
      if (!ReadChildNode(cells, attribute, matrix->GetElementBox(r, std::min(j, columns) - 1), j, 0)) return false;
  }
  return true;
}

bool CMlMathML::ReadMathSymbol(const CMlAttribute& attribute, const std::string& name, CMlTemplate* target) {
  for (const MathConstant& constant : kMathConstants) {
    if (name != constant.name) continue;
    CMlAttribute copy = attribute;
    if (copy.m_iFace == kMlFaceUnset) copy.m_iFace = 0;
    if (constant.upright) copy.m_iFace &= ~kMlFaceItalic;
    return constant.symbol >= 0 ? CreateSymbol(constant.symbol, 0, copy, target)
                                : CreateCharacter(constant.text, 0, copy, target);
  }
  return true;
}

bool CMlMathML::ReadDomainOfApplication(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const CMlXMLNode parent = element.GetParentNode();
  std::string context = parent.GetNodeName();
  CMlXMLNode op;
  if (context == "apply" && MathMLChildren(parent).ElementFrom(1, 0, op)) context = op.GetNodeName();
  if ((context == "union" || context == "intersect") && !CreateSymbol(kElementOfSymbol, 0, attribute, target))
    return false;
  return ReadNodeList(MathMLChildren(element), attribute, target, 0, false);
}

bool CMlMathML::ReadFixedShape(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                               CMlTemplate* target, const std::string& name, int start) {
  const int count = GetNumOfElement(list, start);
  auto read = [&](int n, CMlTemplate* box) { return ReadChildNode(list, attribute, box, n, start); };
  auto text = [&](const std::string& value, CMlTemplate* box) { return CreateCharacter(value, 0, attribute, box); };
  auto fenced = [&](const char* open, const char* close) -> CMlTemplate* {
    CMlFence* fence = CreateFence(open, close, 0, 0, attribute, target);
    return fence ? fence->m_pContentBox : nullptr;
  };
  auto exactlyOne = [&](const char* function) { return count == 1 || FailContainer(function); };
  // Every reader below reads the arguments it names and warns about the rest.
  int used = 1;
  bool ok = false;
  if (name == "inverse") {
    CMlMultiScript* column = nullptr;
    ok = exactlyOne("CMlMathML::ReadInverse") && (column = AppendScriptColumn(target, attribute, EQTEMP_superscript)) &&
         read(1, column->GetBaseBox()) && text("-1", column->GetRightUpScriptBox(0));
  } else if (name == "domain" || name == "codomain" || name == "image") {
    CMlTemplate* box = nullptr;
    ok = exactlyOne("CMlMathML::ReadDomain") && text(name, target) && (box = fenced("(", ")")) && read(1, box);
  } else if (name == "quotient" || name == "divide") {
    used = 2;
    CMlTemplate* box = name == "quotient" ? fenced("[", "]") : target;
    CMlFraction* fraction =
        box ? Append(new CMlFraction(name == "quotient" ? EQTEMP_slash_fraction : EQTEMP_vertical_fraction, -1), box,
                     attribute)
            : nullptr;
    ok = fraction && read(1, fraction->GetNumeBox()) && read(2, fraction->GetDenoBox());
  } else if (name == "factorial") {
    ok = exactlyOne("CMlMathML::ReadFactorial") && read(1, target) && text("!", target);
  } else if (name == "gcd" || name == "lcm") {
    used = count;
    CMlTemplate* box = nullptr;
    ok = text(name, target) && (box = fenced("(", ")")) && ReadSeparated(list, attribute, box, 1, count, start, ",");
  } else if (name == "not") {
    ok = CreateSymbol(kNegSymbol, 0, attribute, target) && read(1, target);
  } else if (name == "abs" || name == "card") {
    CMlTemplate* box = fenced("|", "|");
    ok = box && read(1, box);
  } else if (name == "conjugate") {
    auto* line = Append(new CMlUnderOver(EQTEMP_over, EQVAR_hline), target, attribute);
    ok = read(1, line->m_pContentBox);
  } else if (name == "arg" || name == "real" || name == "imaginary") {
    const bool prefix = name == "arg"    ? text("arg", target)
                        : name == "real" ? CreateSymbol(kRealSymbol, 0, attribute, target)
                                         : CreateSymbol(kImaginarySymbol, 0, attribute, target);
    CMlTemplate* box = prefix ? fenced("(", ")") : nullptr;
    ok = box && read(1, box);
  } else if (name == "floor" || name == "ceiling") {
    const bool floor = name == "floor";
    auto* fence =
        Append(new CMlFence(EQTEMP_left_right, floor ? kFloorLeft : kCeilingLeft, floor ? kFloorRight : kCeilingRight),
               target, attribute);
    ok = read(1, fence->m_pContentBox);
  } else if (name == "factorof") {
    used = 2;
    auto* divides = Append(new CMlMid(EQVAR_vline), target, attribute);
    ok = read(1, divides->m_pLeftBox) && read(2, divides->m_pRightBox);
  } else if (name == "ln" || name == "determinant") {
    ok = text(name == "ln" ? "ln" : "det", target) && read(1, target);
  } else if (name == "transpose") {
    CMlMultiScript* column = AppendScriptColumn(target, attribute, EQTEMP_superscript);
    ok = read(1, column->GetBaseBox()) && text("T", column->GetRightUpScriptBox(0));
  } else if (name == "selector") {
    used = count;
    CMlMultiScript* column = AppendScriptColumn(target, attribute, EQTEMP_subscript);
    ok = read(1, column->GetBaseBox()) &&
         ReadSeparated(list, attribute, column->GetRightDownScriptBox(0), 2, count, start, ",");
  }
  if (ok) WarnUnreadArguments(list, start, used, name);
  return ok;
}

bool CMlMathML::ReadMaxMin(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                           CMlTemplate* target, const std::string& name, int start) {
  const int count = GetNumOfElement(list, start);
  if (count < 2) return FailContainer("CMlMathML::ReadMaxMin");
  const int variables = GetNumOfBVar(list, start);
  const BoundVariable variable = GetBvarValue(list, start, 1);
  const std::string separator = variables == 0 ? "," : "|";
  CMlXMLNode condition;
  const int conditionPosition = GetChildElementByName(list, "condition", -1, start, condition);
  if (!CreateCharacter(name, 0, attribute, target)) return false;
  CMlFence* fence = CreateFence("{", "}", 0, 0, attribute, target);
  if (!fence) return false;
  CMlTemplate* box = fence->m_pContentBox;
  if (variable.found && conditionPosition != -1) {
    const bool written = count < variables + 2 ? CreateCharacter(variable.text, 0, attribute, box)
                                               : ReadChildNode(list, attribute, box, variables + 2, start);
    return written && CreateCharacter(separator, 0, attribute, box) &&
           ReadChildNode(list, attribute, box, conditionPosition, start);
  }
  return ReadSeparated(list, attribute, box, 1, count, start, separator);
}

bool CMlMathML::ReadForallExist(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                                CMlTemplate* target, const std::string& name, int start) {
  const BoundVariable variable = GetBvarValue(list, start, 1);
  int domainPosition = -1;
  const std::string domain = GetQualifierValue(list, start, "domainofapplication", domainPosition);
  CMlXMLNode condition;
  const int conditionPosition = GetChildElementByName(list, "condition", -1, start, condition);
  if (!variable.found && conditionPosition == -1) return FailContainer("CMlMathML::ReadForall");
  if (!CreateSymbol(name == "forall" ? kForallSymbol : kExistsSymbol, 0, attribute, target)) return false;
  const bool bound = conditionPosition != -1 ? ReadChildNode(list, attribute, target, conditionPosition, start)
                                             : CreateCharacter(variable.text, 0, attribute, target);
  if (!bound || !CreateCharacter(":", 0, attribute, target) ||
      !ReadChildNode(list, attribute, target, GetNumOfElement(list, start), start))
    return false;
  return domainPosition == -1 || domain.empty() || CreateCharacter(domain, 0, attribute, target);
}

bool CMlMathML::ReadUnionIntersect(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                                   CMlTemplate* target, const std::string& name, int start) {
  const int symbol = name == "union" ? kCupSymbol : kCapSymbol;
  const BoundVariable variable = GetBvarValue(list, start, 1);
  if (variable.found) {
    auto* script = Append(new CMlScript(EQTEMP_under_script), target, attribute);
    WarnUnreadArguments(list, start, 3, name);
    return CreateSymbol(symbol, 0, attribute, script->m_pBaseBox) &&
           CreateCharacter(variable.text, 0, attribute, script->m_pLowerBox) &&
           ReadChildNode(list, attribute, script->m_pLowerBox, 2, start) &&
           ReadChildNode(list, attribute, target, 3, start);
  }
  WarnUnreadArguments(list, start, 2, name);
  return ReadChildNode(list, attribute, target, 1, start) && CreateSymbol(symbol, 0, attribute, target) &&
         ReadChildNode(list, attribute, target, 2, start);
}
