// The AsciiMath reader's driver: settings, lines between delimiters, the
// content loop that binds scripts to the element before them, scripts, big
// operators and integrals, and the output.
#include <algorithm>
#include <cstdlib>

#include "MathMLConvert/asciimath/AsciiMathVocabulary.h"
#include "MathMLConvert/asciimath/CMlAsciiMath.h"
#include "MathMLConvert/core/DepthScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/QxfFormatNumbers.h"
#include "platform/core/Limits.h"

using vorne::asciimath::StartsAt;

namespace {

// The style whose formatting the root and letters take.
constexpr std::string_view kBackquote = "`";
constexpr std::string_view kAmath = "amath";
constexpr std::string_view kEndAmath = "endamath";

// The lines of a text marked with AsciiMath delimiters: the contents of the
// segments, a line feed between two segments starting a new line. Text
// outside segments is dropped.
std::vector<std::string> SplitDelimitedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::string closedContent;
  bool haveClosed = false;
  std::size_t closedEnd = 0;
  std::string_view closing;  // empty: outside a segment
  std::size_t contentStart = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (closing.empty()) {
      const bool backquote = StartsAt(text, i, kBackquote);
      if (!backquote && !StartsAt(text, i, kAmath)) {
        ++i;
        continue;
      }
      if (haveClosed) {
        line += closedContent;
        if (text.find('\n', closedEnd) < i) {
          lines.push_back(line);
          line.clear();
        }
        haveClosed = false;
      }
      closing = backquote ? kBackquote : kEndAmath;
      i += backquote ? kBackquote.size() : kAmath.size();
      contentStart = i;
    } else if (StartsAt(text, i, closing)) {
      closedContent = text.substr(contentStart, i - contentStart);
      haveClosed = true;
      i += closing.size();
      closedEnd = i;
      closing = {};
    } else {
      ++i;
    }
  }
  if (closing.empty() && haveClosed) {
    lines.push_back(line + closedContent);
  } else if (closing == kEndAmath) {
    lines.push_back(line + text.substr(contentStart));  // an open "amath" runs to the end
  }
  return lines;
}

}  // namespace

CMlAsciiMath::CMlAsciiMath(const st_import_param& param) : CMlImportReader(param) {}

bool CMlAsciiMath::LoadStyleAttributes() {
  double size = 0;
  std::string unit;
  std::uint32_t colour = 0;
  if (!m_preference.GetFontSize(0, size, unit)) return false;
  if (!m_preference.GetColor(0, colour, m_param.platform)) return false;
  for (int i = 0; i < kOrdinaryStyleCount; ++i) {
    m_aStyle[i] = StyleAttribute(i, size, unit, colour);
  }
  return true;
}

bool CMlAsciiMath::ReadAsciiMath(const std::string& text) {
  m_pTopEquation.reset();
  m_information = CMlInformation();
  m_preference = CMlPreference();
  m_iContentDepth = 0;
  m_bRootRowShared = false;
  m_iElementDepth = 0;
  m_iScanStepsLeft = vorne::limits::kMaxFormulaScanSteps;
  m_bAbandoned = false;
  if (!PrepareImport("CMlAsciiMath::ReadAsciiMath")) return false;
  m_pTopEquation = std::make_unique<CMlTopEquation>();
  if (!LoadStyleAttributes()) return false;

  CMlAttribute rootAttribute = m_aStyle[EQSTYLE_VARIABLE];
  rootAttribute.m_bExist = true;
  m_pTopEquation->SetAttribute(rootAttribute);
  CMlAttribute context = rootAttribute;
  context.m_bExist = false;
  context.m_iFace = kMlFaceUnset;
  context.m_iStyle = -1;
  return ReadTop(text, context, m_pTopEquation.get()) && !m_bAbandoned;
}

bool CMlAsciiMath::ReadTop(const std::string& text, const CMlAttribute& attribute, CMlTemplate* parent) {
  std::vector<std::string> lines = SplitDelimitedLines(text);
  if (lines.empty()) {
    if (text.empty()) {
      SetError(kMlErrorNotAsciiMath, "CMlAsciiMath::ReadTop");
      return false;
    }
    lines.push_back(text);
  }
  if (lines.size() == 1) return ReadContent(lines.front(), attribute, parent, false);
  auto* multiLine = new CMlMultiLine(0, 0, static_cast<int>(lines.size()));
  parent->AddChild(multiLine);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!ReadContent(lines[i], attribute, static_cast<CMlTemplate*>(multiLine->m_lineBoxes[i]), false)) return false;
  return true;
}

