// Content operations: the parentheses an operation takes inside another,
// the operator dispatch, the infix operators and the qualifier look-ups.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr std::uint32_t kUnsupportedColor = 0xFF0000;

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* candidate : names)
    if (name == candidate) return true;
  return false;
}

// clang-format off
const std::initializer_list<const char*> kTrigonometricNames = {
    "sin",    "cos",    "tan",    "sec",     "csc",    "cot",    "sinh",    "cosh",
    "tanh",   "sech",   "csch",   "coth",    "arcsin", "arccos", "arctan",  "arccosh",
    "arccot", "arccoth", "arccsc", "arccsch", "arcsec", "arcsech", "arcsinh", "arctanh"};
// clang-format on

// The glyph of an infix operator: a symbol, a text, or nothing.
struct InfixGlyph {
  const char* name;
  int symbol;        // -1: the text is written
  const char* text;  // nullptr with no symbol: the unsupported glyph
  bool nary;
};

// Kept apart from -1, which means that the text is written. ReadNaryOperator turns it into a
// coloured question mark and a warning.
constexpr int kUnsupported = -2;
// clang-format off
constexpr InfixGlyph kInfixGlyphs[] = {
    {"plus", -1, "+", true},          {"minus", -1, "-", false},        {"times", -1, "", true},
    {"rem", -1, " mod ", false},      {"compose", 134, nullptr, true},  {"and", 522, nullptr, true},
    {"or", 519, nullptr, true},       {"xor", -1, " xor ", true},       {"implies", 37, nullptr, false},
    {"in", 226, nullptr, false},      {"notin", 603, nullptr, false},   {"subset", 438, nullptr, true},
    {"prsubset", 437, nullptr, true}, {"notsubset", 440, nullptr, false}, {"notprsubset", kUnsupported, nullptr, false},
    {"setdiff", kUnsupported, nullptr, false}, {"cartesianproduct", 464, nullptr, true},
    {"vectorproduct", 464, nullptr, true},     {"scalarproduct", 126, nullptr, true},
    {"outerproduct", 352, nullptr, true},      {"eq", -1, "=", true},  {"neq", 304, nullptr, false},
    {"gt", 575, ">", true},           {"lt", 574, "<", true},           {"geq", 198, nullptr, true},
    {"leq", 257, nullptr, true},      {"equivalent", 188, nullptr, false}, {"approx", 60, nullptr, false},
};
// clang-format on

struct OperatorRow {
  // ReadApply tries the rows in order and calls the reader of the first one that holds the name.
  std::initializer_list<const char*> names;
  CMlMathML::OperatorReader reader;
};

}  // namespace

// Reads the name and the degree of one bound variable. found stays false when there is no such
// bvar, and also when it holds nothing but a degree; ReadPartialDiff ends its walk over the
// variables on that.
CMlMathML::BoundVariable CMlMathML::GetBvarValue(const MathMLChildren& list, int start, int occurrence) {
  BoundVariable variable;
  CMlXMLNode bvar;
  if (GetChildElementByName(list, "bvar", occurrence, start, bvar) == -1) return variable;
  const MathMLChildren children(bvar);
  int degreePosition = -1;
  variable.degree = GetQualifierValue(children, 0, "degree", degreePosition);
  // Element numbers start at 1. The first child that is not the degree gives the name, wherever
  // the degree stands: x with a degree of 2 gives text "x" and degree "2".
  for (int n = 1; n <= children.ElementCountFrom(0); ++n) {
    CMlXMLNode child;
    children.ElementFrom(n, 0, child);
    if (child.GetNodeName() == "degree") continue;
    int count = 0;
    GetCharacterValue(child, variable.text, variable.code, count);
    variable.found = true;
    break;
  }
  return variable;
}

int CMlMathML::GetNumOfBVar(const MathMLChildren& list, int start) {
  int count = 0;
  const int elements = list.ElementCountFrom(start);
  for (int n = 1; n <= elements; ++n) {
    CMlXMLNode element;
    list.ElementFrom(n, start, element);
    if (element.GetNodeName() == "bvar") ++count;
  }
  return count;
}

