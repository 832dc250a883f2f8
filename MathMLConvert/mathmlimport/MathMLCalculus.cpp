// Content calculus and big operators: integrals, derivatives, vector
// operators, sums and products, limits, exponentials, logarithms, powers,
// roots, trigonometric functions and statistics.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Symbols of the symbol table the operators write.
constexpr int kSumSymbol = 450, kProductSymbol = 389, kPartialSymbol = 373, kNablaSymbol = 301, kCdotSymbol = 129,
              kTimesSymbol = 464, kRightArrowSymbol = 401, kSouthEastArrowSymbol = 413, kNorthEastArrowSymbol = 305,
              kSigmaSymbol = 418;
// A single plain integral sign.
constexpr int kPlainIntegralKind = 0, kOneIntegralSign = 1;
constexpr int kPrimeAccent = 5, kRightSuperscriptPlacement = 1;
constexpr int kAngleLeft = 9, kAngleRight = 10, kParenLeft = 3, kParenRight = 4;

// Records which function refused the input and returns false, so that a reader can report and
// leave in one statement.
bool Fail(const char* function) {
  SetError(kMlErrorIllegalMathML, function);
  return false;
}

}  // namespace

// Picks the integral template from the qualifiers present, then fills the limits, the body and the
// differential. body is the number of the argument to integrate, counted from 1 after the
// operator, and is taken to be the one right after the qualifier used: bvar 1, lowlimit 2 and
// uplimit 3 put it at 4. The pair of limits is tried first, then condition, domainofapplication
// and interval.
bool CMlMathML::ReadInt(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                        CMlTemplate* target, const std::string&, int start) {
  const BoundVariable variable = GetBvarValue(list, start, 1);
  const int count = GetNumOfElement(list, start);
  CMlXMLNode lower, upper, interval;
  const int lowPosition = GetChildElementByName(list, "lowlimit", -1, start, lower);
  const int upPosition = GetChildElementByName(list, "uplimit", -1, start, upper);
  int templateNumber = -1, body = -1;
  if (lowPosition != -1 && upPosition != -1) {
    templateNumber = EQTEMP_int_sub_super_box, body = upPosition + 1;
  } else if (const int at = GetChildElementByName(list, "condition", -1, start, lower); at != -1) {
    // The condition was loaded into lower, as the domain is in the next branch, so the code that
    // fills the lower box serves them and a real lower limit alike.
    templateNumber = EQTEMP_int_sub_box, body = at + 1;
  } else if (const int at = GetChildElementByName(list, "domainofapplication", -1, start, lower); at != -1) {
    templateNumber = EQTEMP_int_sub_box, body = at + 1;
  } else if (const int at = GetChildElementByName(list, "interval", -1, start, interval); at != -1) {
    const MathMLChildren ends(interval);
    // An interval must hold two elements: the first becomes the lower limit, the second the upper
    // one.
    if (!ends.ElementFrom(1, 0, lower) || !ends.ElementFrom(2, 0, upper)) return Fail("CMlMathML::ReadInt");
    templateNumber = EQTEMP_int_sub_super_box, body = at + 1;
  } else if (count == 1 || (variable.found && count == 2)) {
    // No limits: the body is the last argument, after the bound variable.
    templateNumber = EQTEMP_int_box, body = count;
  }
  // Checked before the integral is appended, so a refusal leaves target as it was. body passes
  // count when the qualifier is the last argument and nothing follows to integrate.
  if (templateNumber == -1 || body > count) return Fail("CMlMathML::ReadInt");
  auto* integral =
      Append(new CMlIntegral(templateNumber, true, kPlainIntegralKind, kOneIntegralSign), target, attribute);
  if (templateNumber != EQTEMP_int_box && !ReadNode(lower, attribute, integral->m_pLowerBox, nullptr, nullptr, false))
    return false;
  if (templateNumber == EQTEMP_int_sub_super_box &&
      !ReadNode(upper, attribute, integral->m_pUpperBox, nullptr, nullptr, false))
    return false;
  if (!ReadChildNode(list, attribute, integral->m_pBodyBox, body, start)) return false;
  WarnUnreadArguments(list, start, body, "int");
  // The differential goes into the body box after the integrand. Without a bound variable none is
  // written and the integral is complete.
  return !variable.found || (CreateCharacter("d", 0, attribute, integral->m_pBodyBox) &&
                             CreateCharacter(variable.text, 0, attribute, integral->m_pBodyBox));
}

