// The spoken-math reader's frame: settings and style rows, the check of the
// text, lines, the element dispatch, the part loop every construct shares,
// and the output.
#include <algorithm>
#include <utility>
#include <vector>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/DepthScope.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "platform/core/Limits.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::spoken;

namespace {

// The style whose formatting the root takes.
// Every construct the text nests adds two levels to the tree, the node and
// its box, and the root adds its own.
constexpr int kMaxTreeDepth = 2 * vorne::limits::kMaxFormulaNesting + 2;

// Letters, digits, blanks, line ends and the three punctuation marks spoken
// text may hold when the check is on.
bool IsSpokenCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '\t' ||
         c == '\n' || c == '\r' || c == ',' || c == '.' || c == '?';
}

// The lines between the separators. The byte before a separator (the
// writer's blank) is not part of the line; an empty rest is no line.
std::vector<std::string> CutLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t lineStart = 0;
  for (std::size_t at = text.find(kLineSeparator); at != std::string::npos; at = text.find(kLineSeparator, lineStart)) {
    if (at > lineStart) lines.push_back(text.substr(lineStart, at - 1 - lineStart));
    lineStart = at + kLineSeparator.size();
  }
  if (lineStart < text.size()) lines.push_back(text.substr(lineStart));
  return lines;
}

}  // namespace

CMlMathSpeech::CMlMathSpeech(const st_import_param& param) : CMlImportReader(param) {}

CMlMathSpeech::~CMlMathSpeech() { DiscardTree(); }

int CMlMathSpeech::TreeDepth(const CMlBase* root) {
  std::vector<std::pair<const CMlBase*, int>> pending{{root, 1}};
  int deepest = 0;
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    if (const auto* container = dynamic_cast<const CMlTemplate*>(node))
      for (const CMlBase* child : container->Children()) pending.emplace_back(child, depth + 1);
  }
  return deepest;
}

void CMlMathSpeech::DiscardTree() {
  if (!m_pTopEquation) return;
  std::vector<CMlBase*> pending(m_pTopEquation->Children().begin(), m_pTopEquation->Children().end());
  m_pTopEquation->RemoveAllChildren();
  while (!pending.empty()) {
    CMlBase* node = pending.back();
    pending.pop_back();
    if (auto* container = dynamic_cast<CMlTemplate*>(node)) {
      pending.insert(pending.end(), container->Children().begin(), container->Children().end());
      container->RemoveAllChildren();
    }
    delete node;
  }
  m_pTopEquation.reset();
}

bool CMlMathSpeech::LoadStyleAttributes() {
  double size = 0;
  std::string unit;
  std::uint32_t colour = 0;
  if (!m_preference.GetFontSize(0, size, unit)) return false;
  if (!m_preference.GetColor(0, colour, m_param.platform)) return false;
  for (int i = 0; i < kOrdinaryStyleCount; ++i) m_aStyle[i] = StyleAttribute(i, size, unit, colour);
  return true;
}

bool CMlMathSpeech::ReadMathSpeech(const std::string& text) {
  DiscardTree();
  m_information = CMlInformation();
  m_preference = CMlPreference();
  m_iContentDepth = 0;
  m_iScanStepsLeft = vorne::limits::kMaxFormulaScanSteps;
  m_bAbandoned = false;
  if (!PrepareImport("CMlMathSpeech::ReadMathSpeech")) return false;
  m_pTopEquation = std::make_unique<CMlTopEquation>();
  if (!LoadStyleAttributes()) return false;

  CMlAttribute rootAttribute = m_aStyle[EQSTYLE_VARIABLE];
  rootAttribute.m_bExist = true;
  m_pTopEquation->SetAttribute(rootAttribute);
  CMlAttribute inForce = rootAttribute;
  inForce.m_bExist = false;
  inForce.m_iFace = kMlFaceUnset;
  inForce.m_iStyle = -1;

  if (text.size() > vorne::limits::kMaxFormulaTextBytes) {
    SetError(kMlErrorNotMathSpeech, "CMlMathSpeech::ReadMathSpeech: the text is too long");
    return false;
  }
  // Dashes between words, as the writer's dash option puts them, read as blanks.
  std::string words = text;
  for (char& c : words)
    if (c == '-') c = ' ';
  if (m_param.speech == 0) {
    for (char c : words) {
      if (!IsSpokenCharacter(static_cast<unsigned char>(c))) {
        SetError(kMlErrorNotMathSpeech, "CMlMathSpeech::ReadTop");
        return false;
      }
    }
  }
  if (!ReadTop(words, inForce, m_pTopEquation.get()) || m_bAbandoned) return false;
  if (TreeDepth(m_pTopEquation.get()) > kMaxTreeDepth) {
    SetError(kMlErrorNotMathSpeech, "CMlMathSpeech::ReadMathSpeech: the equation is nested too deeply");
    return false;
  }
  return true;
}