bool CMlAsciiMath::ReadContent(const std::string& text, const CMlAttribute& attribute, CMlTemplate* parent,
                               bool matrix) {
  vorne::DepthScope depth(m_iContentDepth);
  if (m_iContentDepth > vorne::limits::kMaxFormulaNesting) return Abandon(NestedTooDeeply());
  AsciiMathElements elements = GetArrayOfCommands(text, attribute, false, matrix);
  const std::size_t count = elements.size();
  if (parent->GetType() == kMlTypeTopEquation)
    m_bRootRowShared = std::count_if(elements.begin(), elements.end(), [](const st_asciimathconvertcommand& e) {
                         return e.m_uiType != kAsciiMathNothing;
                       }) > 1;
  auto kindAt = [&](std::size_t i) { return i < count ? elements[i].m_uiType : kAsciiMathNothing; };
  // A big operator or integral takes the element after it as its operand,
  // unless scripts follow that element: they belong to it, and "sum_i x^2"
  // is the sum of x squared, not a sum of x raised to the power 2.
  auto TakesOperand = [&](std::size_t i) {
    return i < count && kindAt(i + 1) != kAsciiMathSuperscript && kindAt(i + 1) != kAsciiMathSubscript;
  };
  for (std::size_t i = 0; i < count; ++i) {
    st_asciimathconvertcommand& element = elements[i];
    const bool leadingScript = element.m_uiType == kAsciiMathSuperscript || element.m_uiType == kAsciiMathSubscript;
    if (leadingScript) {
      // A script with nothing before it stands on an empty base.
      const std::uint32_t other =
          element.m_uiType == kAsciiMathSuperscript ? kAsciiMathSubscript : kAsciiMathSuperscript;
      const bool paired = kindAt(i + 1) == other;
      st_asciimathconvertcommand base;
      base.m_uiType = kAsciiMathGroup;
      const st_asciimathconvertcommand empty;
      const st_asciimathconvertcommand& first = element;
      const st_asciimathconvertcommand& second = paired ? elements[i + 1] : empty;
      const bool superFirst = element.m_uiType == kAsciiMathSuperscript;
      const st_asciimathconvertcommand& sub = superFirst ? second : first;
      const st_asciimathconvertcommand& super = superFirst ? first : second;
      const bool hasSub = superFirst ? paired : true;
      const bool hasSuper = superFirst ? true : paired;
      if (!ReadScript(base, sub, super, hasSub, hasSuper, attribute, parent, nullptr, nullptr)) return false;
      if (paired) ++i;
      continue;
    }
    const std::uint32_t nextKind = kindAt(i + 1);
    if (element.m_uiType == kAsciiMathBrace) {
      // The script on the brace's own side is its label.
      const std::uint32_t labelKind = element.m_strCommand == "obrace" ? kAsciiMathSuperscript : kAsciiMathSubscript;
      const bool labelled = nextKind == labelKind;
      if (!ReadBrace(element, labelled ? &elements[i + 1] : nullptr, attribute, parent)) return false;
      if (labelled) ++i;
      continue;
    }
    if (nextKind == kAsciiMathSuperscript || nextKind == kAsciiMathSubscript) {
      const std::uint32_t other = nextKind == kAsciiMathSuperscript ? kAsciiMathSubscript : kAsciiMathSuperscript;
      const bool paired = kindAt(i + 2) == other;
      const std::size_t lastScript = paired ? i + 2 : i + 1;
      const st_asciimathconvertcommand empty;
      const st_asciimathconvertcommand& first = elements[i + 1];
      const st_asciimathconvertcommand& second = paired ? elements[i + 2] : empty;
      const bool superFirst = nextKind == kAsciiMathSuperscript;
      const st_asciimathconvertcommand& sub = superFirst ? second : first;
      const st_asciimathconvertcommand& super = superFirst ? first : second;
      const bool hasSub = superFirst ? paired : true;
      const bool hasSuper = superFirst ? true : paired;
      st_asciimathconvertcommand* next = TakesOperand(lastScript + 1) ? &elements[lastScript + 1] : nullptr;
      bool consumed = false;
      if (!ReadScript(element, sub, super, hasSub, hasSuper, attribute, parent, next, &consumed)) return false;
      i = consumed ? lastScript + 1 : lastScript;
      continue;
    }
    if (element.m_uiType == kAsciiMathSymbol && TakesOperand(i + 1)) {
      bool consumed = false;
      if (!ReadCommand(element, attribute, parent, &elements[i + 1], &consumed)) return false;
      if (consumed) ++i;
      continue;
    }
    if (!ReadCommand(element, attribute, parent, nullptr, nullptr)) return false;
  }
  return true;
}

bool CMlAsciiMath::ReadCommand(st_asciimathconvertcommand& element, const CMlAttribute& attribute, CMlTemplate* parent,
                               st_asciimathconvertcommand* next, bool* consumed) {
  switch (element.m_uiType) {
    case kAsciiMathGroup: return ReadContent(element.m_strCommand, attribute, parent, false);
    case kAsciiMathFraction:
    case kAsciiMathSlashFraction: return ReadFraction(element, attribute, parent);
    case kAsciiMathRoot: return ReadRoot(element, attribute, parent);
    case kAsciiMathUnderline: return ReadUnderOver(element, attribute, parent);
    case kAsciiMathAccent: return ReadAccentUpper(element, attribute, parent);
    case kAsciiMathSpace: return ReadSpace(element, attribute, parent);
    case kAsciiMathFence: return ReadFence(element, attribute, parent);
    // A symbol's own formatting is the context's unless a prefix set it ("bb(alpha)").
    case kAsciiMathSymbol: return ReadSymbol(element, element.m_attribute, parent, next, consumed);
    case kAsciiMathText: return ReadText(element, element.m_attribute, parent);
    case kAsciiMathMatrix: return ReadMatrix(element, attribute, parent);
    case kAsciiMathStackrel: return ReadLongArrow(element, attribute, parent);
    case kAsciiMathBrace: return ReadBrace(element, nullptr, attribute, parent);
    case kAsciiMathLimitSet: return ReadLimitSet(element, attribute, parent);
    case kAsciiMathWord: return ReadStandard(element, attribute, parent);
    case kAsciiMathTextCommand: return ReadAttributeText(element, attribute, parent);
    case kAsciiMathNothing: return true;
    default:
      // A script taken as the operand of a big operator, as in "int_0 _1".
      SetWarning(kMlWarnCommandIgnored, element.m_strCommand);
      return true;
  }
}