// Writes a derivative as a fraction when there is a bound variable and with a prime when there is
// none. In the fraction the function stands in the numerator: x with a degree of 2 gives d^2 f
// over d x^2. Arguments are taken by place, the bvar first and the function second.
bool CMlMathML::ReadDiff(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                         CMlTemplate* target, const std::string&, int start) {
  const BoundVariable variable = GetBvarValue(list, start, 1);
  if (variable.found) {
    auto* fraction = Append(new CMlFraction(EQTEMP_vertical_fraction, -1), target, attribute);
    CMlTemplate* numerator = fraction->GetNumeBox();
    CMlTemplate* denominator = fraction->GetDenoBox();
    if (!CreateCharacter("d", 0, attribute, denominator)) return false;
    if (!variable.degree.empty()) {
      // The two powers have different bases: below, the degree belongs to the variable and the d
      // before it stays plain; above, it belongs to the d itself.
      CMlMultiScript* below = AppendScriptColumn(denominator, attribute, EQTEMP_superscript);
      CMlMultiScript* above = AppendScriptColumn(numerator, attribute, EQTEMP_superscript);
      if (!CreateCharacter(variable.text, 0, attribute, below->GetBaseBox()) ||
          !CreateCharacter(variable.degree, 0, attribute, below->GetRightUpScriptBox(0)) ||
          !CreateCharacter("d", 0, attribute, above->GetBaseBox()) ||
          !CreateCharacter(variable.degree, 0, attribute, above->GetRightUpScriptBox(0)))
        return false;
    } else if (!CreateCharacter(variable.text, 0, attribute, denominator) ||
               !CreateCharacter("d", 0, attribute, numerator)) {
      return false;
    }
    WarnUnreadArguments(list, start, 2, "diff");
    // Comes last, so that the function follows the d already in the numerator, with or without a
    // power.
    return ReadChildNode(list, attribute, numerator, 2, start);
  }
  CMlXMLNode function;
  if (!list.ElementFrom(1, start, function)) return Fail("CMlMathML::ReadChildNode");
  WarnUnreadArguments(list, start, 1, "diff");
  std::string text;
  std::uint16_t code = 0;
  int count = 0;
  // count decides the form of the prime: a function that counts as one character carries it as an
  // accent, anything else goes into the base of a script box with the mark as its superscript.
  GetCharacterValue(function, text, code, count);
  if (count == 1) {
    auto* accent = Append(new CMlAccent(kRightSuperscriptPlacement, kPrimeAccent, -1), target, attribute);
    return CreateCharacter(text, 0, attribute, accent->m_pContentBox);
  }
  auto* script = Append(new CMlScript(EQTEMP_op_super), target, attribute);
  return ReadNode(function, attribute, script->m_pBaseBox, nullptr, nullptr, false) &&
         CreateCharacter("'", 0, attribute, script->m_pUpperBox);
}