bool CMlMathSpeech::ReadTop(const std::string& text, const CMlAttribute& attribute, CMlTemplate* parent) {
  const std::vector<std::string> lines = CutLines(text);
  if (lines.empty()) {
    SetError(kMlErrorNotMathSpeech, "CMlMathSpeech::ReadTop");
    return false;
  }
  if (lines.size() == 1) {
    const std::string& line = lines.front();
    std::size_t pos = 0;
    while (pos < line.size()) {
      // A construct that fails on its last words at the very end of the
      // text does not fail the reading.
      if (!ReadContent(line, &pos, attribute, parent)) return !m_bAbandoned && pos >= line.size();
    }
    return true;
  }
  auto* multiLine = new CMlMultiLine(0, 0, static_cast<int>(lines.size()));
  parent->AddChild(multiLine);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto* lineBox = static_cast<CMlTemplate*>(multiLine->m_lineBoxes[i]);
    std::size_t pos = 0;
    while (pos < lines[i].size())
      if (!ReadContent(lines[i], &pos, attribute, lineBox)) return false;
  }
  return true;
}

bool CMlMathSpeech::ReadContent(const std::string& text, std::size_t* pos, const CMlAttribute& attribute,
                                CMlTemplate* parent) {
  if (m_bAbandoned) return false;
  vorne::DepthScope depth(m_iContentDepth);
  if (m_iContentDepth > vorne::limits::kMaxFormulaNesting) {
    static const std::string kTooDeep = "CMlMathSpeech::ReadContent: the text is nested too deeply (more than " +
                                        std::to_string(vorne::limits::kMaxFormulaNesting) + " levels)";
    return Abandon(kTooDeep.c_str());
  }
  SkipBlank(text, pos);
  Element element;
  element.m_attribute = attribute;
  if (!GetNextElement(text, pos, element)) return true;
  switch (element.m_iKind) {
    case kSpokenOpen: return ReadFence(text, pos, element, attribute, parent);
    case kSpokenFraction:
    case kSpokenVerticalDivision: return ReadFraction(text, pos, element, attribute, parent);
    case kSpokenSquareRoot:
    case kSpokenRootIndex:
    case kSpokenCubeRoot:
    case kSpokenQuadRoot: return ReadRoot(text, pos, element, attribute, parent);
    case kSpokenSuper:
    case kSpokenSub: return ReadSubSuper(text, pos, element, attribute, parent);
    case kSpokenOver:
    case kSpokenUnder: return ReadUnderOver(text, pos, element, attribute, parent);
    case kSpokenTable: return ReadTable(text, pos, element, attribute, parent);
    case kSpokenCrossout: return ReadThrough(text, pos, element, attribute, parent);
    case kSpokenSuperscript:
    case kSpokenSubscript:
    case kSpokenOverscript:
    case kSpokenUnderscript:
    case kSpokenSubSuperscript:
    case kSpokenUnderOverscript: return ReadScript(text, pos, element, attribute, parent);
    case kSpokenModifier: return ReadModifier(element, attribute, parent);
    case kSpokenIntegral:
    case kSpokenDoubleIntegral:
    case kSpokenTripleIntegral: return ReadIntegral(text, pos, element, attribute, parent);
    case kSpokenSum:
    case kSpokenProduct:
    case kSpokenCoproduct:
    case kSpokenIntersection:
    case kSpokenUnion: return ReadSum(text, pos, element, attribute, parent);
    case kSpokenSymbol: return ReadSymbol(element, element.m_attribute, parent);
    case kSpokenText: return ReadText(element, element.m_attribute, parent);
    case kSpokenSpace: return ReadSpace(element, parent);
    case kSpokenSlash: return ReadSlash(text, pos, element, attribute, parent);
    default: return true;  // words that apply to nothing
  }
}

CMlMathSpeech::PartEnd CMlMathSpeech::ReadPart(const std::string& text, std::size_t* pos,
                                               std::initializer_list<std::string_view> endWords,
                                               const CMlAttribute& attribute, CMlTemplate* box,
                                               bool overAccentsAreContent) {
  PartEnd end;
  SkipBlank(text, pos);
  while (*pos < text.size()) {
    int index = 0;
    for (std::string_view word : endWords) {
      if (EndWordAt(text, *pos, word)) {
        // "x over dot" in a numerator is the accent, not the fraction's middle word.
        const bool accent = overAccentsAreContent && word == "over" && [&] {
          for (const ModifierRow& row : kModifiers)
            if (row.words.starts_with("over ") && BeginsWith(text, *pos, row.words)) return true;
          return false;
        }();
        if (!accent) {
          end.endWord = index;
          return end;
        }
      }
      ++index;
    }
    if (!ReadContent(text, pos, attribute, box)) {
      end.failed = true;
      return end;
    }
    SkipBlank(text, pos);
  }
  return end;
}

bool CMlMathSpeech::Spend(std::size_t steps) {
  m_iScanStepsLeft -= static_cast<std::int64_t>(steps);
  if (m_iScanStepsLeft >= 0) return true;
  return Abandon("CMlMathSpeech::ReadTable");
}

bool CMlMathSpeech::Abandon(const char* functionName) {
  if (!m_bAbandoned) SetError(kMlErrorNotMathSpeech, functionName);
  m_bAbandoned = true;
  return false;
}

bool CMlMathSpeech::OutputQxf(std::string& out) {
  return OutputQxfText(out, kMlErrorNotMathSpeech, "CMlMathSpeech::OutputQxf");
}