bool CMlAsciiMath::ReadScript(st_asciimathconvertcommand& base, const st_asciimathconvertcommand& sub,
                              const st_asciimathconvertcommand& super, bool hasSub, bool hasSuper,
                              const CMlAttribute& attribute, CMlTemplate* parent, st_asciimathconvertcommand* next,
                              bool* consumed) {
  if (consumed) *consumed = false;
  auto argument = [](const st_asciimathconvertcommand& script) {
    return script.m_vArgument.empty() ? std::string() : script.m_vArgument.front();
  };
  const AsciiMathElements baseElements = GetArrayOfCommands(base.m_strCommand, attribute, true, false);
  const st_asciimathconvertcommand& first = baseElements.front();
  // Limits read into a big operator or integral, and multi-scripts, unless
  // the base reads as nothing or the target version predates multi-scripts.
  bool newerForms = true;
  const bool single = baseElements.size() == 1;
  if (!(single && (first.m_uiType != kAsciiMathText || first.m_strCommand.size() == 1))) {
    const std::size_t width = single ? first.m_strCommand.size() : baseElements.size();
    newerForms = width != 0 && m_param.version >= qxf::kOperatorTemplatesFrom;
  }

  if (newerForms && hasSub) {
    auto readOperand = [&](CMlBox* body) {
      if (!next) return true;
      if (!ReadCommand(*next, attribute, body, nullptr, nullptr)) return false;
      if (consumed) *consumed = true;
      return true;
    };
    st_convertintegraldata integral{};
    if (CMlEntities::GetImportIntegralDataByAsciiMath(first.m_strCommand, m_param.platform, m_param.version,
                                                      integral)) {
      auto* node = new CMlIntegral(hasSuper ? EQTEMP_int_sub_super_box : EQTEMP_int_sub_box, integral.signFlag != 0,
                                   integral.kind, integral.count);
      parent->AddChild(node);
      node->SetAttribute(attribute);
      if (!ReadContent(argument(sub), attribute, node->m_pLowerBox, false)) return false;
      if (hasSuper && !ReadContent(argument(super), attribute, node->m_pUpperBox, false)) return false;
      return readOperand(node->m_pBodyBox);
    }
    st_convertsumdata sum{};
    if (CMlEntities::GetImportSumDataByAsciiMath(first.m_strCommand, m_param.platform, m_param.version, sum)) {
      auto* node = new CMlSum(hasSuper ? EQTEMP_op_sub_super_box : EQTEMP_op_sub_box, sum.symbol);
      parent->AddChild(node);
      node->SetAttribute(attribute);
      if (!ReadContent(argument(sub), attribute, node->m_pLowerBox, false)) return false;
      if (hasSuper && !ReadContent(argument(super), attribute, node->m_pUpperBox, false)) return false;
      return readOperand(node->m_pBodyBox);
    }
  }

  if (newerForms) {
    auto* node = new CMlMultiScript(0, 1);
    parent->AddChild(node);
    node->SetAttribute(attribute);
    if (!ReadCommand(base, attribute, node->GetBaseBox(), nullptr, nullptr)) return false;
    if (hasSub && !ReadContent(argument(sub), attribute, node->GetRightDownScriptBox(0), false)) return false;
    if (hasSuper && !ReadContent(argument(super), attribute, node->GetRightUpScriptBox(0), false)) return false;
    node->SetRightTemplateNumber(0, hasSub && hasSuper ? EQTEMP_subscript_superscript
                                    : hasSub           ? EQTEMP_subscript
                                                       : EQTEMP_superscript);
    return true;
  }

  auto* node = new CMlScript(hasSub && hasSuper ? EQTEMP_op_sub_super : hasSub ? EQTEMP_op_sub : EQTEMP_op_super);
  parent->AddChild(node);
  node->SetAttribute(attribute);
  if (!ReadCommand(base, attribute, node->m_pBaseBox, nullptr, nullptr)) return false;
  if (hasSub && !ReadContent(argument(sub), attribute, node->m_pLowerBox, false)) return false;
  return !hasSuper || ReadContent(argument(super), attribute, node->m_pUpperBox, false);
}

bool CMlAsciiMath::OutputQxf(std::string& out) {
  return OutputQxfText(out, kMlErrorNotAsciiMath, "CMlAsciiMath::OutputQxf");
}