// Adds one denominator entry per bound variable while summing up the order for the numerator, then
// writes the expression after the fraction, not in it. With x of degree 2 and y without a degree,
// the denominator holds x^2 and y, each behind its own partial sign, and the order is 3.
bool CMlMathML::ReadPartialDiff(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                                CMlTemplate* target, const std::string&, int start) {
  // The order of the derivative: the sum of the variables' degrees, a
  // variable without one counting once.
  std::string degreeSum;
  long numericOrder = 0;
  bool numeric = true;
  CMlFraction* fraction = nullptr;
  int variables = 0;
  for (int k = 1;; ++k) {
    const BoundVariable variable = GetBvarValue(list, start, k);
    // The normal way out of the loop: asking for the bvar after the last one finds nothing.
    if (!variable.found) break;
    ++variables;
    // Made at the first variable, so an operation without any leaves target free for the D form
    // below, and fraction is set whenever variables is above 0.
    if (k == 1) fraction = Append(new CMlFraction(EQTEMP_vertical_fraction, -1), target, attribute);
    const std::string degree = variable.degree.empty() ? "1" : variable.degree;
    // The sum is kept as text beside the number because a degree may be a letter: m and a variable
    // without a degree give "m+1".
    degreeSum += (degreeSum.empty() ? "" : "+") + degree;
    constexpr std::size_t kLongestCountedDegree = 6;  // far beyond any written order
    // The length limit keeps the number within what std::stol can hold, as it throws on overflow.
    // One degree that is longer or not all digits clears numeric for good, and the text sum is
    // used.
    if (degree.size() <= kLongestCountedDegree && degree.find_first_not_of("0123456789") == std::string::npos)
      numericOrder += std::stol(degree);
    else
      numeric = false;
    CMlTemplate* denominator = fraction->GetDenoBox();
    if (!CreateSymbol(kPartialSymbol, 0, attribute, denominator)) return false;
    if (!variable.degree.empty()) {
      CMlMultiScript* power = AppendScriptColumn(denominator, attribute, EQTEMP_superscript);
      if (!CreateCharacter(variable.text, 0, attribute, power->GetBaseBox()) ||
          !CreateCharacter(variable.degree, 0, attribute, power->GetRightUpScriptBox(0)))
        return false;
    } else if (!CreateCharacter(variable.text, 0, attribute, denominator)) {
      return false;
    }
  }
  // Without bound variables the first argument goes into the subscript of a D and the second, the
  // function, follows it.
  if (variables == 0) {
    CMlMultiScript* operatorD = AppendScriptColumn(target, attribute, EQTEMP_subscript);
    WarnUnreadArguments(list, start, 2, "partialdiff");
    return CreateCharacter("D", 0, attribute, operatorD->GetBaseBox()) &&
           ReadChildNode(list, attribute, operatorD->GetRightDownScriptBox(0), 1, start) &&
           ReadChildNode(list, attribute, target, 2, start);
  }
  int degreePosition = -1;
  std::string total = GetQualifierValue(list, start, "degree", degreePosition);
  // The expression comes after the bound variables, and a degree for the whole derivative takes
  // one more place: two variables and such a degree put it at 4.
  const int expression = degreePosition != -1 ? variables + 2 : variables + 1;
  // Without any degree, the order is the number of variables.
  if (degreePosition == -1) total = numeric ? std::to_string(numericOrder) : degreeSum;
  CMlMultiScript* numerator = AppendScriptColumn(fraction->GetNumeBox(), attribute, EQTEMP_superscript);
  if (!CreateSymbol(kPartialSymbol, 0, attribute, numerator->GetBaseBox())) return false;
  // An order of 1 is left unwritten. Any other goes in one character at a time, so "m+1" makes
  // three.
  if (total != "1")
    for (char c : total)
      if (!CreateCharacter(std::string(1, c), 0, attribute, numerator->GetRightUpScriptBox(0))) return false;
  WarnUnreadArguments(list, start, expression, "partialdiff");
  return ReadChildNode(list, attribute, target, expression, start);
}

// Writes a nabla and then what tells the operators apart: a power of 2 for laplacian, a dot for
// divergence, a times sign for curl and nothing for grad. The arguments follow one after another
// without a separator.
bool CMlMathML::ReadDivergence(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                               CMlTemplate* target, const std::string& name, int start) {
  if (name == "laplacian") {
    CMlMultiScript* square = AppendScriptColumn(target, attribute, EQTEMP_superscript);
    Append(new CMlSymbol(kNablaSymbol, 0), square->GetBaseBox(), attribute);
    if (!CreateCharacter("2", 0, attribute, square->GetRightUpScriptBox(0))) return false;
  } else {
    Append(new CMlSymbol(kNablaSymbol, 0), target, attribute);
    if (name == "divergence" && !CreateSymbol(kCdotSymbol, 0, attribute, target)) return false;
    if (name == "curl" && !CreateSymbol(kTimesSymbol, 0, attribute, target)) return false;
  }
  const int count = GetNumOfElement(list, start);
  for (int n = 1; n <= count; ++n)
    if (!ReadChildNode(list, attribute, target, n, start)) return false;
  return true;
}

