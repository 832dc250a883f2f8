// The content-markup elements of the element dispatch.
#include "MathMLConvert/mathmlimport/CMlMathML.h"

namespace {

// Routes a content-markup element to the reader for its name. ReadNode calls ReadContentNode once
// no presentation name has matched, and the two name tests let whole groups of constants and
// trigonometric functions share one reader each. Success or failure goes back as the return value,
// while the handled flag says whether the name was known here at all.
bool IsMathConstantName(const std::string& name) {
  for (const char* constant :
       {"ident", "integers", "reals", "rationals", "naturalnumbers", "complexes", "primes", "exponentiale",
        "imaginaryi", "notanumber", "true", "false", "emptyset", "pi", "eulergamma", "infinity"})
    if (name == constant) return true;
  return false;
}

bool IsTrigonometricName(const std::string& name) {
  for (const char* function : {"sin",    "cos",     "tan",    "sec",     "csc",    "cot",     "sinh",    "cosh",
                               "tanh",   "sech",    "csch",   "coth",    "arcsin", "arccos",  "arctan",  "arccosh",
                               "arccot", "arccoth", "arccsc", "arccsch", "arcsec", "arcsech", "arcsinh", "arctanh"})
    if (name == function) return true;
  return false;
}

}  // namespace

bool CMlMathML::ReadContentNode(const std::string& name, const CMlXMLNode& element, const CMlAttribute& attribute,
                                CMlTemplate* target, bool& handled) {
  // Set before the tests so that each early return reports a known name. Only the fall-through at
  // the end clears it, and ReadNode then ignores the returned true and tries its remaining names.
  handled = true;
  if (name == "cn") return ReadCN(element, attribute, target);
  if (name == "ci") return ReadCI(element, attribute, target);
  if (name == "csymbol") {
    const MathMLChildren children(element);
    // Child elements win over text: once there is one, the list read writes the elements and the
    // symbol's own text is left out.
    if (GetNumOfElement(children, 0) > 0) return ReadNodeList(children, attribute, target, 0, false);
    const int first = children.GetItem(0).GetNodeType();
    if (first == kXmlNodeText || first == kXmlNodeEntityReference)
      ReadMToken(element, attribute, target, nullptr, nullptr);
    return true;
  }
  if (name == "apply" || name == "reln") return ReadApply(element, attribute, target);
  if (name == "fn") return ReadFN(element, attribute, target);
  if (name == "interval") return ReadInterval(element, attribute, target);
  if (name == "lambda") return ReadLambda(element, attribute, target);
  if (name == "piecewise") return ReadPiecewise(element, attribute, target);
  if (name == "set" || name == "list") return ReadSetList(element, attribute, target, name);
  if (name == "vector") return ReadVector(element, attribute, target);
  if (name == "matrix") return ReadMatrix(element, attribute, target);
  if (IsMathConstantName(name)) return ReadMathSymbol(attribute, name, target);
  if (name == "domainofapplication") return ReadDomainOfApplication(element, attribute, target);
  // The element is passed as the operator and its own children as the list, counted from index 0.
  if (IsTrigonometricName(name)) return ReadTrigon(element, MathMLChildren(element), attribute, target, name, 0);
  handled = false;
  return true;
}
