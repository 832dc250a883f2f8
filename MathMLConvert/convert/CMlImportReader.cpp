#include "MathMLConvert/convert/CMlImportReader.h"

#include "MathMLConvert/convert/ImportedEquation.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxf/SymbolErrorColour.h"
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "model/CEq.h"
#include "model/qxf/QxfLexer.h"
#include "platform/core/Limits.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace {

constexpr std::uint32_t kImportErrorColor = 0xFF0000;

// How deep the groups of an equation text nest, as the editor's reader
// scans them: an escaped brace, or one that is the second byte of a
// two-byte character, opens and closes nothing.
int GroupNesting(const std::string& text) {
  int depth = 0;
  int deepest = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool hasNext = i + 1 < text.size();
    const auto next = hasNext ? static_cast<unsigned char>(text[i + 1]) : 0;
    if ((qxf::IsTwoByteLead(c) && hasNext && qxf::IsTwoByteTrail(next)) ||
        (c == '\\' && hasNext && qxf::QxfLexer::eq_save_is_reserved_symbol(next))) {
      ++i;
      continue;
    }
    if (c == '{') deepest = std::max(deepest, ++depth);
    if (c == '}') --depth;
  }
  return deepest;
}

// The first table of the tree with more rows or columns than an equation's
// table has, or null. The editor opens no such table, so an import that
// made one (33 lines inside braces, a 40-column array) has not read its
// text into an equation.
const CMlMatrix* FirstTableTooLarge(const CMlBase& root) {
  std::vector<const CMlBase*> pending{&root};
  while (!pending.empty()) {
    const CMlBase* node = pending.back();
    pending.pop_back();
    if (const CMlMatrix* table = node->AsMatrix())
      if (table->m_iRows > kMatrixLineCount || table->m_iColumns > kMatrixLineCount) return table;
    if (const CMlTemplate* container = node->AsTemplate())
      pending.insert(pending.end(), container->Children().begin(), container->Children().end());
  }
  return nullptr;
}

// Whether `node` is a character run itself: no symbol, table or container
// (it keeps the base's answers), so that the walk below has nothing to do
// there. Runs are most of a tree's leaves. The type number is compared
// before the class: comparing classes of different kinds compares their
// names.
bool IsCharacterRun(const CMlBase& node) {
  return node.GetType() == kMlTypeCharacter && typeid(node) == typeid(CMlCharacter);
}

// The table FirstTableTooLarge finds, found in the same walk that gives
// every symbol the target does not know its error colour, left to right as
// writing the text does (and no deeper than a symbol). The walk looks at the
// children from the left, so the table taken is the node's own or else the
// one of its rightmost child that has one: the first that the search, which
// looks at the last child first, comes to. Character runs are passed over
// where they are met, without a call each.
const CMlMatrix* TakeErrorColoursFindingTableTooLarge(CMlBase& node, const st_import_param& param, bool colours) {
  // A symbol of its exact class is a leaf and needs no search of its bases.
  if (node.GetType() == kMlTypeSymbol) {
    const bool exact = typeid(node) == typeid(CMlSymbol);
    if (colours) {
      auto* symbol = exact ? static_cast<CMlSymbol*>(&node) : dynamic_cast<CMlSymbol*>(&node);
      if (symbol && symbol->m_iSymbolId > CMlSymbol::m_iMaxSymbolId) TakeSymbolErrorColour(*symbol, param);
      colours = false;
    }
    if (exact) return nullptr;
  }
  const CMlMatrix* own = node.AsMatrix();
  if (own && own->m_iRows <= kMatrixLineCount && own->m_iColumns <= kMatrixLineCount) own = nullptr;
  const CMlMatrix* below = nullptr;
  if (CMlTemplate* container = node.AsTemplate())
    for (CMlBase* child : container->Children()) {
      if (IsCharacterRun(*child)) continue;
      if (const CMlMatrix* found = TakeErrorColoursFindingTableTooLarge(*child, param, colours)) below = found;
    }
  return own ? own : below;
}

std::string CountedTableLines(int count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// False, with the reader's error and the table's size, when `table` (a
// table the editor cannot open) is there.
bool TableFits(const CMlMatrix* table, int errorCode, const std::string& functionName) {
  if (!table) return true;
  const std::string most = std::to_string(kMatrixLineCount);
  SetError(errorCode, functionName + ": a table has " + CountedTableLines(table->m_iRows, "row") + " and " +
                          CountedTableLines(table->m_iColumns, "column") + "; an equation's table has at most " + most +
                          " rows and " + most + " columns");
  return false;
}

bool TablesFit(const CMlBase& root, int errorCode, const std::string& functionName) {
  return TableFits(FirstTableTooLarge(root), errorCode, functionName);
}

}  // namespace