// Chooses the template by the qualifiers present: both limits, then lowlimit alone, condition and
// domainofapplication. body is the number of the argument right after the last qualifier used, so
// bvar, lowlimit and uplimit put it at 4. The bound variable is written only in front of a
// lowlimit; a condition or domain stands by itself.
bool CMlMathML::ReadSum(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                        CMlTemplate* target, const std::string& name, int start) {
  const BoundVariable variable = GetBvarValue(list, start, -1);
  CMlXMLNode lower, upper, condition;
  const int lowPosition = GetChildElementByName(list, "lowlimit", -1, start, lower);
  const int upPosition = GetChildElementByName(list, "uplimit", -1, start, upper);
  const int conditionPosition = GetChildElementByName(list, "condition", -1, start, condition);
  int domainPosition = -1;
  const std::string domain = GetQualifierValue(list, start, "domainofapplication", domainPosition);
  const int symbol = name == "sum" ? kSumSymbol : kProductSymbol;
  const int count = GetNumOfElement(list, start);
  // Appends to target as soon as it is called, so a branch calls it once, and the branch that
  // fails does not call it.
  auto make = [&](int templateNumber) { return Append(new CMlSum(templateNumber, symbol), target, attribute); };
  // A bound variable i and a lowlimit of 0 give "i=0"; without a variable only the limit is
  // written.
  auto lowerWithVariable = [&](CMlSum* sum) {
    if (variable.found && (!CreateCharacter(variable.text, 0, attribute, sum->m_pLowerBox) ||
                           !CreateCharacter("=", 0, attribute, sum->m_pLowerBox)))
      return false;
    return ReadNode(lower, attribute, sum->m_pLowerBox, nullptr, nullptr, false);
  };
  CMlSum* sum = nullptr;
  int body = 1;
  if (lowPosition != -1 && upPosition != -1) {
    sum = make(EQTEMP_op_sub_super_box);
    if (!lowerWithVariable(sum) || !ReadNode(upper, attribute, sum->m_pUpperBox, nullptr, nullptr, false)) return false;
    body = upPosition + 1;
  } else if (lowPosition != -1) {
    sum = make(EQTEMP_op_sub_box);
    if (!lowerWithVariable(sum)) return false;
    body = lowPosition + 1;
  } else if (conditionPosition != -1) {
    sum = make(EQTEMP_op_sub_box);
    if (!ReadNode(condition, attribute, sum->m_pLowerBox, nullptr, nullptr, false)) return false;
    body = conditionPosition + 1;
  } else if (domainPosition != -1) {
    sum = make(EQTEMP_op_sub_box);
    if (!CreateCharacter(domain, 0, attribute, sum->m_pLowerBox)) return false;
    body = domainPosition + 1;
  } else if (count == 1) {
    sum = make(EQTEMP_op_box);
  } else {
    // Reached with no argument, or with several and none of the qualifiers above. A bvar and a
    // body without limits end here, though ReadInt accepts the same pair.
    return Fail("CMlMathML::ReadSum");
  }
  WarnUnreadArguments(list, start, body, name);
  return ReadChildNode(list, attribute, sum->m_pBodyBox, body, start);
}

