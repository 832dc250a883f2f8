// Template loaders: the parameter rules and members of every kind, and the
// matrix with its rules and column boxes.
#include "foundation/QxfFormatNumbers.h"
#include "model/CEqn.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfNumbers.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfTemplateTable.h"

#include <vector>

namespace qxf {
namespace {

// Only Script and Symbol are worked out from S; Full ignores it, and Surrounding, like a value
// outside the switch, gives S back unchanged.
EQSIZE MemberSizeOf(MemberSize rule, EQSIZE S) {
  switch (rule) {
    case MemberSize::Script: return static_cast<EQSIZE>(CEqn::eq_size_script(S));
    case MemberSize::Symbol: return static_cast<EQSIZE>(CEqn::eq_size_symbol(S));
    case MemberSize::Full: return EQSIZE_FULL;
    case MemberSize::Surrounding: break;
  }
  return S;
}

// The alignment word and the adjustment value a kind's list gives; false
// when the list lacks what the kind requires.
bool ReadTemplateList(ReadRule rule, const QxfFields& f, std::int32_t& align, std::int32_t& adjust) {
  // The alignment is taken from index 1 and the adjustment from index 2; index 0 is not read here.
  // Both results are zeroed first, so a list accepted without them yields 0 for each.
  const std::size_t n = f.size();
  align = 0;
  adjust = 0;
  switch (rule) {
    case ReadRule::Mid:
      // A single field is enough for Mid and leaves both values 0. Any other length falls through
      // to the Fence rule, which refuses an empty list.
      if (n == 1) return true;
      [[fallthrough]];
    case ReadRule::Fence:
      if (n < 2) return false;
      align = FieldIntOr(f, 1, 0);
      // The adjustment counts only in a list of exactly three fields; a longer one is still
      // accepted and leaves it 0. The cast keeps 16 bits, so 65535 becomes -1.
      if (n == 3) adjust = static_cast<std::int16_t>(FieldIntOr(f, 2, 0));
      return true;
    case ReadRule::Bracket:
      if (n >= 2) align = FieldIntOr(f, 1, 0);
      if (n == 3) adjust = static_cast<std::int16_t>(FieldIntOr(f, 2, 0));
      return true;
    case ReadRule::Exact:
      if (n == 2) align = FieldIntOr(f, 1, 0);
      return true;
    case ReadRule::Required:
      if (n < 2) return false;
      align = FieldIntOr(f, 1, 0);
      return true;
    case ReadRule::Script:
      if (n >= 2) {
        // The mask comes before the comparison, so only the low byte decides whether a shift is
        // read: 0x0102 counts as 2.
        align = FieldIntOr(f, 1, 0) & 0xFF;
        if (align == kScriptAlignWithShift) adjust = static_cast<std::int16_t>(FieldIntOr(f, 2, 0));
      }
      return true;
    case ReadRule::None:
    case ReadRule::Matrix: return true;
  }
  return true;
}

}  // namespace

// The maker ignores the place it is handed, because ReadMember finds the same table row again from
// index and kind and works out the size itself.
CEq* QxfReader::LoadTemplate(int kind, const QxfFields& fields, EQSIZE size) {
  return LoadTemplateMembers(kind, fields, size,
                             [&](int index, const MemberPlace&) { return ReadMember(index, kind, size); });
}

CEq* QxfReader::LoadTemplateMembers(int kind, const QxfFields& fields, EQSIZE size, TemplateMemberMaker make) {
  const TemplateFormat& format = TemplateFormatOf(kind);
  std::int32_t align = 0, adjust = 0;
  // The list is checked before the node is made, so a refusal here has nothing to free.
  if (!ReadTemplateList(format.read, fields, align, adjust)) return nullptr;
  CEq* t = eq_create_node(static_cast<EQTEMP>(kind), false);
  if (!t) return nullptr;
  t->m_Size = size;
  t->m_Data.m_Template.m_Param.m_Align = align;
  t->m_Data.m_Template.m_TempFlag = static_cast<std::int16_t>(adjust);

  CEq* last = nullptr;
  // A row of members ends at the first None or at the array's limit. The limit is tested first, so
  // a full row is not read past its end.
  for (int i = 0; i < kMaxTemplateMembers && format.members[i].kind != MemberKind::None; ++i) {
    const TemplateMember& row = format.members[i];
    // A box in an operator or symbol slot is the symbol box kind.
    const EQBOX box = row.kind == MemberKind::Slot ? static_cast<EQBOX>(row.boxKind) : EQBOX_SYMBOL;
    CEq* member = make(i, MemberPlace{row.kind, box, MemberSizeOf(row.size, size)});
    if (!member) {
      // Each member is linked under t as soon as it is made, so t is the only node still to be
      // disposed of here.
      eq_dispose_all(t);
      return nullptr;
    }
    if (last)
      eq_set_append(last, member);
    else
      eq_set_leaf(t, member);
    last = member;
  }
  return t;
}

// Reads the next command and accepts it only if it suits the member's table row. The command is
// already consumed when it does not suit, and the null result makes LoadTemplateMembers drop the
// whole template.
CEq* QxfReader::ReadMember(int memberIndex, int kind, EQSIZE S) {
  const TemplateMember& member = TemplateFormatOf(kind).members[memberIndex];
  std::string name;
  if (!m_Lexer.get_command(name)) return nullptr;
  EQSIZE size = MemberSizeOf(member.size, S);
  switch (member.kind) {
    case MemberKind::Slot:
      if (name == "\\B") return eq_load_box(static_cast<EQBOX>(member.boxKind), size);
      if (name == "\\M") return eq_load_multibox(size);
      return nullptr;
    case MemberKind::OperatorSlot:
      if (name == "\\B") return eq_load_box(EQBOX_SYMBOL, size);
      // Here a multibox is read at the surrounding size S, while a plain box takes the row's size.
      // The other two slot kinds use the row's size for both.
      if (name == "\\M") return eq_load_multibox(S);
      return nullptr;
    case MemberKind::SymbolSlot:
      if (name == "\\B") return eq_load_box(EQBOX_SYMBOL, size);
      if (name == "\\M") return eq_load_multibox(size);
      return nullptr;
    case MemberKind::Shape: return name == "\\V" ? eq_load_variable(size) : nullptr;
    case MemberKind::IntegralSign:
      if (name == "\\I") return eq_load_integral(size);
      return name == "\\V" ? eq_load_variable(size) : nullptr;
    case MemberKind::LargeOperator:
      if (name == "\\L") return eq_load_largeop(size);
      return name == "\\V" ? eq_load_variable(size) : nullptr;
    case MemberKind::Accent: return name == "\\A" ? eq_load_accent(size) : nullptr;
    case MemberKind::WideSymbol: return name == "\\VS" ? eq_load_variable_symbol(size) : nullptr;
    case MemberKind::None: break;
  }
  return nullptr;
}

CEq* QxfReader::NewMatrix(const QxfFields& f, EQSIZE size) {
  std::int32_t rows = 0, cols = 0, alignV = 0, alignH = 0, options = 0;
  if (f.size() < 5 || !FieldInt(f, 1, rows) || !FieldInt(f, 2, cols) || !FieldInt(f, 3, alignV) ||
      !FieldInt(f, 4, alignH)) {
    return nullptr;
  }
  // The rule tables have one entry per row and per column.
  if (rows < 1 || rows > kMatrixLineCount || cols < 1 || cols > kMatrixLineCount) {
    return Skipped("matrix size"), nullptr;
  }
  if (f.size() >= 6) {
    // The sixth field may be absent, which leaves the options at 0, but one that is present as a
    // null string refuses the matrix.
    if (QxfLexer::is_null_string(f[5])) return nullptr;
    options = FieldIntOr(f, 5, 0);
  }
  CEq* matrix = eq_create_node(EQTEMP_matrix, false);
  if (!matrix) return nullptr;
  matrix->m_Size = size;
  EQ_MATRIX_INFO* m = matrix->GetMatrixInfo();
  m->m_Rows = static_cast<std::int16_t>(rows);
  m->m_Cols = static_cast<std::int16_t>(cols);
  m->m_AlignV = static_cast<EQALIGN_V>(alignV);
  m->m_AlignH = static_cast<EQALIGN_H>(alignH);
  // The number holds two switches: 1 sets only the second entry, 2 only the first, 3 both, and any
  // other value neither.
  m->m_Options[0] = (options == 2 || options == 3) ? 1 : 0;
  m->m_Options[1] = (options == 1 || options == 3) ? 1 : 0;
  // The whole of both tables is cleared, not just the part the rows and columns use, because
  // AddMatrixRule accepts any index in the table and disposes of a line it finds there.
  for (int i = 0; i < kMatrixLineCount; ++i) m->m_HLines[i] = m->m_VLines[i] = EQ_MATRIX_LINE{0, 0, nullptr};
  return matrix;
}

bool QxfReader::AddMatrixRule(CEq* matrix, const MatrixRule& rule, EQSIZE size) {
  // The bound is the size of the tables, not the matrix's own number of rows or columns.
  if (rule.index < 0 || rule.index >= kMatrixLineCount) return Skipped("matrix rule");
  // The written shape is kept, so that a rule reads back as it was drawn.
  std::int32_t shape = rule.shape;
  if (shape < 0 || shape > kVariableKindLast) shape = rule.horizontal ? EQVAR_hline : EQVAR_vline;
  CEq* line = eq_create_node(static_cast<EQVARIABLE>(shape), 0);
  if (!line) return false;
  line->m_Size = size;
  // The line is stored in a rule table and not linked into the matrix's chain of columns, so its
  // parent is set by hand.
  line->m_Parent = matrix;
  line->m_Color = rule.colour;
  const double v = Staging().__docVersion;
  const bool oldTables = v >= kOldMatrixLinesFrom && v < kOldMatrixLinesBelow;
  EQ_MATRIX_INFO* m = matrix->GetMatrixInfo();
  // The inequality swaps the tables for versions in the old range: a horizontal rule then goes to
  // m_VLines and a vertical one to m_HLines. Outside that range each goes to its own table. The
  // default shape above does not follow the swap.
  EQ_MATRIX_LINE* table = (rule.horizontal != oldTables) ? m->m_HLines : m->m_VLines;
  // A second rule for the same index replaces the first, whose line is freed before its entry is
  // overwritten.
  if (table[rule.index].m_Line) eq_dispose_all(table[rule.index].m_Line);
  table[rule.index] = EQ_MATRIX_LINE{static_cast<std::int16_t>(rule.from), static_cast<std::int16_t>(rule.to), line};
  return true;
}

// For columns not yet linked under the matrix, which is why they are disposed of one by one.
void QxfReader::DisposeMatrix(CEq* matrix, const std::vector<CEq*>& columns) {
  for (CEq* column : columns) eq_dispose_all(column);
  eq_dispose_all(matrix);
}

CEq* QxfReader::JoinMatrixColumns(CEq* matrix, const std::vector<CEq*>& columns) {
  // The count is checked before any column is linked, as DisposeMatrix needs. A matrix of three
  // columns with only two read is dropped whole.
  if (static_cast<int>(columns.size()) != matrix->GetMatrixInfo()->m_Cols) {
    DisposeMatrix(matrix, columns);
    return nullptr;
  }
  CEq* last = nullptr;
  for (CEq* column : columns) LinkChain(matrix, last, column);
  return matrix;
}

// Reads the matrix's body from the text, taking rules and columns in whatever order they come.
// Columns wait in a vector and are linked only at the end, once their number is known.
CEq* QxfReader::T47(const QxfFields& f, EQSIZE size) {
  CEq* matrix = NewMatrix(f, size);
  if (!matrix) return nullptr;
  std::vector<CEq*> columns;
  auto fail = [&]() -> CEq* {
    DisposeMatrix(matrix, columns);
    return nullptr;
  };
  for (;;) {
    // The end of the text or anything but a backslash ends the body without failing; the column
    // count then decides whether the matrix stands.
    if (m_Lexer.skip_control_char() < 0 || m_Lexer.Peek() != '\\') break;
    std::string name;
    if (!m_Lexer.get_command(name)) break;
    if (name == "\\HL" || name == "\\VL") {
      QxfFields lf;
      if (!m_Lexer.ReadParameters(lf) || lf.size() < 4) return fail();
      // Four values are required and the fifth is optional, staying 0 when absent. Fields beyond
      // the fifth are ignored.
      std::size_t used = lf.size() >= 5 ? 5 : 4;
      std::int32_t values[5] = {};
      for (std::size_t i = 0; i < used; ++i) {
        if (!FieldInt(lf, i, values[i])) return fail();
      }
      if (!AddMatrixRule(matrix, MatrixRule{name == "\\HL", values[0], values[1], values[2], values[3], values[4]},
                         size))
        return fail();
    } else if (name == "\\R") {
      if (static_cast<int>(columns.size()) >= kMatrixMaxColumns) return fail();
      CEq* column = eq_load_rowbox(size);
      if (!column) return fail();
      columns.push_back(column);
    } else {
      return fail();
    }
  }
  return JoinMatrixColumns(matrix, columns);
}

// Builds from values what T47 reads from text, through the same NewMatrix, AddMatrixRule and
// JoinMatrixColumns, so a change to the rules of one usually concerns the other.
CEq* QxfReader::BuildMatrix(const EQATTRIB& a, const QxfFields& f, EQSIZE size, const std::vector<MatrixRule>& rules,
                            const std::vector<MatrixColumn>& columns, int cellsPerColumn, MatrixCellMaker cell) {
  DepthGuard depth(*this);
  if (depth.TooDeep()) return nullptr;
  CEq* matrix = NewMatrix(f, size);
  if (!matrix) return Skipped("template members"), nullptr;
  std::vector<CEq*> made;
  auto fail = [&]() -> CEq* {
    DisposeMatrix(matrix, made);
    return Skipped("template members"), nullptr;
  };
  for (const MatrixRule& rule : rules)
    if (!AddMatrixRule(matrix, rule, size)) return fail();
  for (const MatrixColumn& written : columns) {
    if (static_cast<int>(made.size()) >= kMatrixMaxColumns) return fail();
    // The column as its "\R" is read: a column without cells is refused.
    DepthGuard columnDepth(*this);
    if (cellsPerColumn < 1 || columnDepth.TooDeep()) return fail();
    CEq* column = NewMatrixColumn(EQATTRIB{}, written, size);
    if (!column) return fail();
    // The column is recorded before its cells are made, so that fail() frees it too and size() - 1
    // is its index: 0 for the first column.
    made.push_back(column);
    CEq* last = nullptr;
    for (int row = 0; row < cellsPerColumn; ++row) {
      // Cells are made at the size the column node carries, which need not be the size passed in.
      CEq* item = cell(static_cast<int>(made.size()) - 1, row, static_cast<EQSIZE>(column->m_Size));
      // A null cell ends only this column. The cells before it stay, and the next column is still
      // built.
      if (!item) break;
      LinkChain(column, last, item);
    }
    m_Eqn.eq_reset_array(column);
  }
  CEq* joined = JoinMatrixColumns(matrix, made);
  // JoinMatrixColumns has already freed the matrix and its columns when it returns null, so
  // calling fail() here would free them twice.
  if (!joined) return Skipped("template members"), nullptr;
  return FinishTemplate(joined, a, size);
}

}  // namespace qxf
