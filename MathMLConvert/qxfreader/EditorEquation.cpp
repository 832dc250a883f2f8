// The editor's equation read straight from its node tree: the same
// intermediate tree that ReadQxf makes of the text the editor would save,
// without writing that text and scanning it again. Rows, character runs,
// symbols, spaces, strut marks, line boxes and the common templates are
// taken from the nodes; whatever else a row holds (left scripts, accents on
// characters, symbols standing alone, anything unusual) is written by the
// editor's writer one item at a time and read by the text reader, so both
// roads always give one tree and the same errors.
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/DepthScope.h"
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxfreader/QxfAccentNode.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/qxfreader/EditorHeader.h"
#include "MathMLConvert/tree/CMlBox.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlStrut.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "foundation/HString.h"
#include "foundation/QxfFormatNumbers.h"
#include "foundation/UtilStrings.h"
#include "model/CEqn.h"
#include "model/qxf/QxfAttributes.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfRunEnds.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/Limits.h"
#include "platform/text/MacRoman.h"

namespace {

// The style row whose attribute an attribute group starts from.
constexpr int kDefaultStyleAttribute = 2;
// Single-byte codes from here on are written as Unicode characters.
constexpr std::uint16_t kFirstHighCode = 0x80;
// Places of a font size as the writer prints it.
constexpr int kFontSizePlaces = 4;
// Characters a character run carries as they are: printable ASCII. Others
// (line ends the reader drops, two-byte codes) go the written way.
constexpr int kFirstPlainCharacter = 0x20;
constexpr int kLastPlainCharacter = 0x7E;
// The alignment mark written "\&" instead of "&".
constexpr int kAlignMarkCommand = 1;
// Room made at once for a template's slots: as many as an integral with
// both limits has, so that no common template grows its list.
constexpr std::size_t kUsualTemplateSlots = 4;
// Widths of "\MSH" that set a strut mark.
constexpr int kStrutWidthThree = 3;
constexpr int kStrutWidthFour = 4;
constexpr int kStrutWidthFive = 5;

bool IsTemplateOf(const CEq* node, int first, int last) {
  return node && node->m_Type == EQ_TEMPLATE && node->m_SubType >= first && node->m_SubType <= last;
}
bool IsRightScript(const CEq* node) { return IsTemplateOf(node, EQTEMP_subscript_superscript, EQTEMP_superscript); }
bool IsLeftScript(const CEq* node) { return IsTemplateOf(node, EQTEMP_lsubscript_lsuperscript, EQTEMP_lsuperscript); }

// Tabs and alignment marks, which take no scripts.
bool TakesNoScripts(const CEq* node) { return node->m_Type == EQ_TAB || node->m_Type == EQ_ALIGN; }

// The node kinds the writer writes; it ends a row at any other.
bool IsWritten(const CEq* node) {
  switch (node->m_Type) {
    case EQ_BOX:
    case EQ_MULTIBOX:
    case EQ_ROWBOX:
    case EQ_TEMPLATE:
    case EQ_CHAR:
    case EQ_ACCENT:
    case EQ_VARIABLE:
    case EQ_LARGEOP:
    case EQ_WIDE_SYMBOL:
    case EQ_INTEGRAL:
    case EQ_MATHSTRUCT:
    case EQ_VPHANTOM:
    case EQ_HPHANTOM:
    case EQ_ALIGN:
    case EQ_TAB:
    case EQ_SPACE:
    case EQ_HFILL:
    case EQ_MATHSTRUCT_ASCENT:
    case EQ_MATHSTRUCT_DESCENT:
    case EQ_MATHSTRUCT_H: return true;
    default: return false;
  }
}

// A number as the reader takes it from the text the writer printed of it.
int AsRead(std::uint32_t value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

bool HasLineSpacing(CEq* box) {
  const EQ_BOX_INFO* info = box->GetBoxInfo();
  return info->m_LineSpace1.m_Value != 0 || info->m_LineSpace2.m_Value != 0;
}

}  // namespace

bool CMlQxfCore::ReadEditorEquation(CEqn& eqn) {
  m_iWrittenItems = 0;
  // Made when something is first written: most equations are read from
  // their nodes and a kept header alone.
  std::optional<qxf::QxfWriter> writer;
  struct WriterScope {
    std::optional<qxf::QxfWriter>*& in;
    CEqn*& eqn;
    ~WriterScope() {
      in = nullptr;
      eqn = nullptr;
    }
  } writerScope{m_pEditorWriter, m_pEditorEqn};
  m_pEditorWriter = &writer;
  m_pEditorEqn = &eqn;
  // The header is shared by every equation of a document: it is read as
  // written, and the MathML reader takes its lists again while the tables
  // are the same (the other readers change theirs while they read; a window
  // title would be written into the header).
  const bool keepable = IsMathML() && !qxf::CurrentEnvironment().hasFrontWindow;
  const EditorHeaderRead* kept = keepable ? KeptEditorHeader(eqn) : nullptr;
  if (kept) {
    // As StartRead leaves the reader, with the lists read before.
    m_pTopEquation.reset();
    m_pPreference = kept->lists;
    m_information = kept->information;
    m_pTopEquation = std::make_unique<CMlTopEquation>();
    m_iPlatform = kept->platform;
    m_iVersion = kept->version;
    ResetMatrixLine();
    m_iDepth = 0;
    m_iWarnings = 0;
    m_pHeaderStyles = kept->styles;
  } else {
    // Made before the header is written, from the tables as they were met.
    std::string headerKey = keepable ? EditorHeaderKey(eqn) : std::string();
    HString header;
    EditorWriter().eq_save_information(header);
    EditorWriter().eq_save_setting(header, qxf::kColorSaveAll);
    if (!header.text() || !StartRead(std::string(header.text(), static_cast<std::size_t>(header.length()))))
      return false;
    // A header that drew a warning is read again, so that every equation has it.
    if (keepable && m_iWarnings == 0) {
      EditorHeaderRead read{m_pPreference, m_information, m_iPlatform, m_iVersion};
      m_pHeaderStyles = read.styles;
      KeepEditorHeader(std::move(headerKey), std::move(read));
    }
  }
  // Whatever way the read ends, the next read of this reader keeps nothing.
  struct HeaderStylesReset {
    std::shared_ptr<EditorStyleAttributes>& styles;
    ~HeaderStylesReset() { styles.reset(); }
  } headerStylesReset{m_pHeaderStyles};
  CEq* root = eqn.m_Root;
  if (!root || (root->m_Type != EQ_BOX && root->m_Type != EQ_MULTIBOX)) {
    // A root the writer writes no row for reads as an empty content.
    if (!root || root->m_Type != EQ_ROWBOX) return Fail(kMlErrorIllegalQxf, "ReadQxf");
    HString content;
    EditorWriter().eq_save_box(content, root);
    const std::string text = WithoutLineEnds(content);
    return StartEquation() && ReadContent(text, m_pTopEquation.get()) && FinishEquation();
  }
  return StartEquation() && ReadEditorRow(root, root, m_pTopEquation.get()) && FinishEquation();
}

qxf::QxfWriter& CMlQxfCore::EditorWriter() {
  if (!m_pEditorWriter->has_value()) m_pEditorWriter->emplace(*m_pEditorEqn);
  return **m_pEditorWriter;
}

std::string CMlQxfCore::WithoutLineEnds(const HString& text) {
  std::string kept;
  if (!text.text()) return kept;
  kept.reserve(static_cast<std::size_t>(text.length()));
  for (long i = 0; i < text.length(); ++i)
    if (text.text()[i] != '\r' && text.text()[i] != '\n') kept += text.text()[i];
  return kept;
}

bool CMlQxfCore::ReadEditorRow(CEq* first, CEq* last, CMlTemplate* container) {
  vorne::DepthScope depth(m_iDepth);
  if (m_iDepth > vorne::limits::kMaxQxfNestingDepth) return Fail(kMlErrorIllegalQxf, "ReadContent");
  int strutMode = kMlStrutNone;
  for (CEq* node = first; node;) {
    // Most nodes begin plain runs: those skip the general steps below.
    if (node->m_Type == EQ_CHAR) {
      if (CEq* runLast = ReadEditorPlainRun(node, last, strutMode, container)) {
        node = runLast == last ? nullptr : runLast->m_Next;
        continue;
      }
    }
    // The writer ends the row at a node it has no command for.
    if (!IsWritten(node)) return true;
    CEq* spanLast = node->m_Type == EQ_CHAR ? qxf::QxfWriter::LastOfRun(node) : node;
    // A character of no kind the writer knows ends the row after its accents.
    if (!spanLast) return ReadEditorWritten(node, node, strutMode, container);
    auto following = [last](CEq* n) { return n == last ? nullptr : n->m_Next; };
    if (IsLeftScript(node)) {
      // Left scripts gather their base and any scripts after it; the rest
      // of the row reads as written.
      CEq* rowEnd = node;
      while (following(rowEnd)) rowEnd = following(rowEnd);
      return ReadEditorWritten(node, rowEnd, strutMode, container);
    }
    // Right scripts travel with the command before them, unless it is a
    // tab or an alignment mark: those take no scripts.
    CEq* groupLast = spanLast;
    if (!TakesNoScripts(node))
      while (IsRightScript(following(groupLast))) groupLast = following(groupLast);
    const bool scripted = groupLast != spanLast || IsRightScript(node);
    bool read = false;
    if (scripted ? ReadEditorScripts(node, spanLast, groupLast, container, read)
                 : ReadEditorNode(node, spanLast, strutMode, container, read)) {
      if (!read) return false;
    } else if (!ReadEditorWritten(node, groupLast, strutMode, container)) {
      return false;
    }
    node = following(groupLast);
  }
  return true;
}

bool CMlQxfCore::ReadEditorWritten(CEq* first, CEq* last, int& strutMode, CMlTemplate* container) {
  ++m_iWrittenItems;
  HString written;
  qxf::QxfWriter& writer = EditorWriter();
  for (CEq* node = first; node;) node = writer.eq_save_object(written, node, last);
  const std::string text = WithoutLineEnds(written);
  const QxfTextList commands = QxfGetSubCommand(text);
  for (std::size_t next = 0; next < commands.size();) {
    if (!ReadContentItem(commands, next, strutMode, container)) return false;
  }
  return true;
}

bool CMlQxfCore::ReadEditorNode(CEq* node, CEq* spanLast, int& strutMode, CMlTemplate* container, bool& read) {
  read = true;
  switch (node->m_Type) {
    case EQ_BOX: {
      if (HasLineSpacing(node)) return false;  // its "\LS" items are commands the reader warns of
      auto* box = new CMlBox;
      container->AddChild(box);
      read = ReadEditorRow(node->m_Child, nullptr, box);
      return true;
    }
    case EQ_MULTIBOX: return ReadEditorLines(node, container, read);
    case EQ_TEMPLATE: return ReadEditorTemplate(node, container, read);
    case EQ_CHAR: return ReadEditorRun(node, spanLast, strutMode, container);
    case EQ_SPACE: container->AddChild(new CMlSpace(static_cast<signed char>(node->m_SubType))); return true;
    case EQ_TAB: return true;
    case EQ_ALIGN: read = ReadAlign(container, node->m_SubType == kAlignMarkCommand); return true;
    case EQ_MATHSTRUCT: strutMode = kMlStrutMS; return true;
    case EQ_MATHSTRUCT_ASCENT: strutMode = kMlStrutMSA; return true;
    case EQ_MATHSTRUCT_DESCENT: strutMode = kMlStrutMSD; return true;
    case EQ_MATHSTRUCT_H:
      // Other widths leave the mark in force as it was.
      if (node->m_Code == kStrutWidthThree) strutMode = kMlStrutMSH3;
      if (node->m_Code == kStrutWidthFour) strutMode = kMlStrutMSH4;
      if (node->m_Code == kStrutWidthFive) strutMode = kMlStrutMSH5;
      return true;
    default: return false;
  }
}

bool CMlQxfCore::ReadEditorLines(CEq* multibox, CMlTemplate* container, bool& read) {
  std::vector<CEq*> lines;
  for (CEq* line = multibox->m_Child; line; line = line->m_Next) {
    if (line->m_Type != EQ_BOX) return false;
    lines.push_back(line);
  }
  const EQ_MULTIBOX_INFO* info = multibox->GetMultiboxInfo();
  auto* node = new CMlMultiLine(static_cast<int>(info->m_AlignH), static_cast<int>(info->m_AlignV),
                                static_cast<int>(lines.size()));
  container->AddChild(node);
  for (std::size_t i = 0; i < lines.size() && read; ++i)
    read = ReadEditorRow(lines[i], lines[i], static_cast<CMlTemplate*>(node->m_lineBoxes[i]));
  return true;
}

bool CMlQxfCore::ReadEditorRun(CEq* first, CEq* last, int& strutMode, CMlTemplate* container) {
  if (first->GetAccentInfo()->m_AllAccents) return false;  // written inside its accents' commands
  switch (first->m_SubType) {
    case EQCHAR_SINGLE:
      if (static_cast<std::uint16_t>(first->m_Code) >= kFirstHighCode)
        return ReadEditorUnicodes(first, last, strutMode, container);
      return AddEditorRun(first, last, strutMode, container);
    case EQCHAR_UNICODE: return ReadEditorUnicodes(first, last, strutMode, container);
    case EQCHAR_SYMBOL: return AddEditorRun(first, last, strutMode, container);
    default: return false;  // two-byte runs go the written way
  }
}

namespace {

// A run's character gathered into its bytes: printable ASCII as it is; false
// for any other character, which the run cannot carry as it is.
bool GatherPlainCharacter(std::string& characters, const CEq* node) {
  const int code = node->m_Code;
  if (code < kFirstPlainCharacter || code > kLastPlainCharacter) return false;
  characters += static_cast<char>(code);
  return true;
}

void GatherSymbol(std::vector<int>& numbers, const CEq* node) {
  numbers.push_back(qxf::SymbolIdentifier(static_cast<std::uint16_t>(node->m_Code)));
}

}  // namespace

bool CMlQxfCore::AddEditorRun(CEq* first, CEq* last, int& strutMode, CMlTemplate* container) {
  // The run's characters and attribute go into the reader's own records,
  // emptied, not made anew for each of the many runs of an equation.
  EditorRunParts& run = m_editorRun;
  const bool symbols = first->m_SubType == EQCHAR_SYMBOL;
  run.numbers.clear();
  run.characters.clear();
  for (CEq* node = first;; node = node->m_Next) {
    if (symbols)
      GatherSymbol(run.numbers, node);
    else if (!GatherPlainCharacter(run.characters, node))
      return false;
    if (node == last) break;
  }
  AddGatheredRun(first, symbols, strutMode, container);
  return true;
}

void CMlQxfCore::AddGatheredRun(CEq* first, bool symbols, int& strutMode, CMlTemplate* container) {
  if (symbols)
    AddSymbols(EditorRunAttribute(first, qxf::kMaskSymbolRun), m_editorRun.numbers, strutMode, container);
  else
    AddCharacters(EditorRunAttribute(first, qxf::kMaskRun), m_editorRun.characters, strutMode, container);
  strutMode = kMlStrutNone;
}

// The run is walked once: its end found as the writer finds it, its
// characters gathered on the way. A character the run cannot carry as it is
// stops the walk there, and the run goes the general way.
[[gnu::flatten]] CEq* CMlQxfCore::ReadEditorPlainRun(CEq* first, CEq* rowLast, int& strutMode, CMlTemplate* container) {
  if (first->HasAccentRecord() && first->GetAccentInfo()->m_AllAccents) return nullptr;
  EditorRunParts& run = m_editorRun;
  const bool symbols = first->m_SubType == EQCHAR_SYMBOL;
  CEq* runLast = nullptr;
  if (symbols) {
    run.numbers.clear();
    runLast = qxf::runends::WalkRun(first, [&run](const CEq* node) {
      GatherSymbol(run.numbers, node);
      return true;
    });
  } else if (first->m_SubType == EQCHAR_SINGLE) {
    run.characters.clear();
    runLast =
        qxf::runends::WalkRun(first, [&run](const CEq* node) { return GatherPlainCharacter(run.characters, node); });
  }
  // Scripts after the run take it as their base.
  if (!runLast || (runLast != rowLast && IsRightScript(runLast->m_Next))) return nullptr;
  AddGatheredRun(first, symbols, strutMode, container);
  return runLast;
}

bool CMlQxfCore::ReadEditorUnicodes(CEq* first, CEq* last, int& strutMode, CMlTemplate* container) {
  std::vector<int>& numbers = m_editorRun.numbers;
  numbers.clear();
  for (CEq* node = first;; node = node->m_Next) {
    if (node->m_SubType == EQCHAR_UNICODE)
      numbers.push_back(AsRead(static_cast<std::uint32_t>(node->m_Code)));
    else
      numbers.push_back(static_cast<int>(vorne::MacRomanToUnicode(static_cast<std::uint8_t>(node->m_Code))));
    if (node == last) break;
  }
  AddUnicodes(EditorRunAttribute(first, qxf::kMaskRun), numbers, strutMode, container);
  strutMode = kMlStrutNone;
  return true;
}

namespace {

// The nodes of a template that the writer writes one command each, or
// false when some node would not be one command.
bool TemplateSlots(CEq* node, std::vector<CEq*>& slots) {
  slots.reserve(kUsualTemplateSlots);
  for (CEq* child = node->m_Child; child; child = child->m_Next) {
    switch (child->m_Type) {
      case EQ_BOX:
      case EQ_VARIABLE:
      case EQ_INTEGRAL:
      case EQ_LARGEOP:
      case EQ_ACCENT:
      case EQ_WIDE_SYMBOL: slots.push_back(child); break;
      default: return false;
    }
  }
  return true;
}

std::uint32_t SymbolMask(const CEq* node) {
  switch (node->m_Type) {
    case EQ_VARIABLE: return qxf::kMaskVariable;
    case EQ_INTEGRAL: return qxf::kMaskIntegral;
    case EQ_LARGEOP: return qxf::kMaskLargeOp;
    default: return 0;
  }
}

bool EditorScriptHasLower(int n) {
  return n == EQTEMP_under_over_script || n == EQTEMP_under_script || n == EQTEMP_op_sub_super || n == EQTEMP_op_sub ||
         n == EQTEMP_op_under_over || n == EQTEMP_op_under;
}
bool EditorScriptHasUpper(int n) {
  return n == EQTEMP_under_over_script || n == EQTEMP_over_script || n == EQTEMP_op_sub_super || n == EQTEMP_op_super ||
         n == EQTEMP_op_under_over || n == EQTEMP_op_over;
}

// Slots before an integral's or a large operator's sign: the body, then the
// lower and the upper limit where the kind has them (the offset from the
// first kind of the family).
int EditorLimitCount(int offset) { return offset == 0 ? 0 : (offset == 1 || offset == 3) ? 1 : 2; }

std::size_t ScriptSlotsNeeded(int number) {
  return number == EQTEMP_subscript_superscript || number == EQTEMP_lsubscript_lsuperscript ? 2u : 1u;
}

}  // namespace

void CMlQxfCore::EditorConstructAttribute(CMlBase* node, const CEq* templateNode, const CEq* lastCommand) {
  CMlAttribute attribute;
  // The formatting of a symbol command that ends the body.
  if (lastCommand && SymbolMask(lastCommand) != 0)
    EditorAttribute(lastCommand, SymbolMask(lastCommand), attribute);
  else
    attribute.m_bExist = false;
  // Of the template's own group only the nudge offsets count, and only
  // the node's own: the style rows' attributes carry none. So the group is
  // not read for them.
  if (templateNode && (templateNode->m_Nudge.x != 0 || templateNode->m_Nudge.y != 0)) {
    // Only the nudge offsets exist: every other field stays unset.
    if (!attribute.m_bExist) attribute = CMlAttribute();
    if (templateNode->m_Nudge.x != 0) attribute.m_iNudgeX = templateNode->m_Nudge.x;
    if (templateNode->m_Nudge.y != 0) attribute.m_iNudgeY = templateNode->m_Nudge.y;
    attribute.m_bExist = true;
  }
  node->SetAttribute(std::move(attribute));
}

namespace {

// Whether the rule of that index, among the first `count` of the table, is
// drawn and covers the position (the rules as "\HL" and "\VL" commands give
// them: one for each index whose rule is drawn).
bool EditorRuleCovers(const EQ_MATRIX_LINE* rules, int count, int index, int position) {
  if (index < 0 || index >= count || index >= kMatrixLineCount || !rules[index].m_Line) return false;
  return rules[index].m_From <= position && position <= rules[index].m_To;
}

// The cells of the matrix, when the writer would write every column as one
// "\R" command and every cell as one box command; false otherwise (the
// written way then meets the same text the reader checks). The first
// `cellsEach` cells of each of the first `commands` columns are added to
// `cells`, column after column.
bool MatrixColumns(CEq* matrix, std::size_t commands, std::size_t cellsEach, std::vector<CEq*>& cells) {
  std::size_t columns = 0;
  for (CEq* column = matrix->m_Child; column; column = column->m_Next, ++columns) {
    if (column->m_Type != EQ_ROWBOX) return false;
    std::size_t count = 0;
    for (CEq* cell = column->m_Child; cell; cell = cell->m_Next, ++count) {
      if (cell->m_Type != EQ_BOX) return false;
      if (columns < commands && count < cellsEach) cells.push_back(cell);
    }
    if (count < cellsEach) return false;
  }
  return columns >= commands;
}

}  // namespace

bool CMlQxfCore::ReadEditorMatrix(CEq* node, CMlTemplate* parent, bool& read) {
  const EQ_MATRIX_INFO* info = node->GetMatrixInfo();
  // The reader's names: its "columns" are the cells of one "\R", its "rows"
  // the "\R" commands.
  const int columns = info->m_Rows;
  const int rows = info->m_Cols;
  if (columns < 1 || rows < 1 || std::int64_t{rows} * std::int64_t{columns} > vorne::limits::kMaxQxfMatrixCells)
    return false;
  // The cells go into the reader's one list, after those of any matrix
  // being read around this one, and leave it when this matrix is read: no
  // matrix makes a list of its own.
  std::vector<CEq*>& cells = m_editorMatrixCells;
  const std::size_t firstCell = cells.size();
  struct CellsRelease {
    std::vector<CEq*>& cells;
    std::size_t size;
    ~CellsRelease() { cells.resize(size); }
  } release{cells, firstCell};
  // Room for the cells the matrix states, made at once.
  cells.reserve(firstCell + static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  if (!MatrixColumns(node, static_cast<std::size_t>(rows), static_cast<std::size_t>(columns), cells)) return false;
  // The rules as the "\HL" and "\VL" commands give them, in their order.
  const struct {
    const EQ_MATRIX_LINE* lines;
    int count;
  } ruleTables[] = {{info->m_HLines, info->m_Rows}, {info->m_VLines, info->m_Cols}};
  for (const auto& table : ruleTables)
    for (int i = 0; i < table.count && i < kMatrixLineCount; ++i)
      if (table.lines[i].m_Line && table.lines[i].m_Line->m_Type != EQ_VARIABLE) return false;

  const int verticalAlignment = static_cast<int>(info->m_AlignV);
  const int horizontalAlignment = static_cast<int>(info->m_AlignH);
  auto* matrix = new CMlMatrix(columns, rows, verticalAlignment, horizontalAlignment);
  parent->AddChild(matrix);
  EditorConstructAttribute(matrix, node, nullptr);
  // Every "\R" carries the matrix's alignments, vertical first.
  const bool verticalFirst = m_iPlatform == kPlatformMac && m_iVersion >= qxf::kMacMatrixRowOrderFrom;
  const int horizontal = verticalFirst ? horizontalAlignment : verticalAlignment;
  const int vertical = verticalFirst ? verticalAlignment : horizontalAlignment;
  for (int r = 0; r < rows && read; ++r) {
    for (int c = 0; c < columns && read; ++c) {
      // Taken before the cell is read: a matrix in it adds to the list.
      CEq* cell = cells[firstCell + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(c)];
      read = ReadEditorRow(cell, cell, matrix->GetElementBox(c, r));
      if (read)
        matrix->SetProperty(c, r, matrix->TookClosingFlushRightMark(c, r) ? int(kAlignRight) : horizontal, vertical,
                            EditorRuleCovers(info->m_HLines, info->m_Rows, c, r),
                            EditorRuleCovers(info->m_VLines, info->m_Cols, r, c));
    }
  }
  return true;
}

bool CMlQxfCore::ReadEditorTemplate(CEq* node, CMlTemplate* parent, bool& read) {
  if (node->m_SubType == EQTEMP_matrix) return ReadEditorMatrix(node, parent, read);
  std::vector<CEq*> slots;
  if (!TemplateSlots(node, slots)) return false;
  const int number = TemplateNumberForTarget(node->m_SubType);
  auto slotInto = [&](std::size_t i, CMlTemplate* box) { return ReadEditorRow(slots[i], slots[i], box); };
  const CEq* lastCommand = slots.empty() ? nullptr : slots.back();
  const bool fraction = (number >= EQTEMP_vertical_fraction && number <= EQTEMP_slash_fraction) ||
                        number == EQTEMP_division || number == EQTEMP_division_quotient || number == EQTEMP_buildrel ||
                        number == EQTEMP_rdivision || number == EQTEMP_rdivision_quotient ||
                        number == EQTEMP_angle_division;
  if (fraction) {
    if (slots.size() < 2) return false;
    int barShape = IsMathML() ? 0 : -1;
    if (IsMathML() && number == EQTEMP_vertical_fraction && slots.size() >= 3) {
      // The bar's stretchy shape: the first parameter of its command.
      if (slots[2]->m_Type != EQ_VARIABLE && slots[2]->m_Type != EQ_BOX) return false;
      barShape = slots[2]->m_Type == EQ_VARIABLE ? slots[2]->m_SubType : 0;
    }
    auto* fractionNode = new CMlFraction(number, barShape);
    parent->AddChild(fractionNode);
    EditorConstructAttribute(fractionNode, node, lastCommand);
    if (!fractionNode->GetDenoBox()) {
      read = slotInto(0, fractionNode->GetNumeBox());
      return true;
    }
    bool denominatorFirst = number == EQTEMP_vertical_fraction || number == EQTEMP_script_vertical_fraction ||
                            number == EQTEMP_division_quotient || number == EQTEMP_rdivision_quotient;
    if (number == EQTEMP_buildrel)
      denominatorFirst = m_iPlatform == kPlatformMac && m_iVersion >= qxf::kMacBuildRelationDenominatorFirstFrom;
    // The denominator is always read first.
    read = slotInto(denominatorFirst ? 0 : 1, fractionNode->GetDenoBox()) &&
           slotInto(denominatorFirst ? 1 : 0, fractionNode->GetNumeBox());
    return true;
  }
  if (number == EQTEMP_sqrt || number == EQTEMP_root_of || number == EQTEMP_rsqrt || number == EQTEMP_rroot_of) {
    const bool withIndex = number == EQTEMP_root_of || number == EQTEMP_rroot_of;
    if (slots.size() < (withIndex ? 2u : 1u)) return false;
    auto* root = new CMlRoot(number);
    parent->AddChild(root);
    EditorConstructAttribute(root, node, lastCommand);
    read = slotInto(0, root->m_pRadicandBox) && (!withIndex || slotInto(1, root->m_pIndexBox));
    return true;
  }
  if (number >= EQTEMP_under_over_script && number <= EQTEMP_op_over) {
    const bool lower = EditorScriptHasLower(number);
    const bool upper = EditorScriptHasUpper(number);
    if (slots.size() < 1u + (lower ? 1u : 0u) + (upper ? 1u : 0u)) return false;
    auto* script = new CMlScript(number);
    parent->AddChild(script);
    EditorConstructAttribute(script, node, lastCommand);
    read = slotInto(0, script->m_pBaseBox) && (!lower || slotInto(1, script->m_pLowerBox)) &&
           (!upper || slotInto(lower ? 2 : 1, script->m_pUpperBox));
    return true;
  }
  const bool integral = number >= EQTEMP_int_box && number <= EQTEMP_int_under_over_box;
  if (integral || (number >= EQTEMP_op_box && number <= EQTEMP_op_under_over_box)) {
    // The sign follows the body and the limits; only the editor's own sign
    // nodes are read here (a variable standing for an integral sign is
    // read as written).
    const int limits = EditorLimitCount(number - (integral ? EQTEMP_int_box : EQTEMP_op_box));
    const auto sign = static_cast<std::size_t>(limits) + 1;
    if (slots.size() <= sign || slots[sign]->m_Type != (integral ? EQ_INTEGRAL : EQ_LARGEOP)) return false;
    const CEq* signNode = slots[sign];
    auto readLimited = [&](auto* limited) {
      parent->AddChild(limited);
      EditorConstructAttribute(limited, node, lastCommand);
      read = slotInto(0, limited->m_pBodyBox) && (limits < 1 || slotInto(1, limited->m_pLowerBox)) &&
             (limits < 2 || slotInto(2, limited->m_pUpperBox));
    };
    if (integral)
      readLimited(new CMlIntegral(number, true, static_cast<int>(signNode->m_SubType),
                                  static_cast<int>(signNode->m_Data.m_SignCount)));
    else
      readLimited(new CMlSum(number, qxf::SymbolIdentifier(signNode->m_SubType)));
    return true;
  }
  // A stretchy symbol's shape: the kind of the variable node the writer
  // writes as the first parameter of its command.
  auto stretchyShape = [&](std::size_t i, int& shape) {
    if (slots.size() <= i || slots[i]->m_Type != EQ_VARIABLE) return false;
    shape = slots[i]->m_SubType;
    return shape >= 0 && shape <= kVariableKindLast;
  };
  int shape = 0;
  if (number >= EQTEMP_longarrow_under_over && number <= EQTEMP_longarrow_over) {
    const bool both = number == EQTEMP_longarrow_under_over;
    if (!stretchyShape(both ? 2 : 1, shape)) return false;
    auto* arrow = new CMlLongArrow(number, shape);
    parent->AddChild(arrow);
    EditorConstructAttribute(arrow, node, lastCommand);
    if (both)
      read = slotInto(0, arrow->m_pLowerBox) && slotInto(1, arrow->m_pUpperBox);
    else
      read = slotInto(0, number == EQTEMP_longarrow_under ? arrow->m_pLowerBox : arrow->m_pUpperBox);
    return true;
  }
  if (number == EQTEMP_upper_horizontal || number == EQTEMP_lower_horizontal) {
    if (!stretchyShape(2, shape)) return false;
    auto* brace = new CMlUpperLowerHorizontal(number, shape);
    parent->AddChild(brace);
    EditorConstructAttribute(brace, node, lastCommand);
    read = slotInto(0, brace->m_pBaseBox) && slotInto(1, brace->m_pLabelBox);
    return true;
  }
  if (number == EQTEMP_negate) {
    if (!stretchyShape(1, shape)) return false;
    auto* through = new CMlThrough(shape, -1);
    parent->AddChild(through);
    EditorConstructAttribute(through, node, lastCommand);
    read = slotInto(0, through->m_pContentBox);
    return true;
  }
  if (number >= EQTEMP_left_accent && number <= EQTEMP_right_accent) {
    // The accent's own node gives its position and kind.
    if (slots.size() < 2 || slots[1]->m_Type != EQ_ACCENT) return false;
    const QxfAccentNode accent =
        MakeQxfAccentNode(slots[1]->m_SubType, static_cast<int>(slots[1]->m_Data.m_AccentKind));
    parent->AddChild(accent.node);
    EditorConstructAttribute(accent.node, node, lastCommand);
    read = slotInto(0, accent.content);
    return true;
  }
  // Arrows and braces under or over a body, and a framed body: the second
  // slot is the stretchy symbol whose kind gives the shape, or the frame
  // whose box style gives the frame.
  const bool underOver = number >= EQTEMP_underarrow && number <= EQTEMP_over;
  if (underOver || number == EQTEMP_temp_box) {
    if (slots.size() < 2 || slots[1]->m_Type != EQ_VARIABLE) return false;
    const int kind = slots[1]->m_SubType;
    if (kind < 0 || kind > kVariableKindLast || (!underOver && kind != EQVAR_box)) return false;
    CMlTemplate* decorated = nullptr;
    CMlBox* content = nullptr;
    if (underOver) {
      auto* underOverNode = new CMlUnderOver(number, kind);
      decorated = underOverNode;
      content = underOverNode->m_pContentBox;
    } else {
      auto* frame = new CMlTempBox(static_cast<int>(slots[1]->m_Data.m_Variable.m_BoxStyle));
      decorated = frame;
      content = frame->m_pContentBox;
    }
    parent->AddChild(decorated);
    EditorConstructAttribute(decorated, node, lastCommand);
    read = slotInto(0, content);
    return true;
  }
  if (number >= EQTEMP_left_right && number <= EQTEMP_right) {
    if (slots.size() < (number == EQTEMP_left_right ? 3u : 2u)) return false;
    // The shapes are the first parameters of the stretchy symbols' commands.
    auto shapeOf = [&](std::size_t i, int& shape) {
      if (slots[i]->m_Type != EQ_VARIABLE) return false;
      shape = slots[i]->m_SubType;
      return true;
    };
    int left = -1, right = -1;
    if (number != EQTEMP_right && !shapeOf(1, left)) return false;
    if (number == EQTEMP_left_right && !shapeOf(2, right)) return false;
    if (number == EQTEMP_right && !shapeOf(1, right)) return false;
    auto* fence = new CMlFence(number, left, right);
    parent->AddChild(fence);
    EditorConstructAttribute(fence, node, lastCommand);
    read = slotInto(0, fence->m_pContentBox);
    return true;
  }
  return false;
}

bool CMlQxfCore::ReadEditorScripts(CEq* base, CEq* baseLast, CEq* last, CMlTemplate* parent, bool& read) {
  // A right script that opens its row has no base.
  const bool baseless = IsRightScript(base);
  std::vector<CEq*> scripts;
  for (CEq* script = baseless ? base : baseLast->m_Next;; script = script->m_Next) {
    scripts.push_back(script);
    if (script == last) break;
  }
  std::vector<std::vector<CEq*>> slots(scripts.size());
  for (std::size_t i = 0; i < scripts.size(); ++i)
    if (!TemplateSlots(scripts[i], slots[i]) || slots[i].size() < ScriptSlotsNeeded(scripts[i]->m_SubType))
      return false;

  auto* node = new CMlMultiScript(0, static_cast<int>(scripts.size()));
  parent->AddChild(node);
  // The base's own command gives the construct its formatting.
  const CEq* baseCommand = baseless || (base->m_Type == EQ_CHAR) ? nullptr : base;
  EditorConstructAttribute(node, nullptr, baseCommand);
  read = baseless ? ReadEditorRow(nullptr, nullptr, node->GetBaseBox())
                  : ReadEditorRow(base, baseLast, node->GetBaseBox());
  for (std::size_t i = 0; i < scripts.size() && read; ++i) {
    const int number = scripts[i]->m_SubType;
    node->SetRightTemplateNumber(static_cast<int>(i), number);
    CMlBox* down = node->GetRightDownScriptBox(static_cast<int>(i));
    CMlBox* up = node->GetRightUpScriptBox(static_cast<int>(i));
    if (number == EQTEMP_subscript_superscript)
      read = ReadEditorRow(slots[i][0], slots[i][0], down) && ReadEditorRow(slots[i][1], slots[i][1], up);
    else
      read = ReadEditorRow(slots[i][0], slots[i][0], number == EQTEMP_subscript ? down : up);
  }
  return true;
}

namespace {

// What GetAttribute leaves of a record when no group is written: the
// record as made, its fields unset.
const CMlAttribute kNoGroupAttribute;

// A font size as the writer prints it and the reader reads it back, so that
// its rounding is the text's. The sizes nodes carry are few and repeat from
// equation to equation: the last size met keeps its reading (told apart by
// its bits, so that a negative zero is never taken for a zero).
double EditorSizeAsRead(float pointSize) {
  thread_local struct {
    bool kept = false;
    std::uint32_t bits = 0;
    double read = 0;
  } last;
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof pointSize);
  std::memcpy(&bits, &pointSize, sizeof bits);
  if (last.kept && last.bits == bits) return last.read;
  char text[64];
  float2str(pointSize, kFontSizePlaces, text, false);
  last.read = QxfToDouble(text);
  last.bits = bits;
  last.kept = true;
  return last.read;
}

}  // namespace

const CMlAttribute& CMlQxfCore::EditorRunAttribute(const CEq* first, std::uint32_t mask) {
  if (!qxf::WritesAttributeGroup(*first, mask)) return kNoGroupAttribute;
  EditorAttribute(first, mask, m_editorRun.attribute);
  return m_editorRun.attribute;
}

void CMlQxfCore::EditorAttribute(const CEq* node, std::uint32_t mask, CMlAttribute& attribute) {
  attribute.m_bExist = false;
  attribute.m_iStyle = -1;
  attribute.m_iSpacingClass = kMlSpacingClassUnset;
  // No group written: nothing to read.
  if (!qxf::WritesAttributeGroup(*node, mask)) return;
  const std::uint32_t flags = node->m_Flags;
  auto wanted = [&](std::uint32_t bit) { return (mask & bit) && (flags & bit); };

  attribute = GetStyleAttribute(kDefaultStyleAttribute);
  attribute.m_iFace = 0;
  if (wanted(EQF_CLASS)) attribute.m_iSpacingClass = node->m_Class;
  if (node->m_Nudge.x != 0) {
    attribute.m_iNudgeX = node->m_Nudge.x;
    attribute.m_bExist = true;
  }
  if (node->m_Nudge.y != 0) {
    attribute.m_iNudgeY = node->m_Nudge.y;
    attribute.m_bExist = true;
  }
  if (wanted(EQF_STYLE)) {
    attribute.m_iStyle = node->m_Style;
    attribute.m_bExist = true;
  }
  if (wanted(EQF_FONTSIZE)) {
    attribute.m_dSize = EditorSizeAsRead(node->m_CharInfo.m_PointSize);
    attribute.m_bExist = true;
  }
  if (wanted(EQF_FACE)) {
    attribute.m_iFace = qxf::FaceCode(node->m_CharInfo.m_Face);
    attribute.m_bExist = true;
  }
  if (node->m_Color != 0) attribute.m_bExist = true;
  if (attribute.m_bExist) {
    std::uint32_t rgb = m_uiNormalColour;
    // A colour number the table lacks leaves the colour as the style row's.
    if (node->m_Color == 0 || m_pPreference->GetColor(node->m_Color, rgb, m_iPlatform)) attribute.m_uiColor = rgb;
  }
}