// Writes "lim" with its qualifier beneath it and the expression after it in target. A condition is
// preferred to a lowlimit, and a lowlimit to a domain. Only the lowlimit uses the bound variable,
// giving x, an arrow and the value approached.
bool CMlMathML::ReadLimit(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                          CMlTemplate* target, const std::string&, int start) {
  const BoundVariable variable = GetBvarValue(list, start, -1);
  CMlXMLNode lower, condition;
  const int lowPosition = GetChildElementByName(list, "lowlimit", -1, start, lower);
  const int conditionPosition = GetChildElementByName(list, "condition", -1, start, condition);
  int domainPosition = -1;
  const std::string domain = GetQualifierValue(list, start, "domainofapplication", domainPosition);
  auto* script = Append(new CMlScript(EQTEMP_op_under), target, attribute);
  if (!CreateCharacter("lim", 0, attribute, script->m_pBaseBox)) return false;
  CMlTemplate* below = script->m_pLowerBox;
  int expression = -1;
  if (conditionPosition != -1) {
    if (!ReadNode(condition, attribute, below, nullptr, nullptr, false)) return false;
    expression = conditionPosition + 1;
  } else if (lowPosition != -1) {
    if (variable.found &&
        (!CreateCharacter(variable.text, 0, attribute, below) || !CreateSymbol(kRightArrowSymbol, 0, attribute, below)))
      return false;
    if (!ReadNode(lower, attribute, below, nullptr, nullptr, false)) return false;
    expression = lowPosition + 1;
  } else if (domainPosition != -1) {
    if (!CreateCharacter(domain, 0, attribute, below)) return false;
    expression = domainPosition + 1;
  } else {
    // With no qualifier to count from, the place of the expression is not known: "lim" stands
    // alone, the arguments are reported as unread, and the reader still succeeds.
    WarnUnreadArguments(list, start, 0, "limit");
    return true;
  }
  WarnUnreadArguments(list, start, expression, "limit");
  return ReadChildNode(list, attribute, target, expression, start);
}

bool CMlMathML::ReadTendsto(const CMlXMLNode& op, const MathMLChildren& list, const CMlAttribute& attribute,
                            CMlTemplate* target, const std::string&, int start) {
  const std::string type = op.GetAttrValue("type");
  // The slope of the arrow shows the side of the approach: from above it points down towards the
  // value, from below up. A missing or different type takes the level arrow.
  const int symbol = type == "above"   ? kSouthEastArrowSymbol
                     : type == "below" ? kNorthEastArrowSymbol
                                       : kRightArrowSymbol;
  WarnUnreadArguments(list, start, 2, "tendsto");
  // The chain keeps the order left side, arrow, right side, and stops at the first part that
  // fails.
  return ReadChildNode(list, attribute, target, 1, start) && CreateSymbol(symbol, 0, attribute, target) &&
         ReadChildNode(list, attribute, target, 2, start);
}

// Writes e with the first argument as its superscript. A call without arguments is refused before
// the column is added; extra ones only cause a warning.
bool CMlMathML::ReadExp(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                        CMlTemplate* target, const std::string&, int start) {
  if (GetNumOfElement(list, start) < 1) return Fail("CMlMathML::ReadExp");
  WarnUnreadArguments(list, start, 1, "exp");
  CMlMultiScript* power = AppendScriptColumn(target, attribute, EQTEMP_superscript);
  return CreateCharacter("e", 0, attribute, power->GetBaseBox()) &&
         ReadChildNode(list, attribute, power->GetRightUpScriptBox(0), 1, start);
}

// A single argument is written after "log". With more, the first is the base and goes below "log",
// and the second is what the logarithm is taken of: 2 and x give log_2 x. The base is known by its
// place alone, not by its element name.
bool CMlMathML::ReadLog(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                        CMlTemplate* target, const std::string&, int start) {
  if (GetNumOfElement(list, start) == 1)
    return CreateCharacter("log", 0, attribute, target) && ReadChildNode(list, attribute, target, 1, start);
  WarnUnreadArguments(list, start, 2, "log");
  auto* script = Append(new CMlScript(EQTEMP_op_sub), target, attribute);
  return CreateCharacter("log", 0, attribute, script->m_pBaseBox) &&
         ReadChildNode(list, attribute, script->m_pLowerBox, 1, start) &&
         ReadChildNode(list, attribute, target, 2, start);
}