CMlImportReader::CMlImportReader(const st_import_param& param) : m_param(param) {}

CMlImportReader::~CMlImportReader() {
  m_pTopEquation.reset();
  CMlBase::ReleasePreference(&m_preference);
  m_preference.GiveRoomBack();
}

bool CMlImportReader::PrepareImport(const std::string& functionName, const std::string& localeName) {
  if (!m_information.SetVersionNumber(m_param.platform, m_param.version)) {
    SetError(kMlErrorVersionNotSupported, functionName);
    return false;
  }
  m_preference.LoadPreference(m_param.platform, m_param.version);
  m_strLocaleFont = IsMacTarget(m_param) ? GetMacLocaleFont(localeName) : GetWinLocaleFont(localeName);
  CMlSymbol::m_uiErrorColor = kImportErrorColor;
  CMlBase::m_pPreference = &m_preference;
  CMlSymbol::m_iMaxSymbolId = m_information.GetMaxSymbolId();
  return true;
}

bool CMlImportReader::OutputQxfText(std::string& qxf, int emptyErrorCode, const std::string& functionName) {
  if (!m_pTopEquation) {
    if (emptyErrorCode != kMlErrorNone) SetError(emptyErrorCode, functionName);
    return false;
  }
  if (!TablesFit(*m_pTopEquation, emptyErrorCode, functionName)) return false;
  // The content first: writing symbols may add colour entries to the settings.
  std::string content;
  m_pTopEquation->AppendQxf(content, m_param);
  // An import whose text no QXF reader would take has failed, whatever it read.
  if (content.size() > vorne::limits::kMaxQxfTextBytes) {
    SetLimitError(kMlErrorMemory, functionName + ": the equation is too large");
    return false;
  }
  // Nor one the editor would open only in part: its reader follows the
  // groups inside the content block down to its own depth and no further.
  if (GroupNesting(content) - 1 > vorne::limits::kMaxEquationTextDepth) {
    SetLimitError(emptyErrorCode != kMlErrorNone ? emptyErrorCode : kMlErrorIllegalQxf,
                  functionName + ": the equation is nested too deeply");
    return false;
  }
  // The short header goes before the content in the content's own string,
  // which mostly has the room: the long text is not copied into a new one.
  content.insert(0, m_information.GenerateQxf(m_param) + m_preference.GenerateQxf(m_param));
  qxf = std::move(content);
  return true;
}

bool CMlImportReader::OutputQxfText(ImportedEquation& equation, int emptyErrorCode, const std::string& functionName) {
  if (!m_pTopEquation) {
    if (emptyErrorCode != kMlErrorNone) SetError(emptyErrorCode, functionName);
    return false;
  }
  // As for the text: the content's colours enter the settings before they
  // are written. (Taking them before a table is refused changes nothing
  // written: a refused tree is written no further, and writing it takes the
  // same colours in the same order.)
  const CMlMatrix* tooLarge = TakeErrorColoursFindingTableTooLarge(*m_pTopEquation, m_param, true);
  if (!TableFits(tooLarge, emptyErrorCode, functionName)) return false;
  const std::string header = m_information.GenerateQxf(m_param) + m_preference.GenerateQxf(m_param);
  OpenImportedTree(*m_pTopEquation, m_param, header, equation);
  return true;
}

CMlAttribute CMlImportReader::StyleAttribute(int styleIndex, double size, const std::string& unit,
                                             std::uint32_t colour) const {
  CMlAttribute attribute;
  const st_style* found = m_preference.FindStyle(styleIndex);
  if (!found) return attribute;
  const st_style& style = *found;
  attribute.m_bExist = true;
  attribute.m_uiColor = colour;
  attribute.m_iColorIndex = 0;
  attribute.m_dSize = size;
  attribute.m_strSizeUnit = unit;
  // The setting list counts bold as 1 and italic as 2; attributes use the face bits.
  attribute.m_iFace = style.face == 1 ? kMlFaceBold : style.face == 2 ? kMlFaceItalic : style.face;
  attribute.m_strFontName = style.fontName;
  attribute.m_iFontIndex = -1;
  attribute.m_iStyle = -1;
  return attribute;
}