// Flattens a qualifier to plain text and reports its place through position. Callers test position
// rather than the text, since an empty text alone would not tell a missing qualifier from an empty
// one.
std::string CMlMathML::GetQualifierValue(const MathMLChildren& list, int start, const std::string& name,
                                         int& position) {
  CMlXMLNode qualifier;
  position = GetChildElementByName(list, name, -1, start, qualifier);
  std::string text;
  if (position == -1) return text;
  std::uint16_t code = 0;
  int count = 0;
  GetCharacterValue(qualifier, text, code, count);
  return text;
}

// Writes one operation: the operator of the apply around it and its own operator settle whether it
// needs parentheses, then its arguments go to the reader for its operator. When parentheses are
// made, target moves into the fence, so everything after that is written inside them. An apply
// without an operator has nothing more to write and still succeeds.
bool CMlMathML::ReadApply(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const MathMLChildren list(element);
  CMlXMLNode op;
  int opIndex = -1;
  const bool hasOperator = list.ElementFrom(1, 0, op, &opIndex);

  const CMlXMLNode parent = element.GetParentNode();
  if (parent.GetNodeType() == kXmlNodeElement && parent.GetNodeName() == "apply") {
    CMlXMLNode outer;
    bool parentheses = true;
    if (MathMLChildren(parent).ElementFrom(1, 0, outer)) {
      const std::string outerName = outer.GetNodeName();
      // These outer operators take a nested operation bare, whatever it is: eq around a plus gives
      // a = b + c.
      if (IsOneOf(outerName, {"eq", "divide", "root", "csymbol", "equivalent", "approx", "in", "notin", "and", "or",
                              "forall", "exists", "arg", "real", "imaginary"})) {
        parentheses = false;
      } else if (IsOneOf(outerName, kTrigonometricNames) || outerName == "semantics") {
        // An operation under a function name gets parentheses even if it would go bare elsewhere,
        // so the power in sin(x^2) has them.
        parentheses = true;
      } else if (hasOperator) {
        // Otherwise the inner operator decides: a plus under times is fenced, as in 2(a + b),
        // while a power under plus is written bare.
        const std::string name = op.GetNodeName();
        if (name == "ci") {
          // A ci in operator place is a function being applied. It goes bare when its type says so
          // or when its text is just "f", blanks around it aside.
          const CMlXMLNode first = MathMLChildren(op).GetItem(0);
          parentheses = !(op.GetAttrValue("type") == "function" ||
                          (first.GetNodeType() == kXmlNodeText && RemoveSpace(first.GetNodeValue()) == "f"));
        } else {
          parentheses = !(IsOneOf(name, {"int", "sum", "root", "power", "times", "transpose", "inverse", "factorial",
                                         "quotient", "floor", "ceiling"}) ||
                          IsOneOf(name, kTrigonometricNames));
        }
      }
    }
    if (parentheses) {
      CMlFence* fence = CreateFence("(", ")", 0, 0, attribute, target);
      if (!fence) return false;
      target = fence->m_pContentBox;
    }
  }
  if (!hasOperator) return true;

  // clang-format off
  static const OperatorRow kOperators[] = {
      {{"csymbol"}, &CMlMathML::ReadCSymbol},
      {{"inverse", "domain", "codomain", "image", "quotient", "factorial", "divide"}, &CMlMathML::ReadFixedShape},
      {{"max", "min"}, &CMlMathML::ReadMaxMin},
      {{"compose", "minus", "plus", "rem", "times", "and", "or", "xor", "implies", "in", "notin", "subset",
        "prsubset", "notsubset", "notprsubset", "setdiff", "cartesianproduct", "eq", "neq", "gt", "lt", "geq", "leq",
        "equivalent", "approx", "vectorproduct", "scalarproduct", "outerproduct"},
       &CMlMathML::ReadNaryOperator},
      {{"power"}, &CMlMathML::ReadPower},
      {{"root"}, &CMlMathML::ReadRoot},
      {{"gcd", "lcm", "not", "abs", "conjugate", "arg", "real", "imaginary", "floor", "ceiling", "factorof", "card",
        "ln", "determinant", "transpose", "selector"},
       &CMlMathML::ReadFixedShape},
      {{"forall", "exists"}, &CMlMathML::ReadForallExist},
      {{"int"}, &CMlMathML::ReadInt},
      {{"diff"}, &CMlMathML::ReadDiff},
      {{"partialdiff"}, &CMlMathML::ReadPartialDiff},
      {{"divergence", "grad", "curl", "laplacian"}, &CMlMathML::ReadDivergence},
      {{"union", "intersect"}, &CMlMathML::ReadUnionIntersect},
      {{"sum", "product"}, &CMlMathML::ReadSum},
      {{"limit"}, &CMlMathML::ReadLimit},
      {{"tendsto"}, &CMlMathML::ReadTendsto},
      {{"exp"}, &CMlMathML::ReadExp},
      {{"log"}, &CMlMathML::ReadLog},
      {kTrigonometricNames, &CMlMathML::ReadTrigon},
      {{"mean", "sdev", "variance", "median", "mode", "moment"}, &CMlMathML::ReadMean},
      {{"ci"}, &CMlMathML::ReadCIFunction},
      {{"fn"}, &CMlMathML::ReadFNInApply},
  };
  // clang-format on
  const std::string name = op.GetNodeName();
  // A declare draws nothing: its arguments are reported as unread, and true lets the reading go
  // on.
  if (name == "declare") {
    WarnUnreadArguments(list, opIndex + 1, 0, name);
    return true;
  }
  // Each reader gets the list index just after the operator as its start, so it counts its
  // arguments from 1 without the operator.
  for (const OperatorRow& row : kOperators)
    if (IsOneOf(name, row.names)) return (this->*row.reader)(op, list, attribute, target, name, opIndex + 1);
  // An operator found in no row falls back to reading the whole list from index 0, the operator
  // element included.
  return ReadNodeList(list, attribute, target, 0, false);
}