// Takes the base first and the exponent second. Any count other than 2 is refused before a box is
// added, where the readers around it warn about extra arguments and go on.
bool CMlMathML::ReadPower(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                          CMlTemplate* target, const std::string&, int start) {
  if (GetNumOfElement(list, start) != 2) return Fail("CMlMathML::ReadPower");
  CMlMultiScript* power = AppendScriptColumn(target, attribute, EQTEMP_superscript);
  return ReadChildNode(list, attribute, power->GetBaseBox(), 1, start) &&
         ReadChildNode(list, attribute, power->GetRightUpScriptBox(0), 2, start);
}

// One argument makes a square root. Otherwise the first goes into the index and the second under
// the sign, so 3 and x give the cube root of x.
bool CMlMathML::ReadRoot(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                         CMlTemplate* target, const std::string&, int start) {
  if (GetNumOfElement(list, start) == 1) {
    auto* root = Append(new CMlRoot(EQTEMP_sqrt), target, attribute);
    return ReadChildNode(list, attribute, root->m_pRadicandBox, 1, start);
  }
  WarnUnreadArguments(list, start, 2, "root");
  auto* root = Append(new CMlRoot(EQTEMP_root_of), target, attribute);
  return ReadChildNode(list, attribute, root->m_pIndexBox, 1, start) &&
         ReadChildNode(list, attribute, root->m_pRadicandBox, 2, start);
}

// The element name is itself the text written, such as "arcsin". A single argument gets no
// parentheses here: a nested apply brings its own, as ReadApply sets them under a trigonometric
// name, and a plain variable stays bare, as in sin x.
bool CMlMathML::ReadTrigon(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                           CMlTemplate* target, const std::string& name, int start) {
  if (!CreateCharacter(name, 0, attribute, target)) return false;
  if (list.GetLength() == 0) return true;
  const int count = GetNumOfElement(list, start);
  if (count > 1) {
    CMlFence* fence = CreateFence("(", ")", 0, 0, attribute, target);
    if (!fence) return false;
    target = fence->m_pContentBox;
  }
  WarnUnreadArguments(list, start, 1, name);
  return ReadChildNode(list, attribute, target, 1, start);
}

// Writes a prefix and then the data in a fence, separated by commas. mean and moment have no
// prefix and use angle brackets; sdev and variance start with sigma, median and mode with their
// own name, and these four use round parentheses.
bool CMlMathML::ReadMean(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                         CMlTemplate* target, const std::string& name, int start) {
  if (name == "sdev" || name == "variance") {
    if (!CreateSymbol(kSigmaSymbol, 0, attribute, target)) return false;
  } else if ((name == "median" || name == "mode") && !CreateCharacter(name, 0, attribute, target)) {
    return false;
  }
  CMlTemplate* container = target;
  if (name == "variance") {
    // The fence is appended to the base of this column, so the 2 stands on the closing
    // parenthesis, not on the sigma before it.
    CMlMultiScript* square = AppendScriptColumn(target, attribute, EQTEMP_superscript);
    if (!CreateCharacter("2", 0, attribute, square->GetRightUpScriptBox(0))) return false;
    container = square->GetBaseBox();
  }
  const bool angled = name == "mean" || name == "moment";
  auto* fence =
      Append(new CMlFence(EQTEMP_left_right, angled ? kAngleLeft : kParenLeft, angled ? kAngleRight : kParenRight),
             container, attribute);
  CMlTemplate* data = fence->m_pContentBox;
  int first = 1;
  if (name == "moment") {
    // The power sits inside the angle brackets: a first argument of 3 becomes the superscript, and
    // the data go into the base box beside it.
    CMlMultiScript* degree = AppendScriptColumn(data, attribute, EQTEMP_superscript);
    if (!ReadChildNode(list, attribute, degree->GetRightUpScriptBox(0), 1, start)) return false;
    data = degree->GetBaseBox();
    first = 3;
    // The point the moment is taken about has no place in the notation.
    CMlXMLNode about;
    if (list.ElementFrom(2, start, about)) SetWarning(kMlWarnContentIgnored, name + ": " + about.GetNodeName());
  }
  // Only moment starts at its third argument; for the other names first is 1 and all the arguments
  // are data, so median of a and b gives median(a,b).
  return ReadSeparated(list, attribute, data, first, GetNumOfElement(list, start), start, ",");
}