// Writes the operands in order with the operator's glyph between them. The glyph is settled once,
// before the loop: a symbol number, a text, or nothing at all, which is how times sets its factors
// side by side.
bool CMlMathML::ReadNaryOperator(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                                 CMlTemplate* target, const std::string& name, int start) {
  const InfixGlyph* glyph = nullptr;
  for (const InfixGlyph& row : kInfixGlyphs)
    if (name == row.name) glyph = &row;
  if (!glyph) return true;
  // Only the glyph is written with this copy. The operands keep the caller's attribute, so the
  // colour of an unsupported operator does not spread to them.
  CMlAttribute copy = attribute;
  int symbol = glyph->symbol;
  // gt and lt carry both a symbol and a text, and targets without these symbols take the text.
  // notin has no text to fall back on, so there it becomes the unsupported glyph.
  const bool macRelations = IsMacTarget(m_param) && m_param.version >= qxf::kMacRelationSymbolsFrom;
  if (name == "notin" && !macRelations) symbol = kUnsupported;
  if ((name == "gt" || name == "lt") && !macRelations) symbol = -1;
  std::string text = glyph->text ? glyph->text : "";
  if (symbol == kUnsupported) {
    copy.m_uiColor = kUnsupportedColor;
    copy.m_iColorIndex = m_preference.GetColorIndex(kUnsupportedColor, true, m_param.platform);
    text.assign(1, '?');  // the unsupported glyph
    symbol = -1;
    SetWarning(kMlWarnTagToQuestion, name);
  }
  auto writeGlyph = [&] {
    if (symbol >= 0) return CreateSymbol(symbol, 0, copy, target);
    return text.empty() || CreateCharacter(text, 0, copy, target);
  };
  // A lone operand takes the operator as a prefix.
  if (GetNumOfElement(list, start) == 1 && !writeGlyph()) return false;
  int operands = 0;
  constexpr int kMostOperandsOfBinary = 3;
  // i runs over raw list positions, which may hold nodes that are not elements; operands counts
  // just the elements written.
  for (int i = start; i < list.GetLength(); ++i) {
    if (!list.IsElement(i)) continue;
    // An operator not marked nary still writes up to three operands, so minus can give a - b - c.
    // A fourth one ends the loop with a warning, and the reader succeeds.
    if (!glyph->nary && operands == kMostOperandsOfBinary) {
      WarnUnreadArguments(list, start, operands, name);
      return true;
    }
    if (operands > 0 && !writeGlyph()) return false;
    if (!ReadNode(list.GetItem(i), attribute, target, nullptr, nullptr, false)) return false;
    ++operands;
  }
  return true;
}
