#pragma once
// The reader of the equation text: a whole text into a new node tree, or
// only its header. One reader is one load: its cursor, the staged header
// values, the document fonts and the alerts for the caller live here, so
// that a text never inherits what an earlier load read.
#include "foundation/FunctionRef.h"
#include "model/CEqn.h"
#include "model/qxf/QxfAttributes.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfFontTree.h"
#include "model/qxf/QxfLexer.h"
#include "model/qxf/QxfMatrixParts.h"
#include "model/qxf/QxfReport.h"
#include "model/qxf/QxfStaging.h"
#include "model/qxf/QxfTemplateTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qxf {

class QxfReader {
 public:
  explicit QxfReader(CEqn& eqn);

  // A new tree from a complete text, or null. The equation is changed only
  // by the colours the text brings into its colour table.
  CEq* eq_load(const char* text, EQSIZE size);
  // Reads only the information and setting blocks; true when a non-empty
  // setting block was read. Colours are not read.
  bool eq_load_header_only(const char* text);

  // The settings in force: those this reader read, or those a repeated
  // header's earlier read left.
  const QxfStaging& Staging() const { return m_Settings ? *m_Settings : Staged(); }
  const QxfReport& Report() const { return m_Report; }
  // True once an item was dropped for standing deeper than the reader goes.
  bool NestedTooDeeply() const { return m_DepthReported; }
  QxfLexer& Lexer() { return m_Lexer; }
  QxfFontTree& FontTree() { return m_Fonts; }

  // Blocks and their items.
  bool eq_load_information();
  bool eq_load_info();
  bool eq_load_settings();
  bool eq_load_item();

  // Items of the setting block; each returns whether its item was read.
  bool eq_load_style();
  bool eq_load_size();
  bool eq_load_spacing();
  bool eq_load_gapRule();
  bool eq_load_glyph();
  bool eq_load_root();
  bool eq_load_qxdefaultfonts();
  bool eq_load_arrowleft();
  bool eq_load_arrowright();
  bool eq_load_font();
  bool eq_load_color_new();
  bool eq_load_color();
  bool eq_load_bkcolor();
  bool eq_load_sumsymbol();
  bool eq_load_intsymbol();
  bool eq_load_vectoraccent();
  bool eq_load_exportbaseline();
  bool eq_load_no_UC_Variable();

  // Content.
  CEq* eq_load_content(EQSIZE size);
  CEq* eq_load_objects(EQSIZE size);
  CEq* eq_load_box(EQBOX kind, EQSIZE size);
  CEq* eq_load_multibox(EQSIZE size);
  CEq* eq_load_rowbox(EQSIZE size);
  CEq* eq_load_template(EQSIZE size);
  CEq* eq_load_variable(EQSIZE size);
  CEq* eq_load_largeop(EQSIZE size);
  CEq* eq_load_variable_symbol(EQSIZE size);
  CEq* eq_load_integral(EQSIZE size);
  CEq* eq_load_space(EQSIZE size);
  CEq* eq_load_linespace(EQSIZE size);
  CEq* eq_load_accent_width_char(EQSIZE size);
  CEq* eq_load_accent(EQSIZE size);
  CEq* eq_load_mathstrut_h(EQSIZE size);
  CEq* eq_load_vphantom(EQSIZE size);
  CEq* eq_load_hphantom(EQSIZE size);
  CEq* eq_load_char(EQSIZE size);
  CEq* eq_load_unicode(EQSIZE size);
  CEq* eq_load_word(EQSIZE size);
  CEq* eq_load_symbol(EQSIZE size);
  bool eq_load_attribute(EQATTRIB& out, unsigned flags);

  // An equation built by a caller that holds its content in memory rather
  // than as one text: the header is read from its text first, then every
  // item is either built here from its values or read from its own text,
  // with the header's fonts, colours and version in force throughout, so that
  // the nodes are those the whole text would give. EndBuild when done.
  bool eq_load_header(const char* text);
  // The same for a caller that reads one header text before each equation
  // it builds: what the last read of this text on this thread left is taken
  // again while nothing it was read against has changed.
  bool eq_load_repeated_header(const std::string& text);
  // eq_load_header for a whole text, taking what the last read of a text
  // that began alike left, as eq_load_repeated_header takes a header's.
  bool eq_load_header_of_text(const char* text);
  void EndBuild();
  // A box written without an attribute group ("\B{...}"): NewBox, then its
  // body's items by AddToBox (one built item) or AddItemText (a text of
  // items, read as the box body reads them), then FinishBox unless the body
  // was empty. The caller holds a DepthGuard over the box, as the reader does.
  CEq* NewBox(EQSIZE size, EQBOX kind = EQBOX_NORMAL);
  void AddToBox(CEq* box, CEq*& last, CEq* item);
  bool AddItemText(CEq* box, CEq*& last, const std::string& text);
  void FinishBox(CEq* box);
  // The first item of a text of items, as a content block reads its root.
  CEq* eq_load_first_item(const std::string& text, EQSIZE size);
  // An attribute group from its items, checked as a group's text is: what
  // the flags do not take, sizes and styles out of range and colours the
  // header moved are dealt with here for both. True when the group has every
  // item.
  bool ReadAttributeItems(const AttributeItems& items, EQATTRIB& out, unsigned flags);
  // A character run ("\C") and a symbol run ("\S") from their group and
  // fields. The fields are views, so that a builder with one field at hand
  // passes it without making a list for it.
  CEq* BuildCharRun(const EQATTRIB& a, std::span<const std::string> fields, EQSIZE size);
  CEq* BuildSymbolRun(const EQATTRIB& a, std::span<const std::int32_t> identifiers, EQSIZE size);
  // A stretchy item ("\V") from its group and fields.
  CEq* BuildVariable(const EQATTRIB& a, const QxfFields& fields, EQSIZE size);
  // A large operator ("\L") from its group and fields.
  CEq* BuildLargeOp(const EQATTRIB& a, const QxfFields& fields, EQSIZE size);
  // An integral sign ("\I") from its group and fields.
  CEq* BuildIntegral(const EQATTRIB& a, const QxfFields& fields, EQSIZE size);
  // An accent ("\A") from its group and fields, without a body.
  CEq* BuildAccent(const EQATTRIB& a, const QxfFields& fields, EQSIZE size);
  // Where a template member stands: the kind of item its row takes, and the
  // box kind and size a box there is read with.
  struct MemberPlace {
    MemberKind kind;
    EQBOX box;
    EQSIZE size;
  };
  // Makes the member of the given index for its place; null when the item
  // there would not be read (the template is then dropped, as its text is).
  using TemplateMemberMaker = vorne::FunctionRef<CEq*(int index, const MemberPlace& place)>;
  // A template other than the matrix ("\T[group](fields){members}") from its
  // group and fields, its members made in order by `member`.
  CEq* BuildTemplate(const EQATTRIB& a, const QxfFields& fields, EQSIZE size, TemplateMemberMaker member);
  // Makes the cell of the given column and row, a box read at `size`; null
  // ends the column, as a cell the reader does not take does.
  using MatrixCellMaker = vorne::FunctionRef<CEq*(int column, int row, EQSIZE size)>;
  // The matrix ("\T[group](fields){rules, columns}") from its group, fields
  // (the matrix's kind first), rules and columns, each column's
  // `cellsPerColumn` cells made in order by `cell`.
  CEq* BuildMatrix(const EQATTRIB& a, const QxfFields& fields, EQSIZE size, const std::vector<MatrixRule>& rules,
                   const std::vector<MatrixColumn>& columns, int cellsPerColumn, MatrixCellMaker cell);
  // Makes line `index` of a multibox, a box read at `size`; null ends the
  // lines, as a line the reader does not take does.
  using MultiboxLineMaker = vorne::FunctionRef<CEq*(std::size_t index, EQSIZE size)>;
  // A multibox written without an attribute group ("\M(fields){lines}")
  // from its fields (the alignments), its `lines` lines ("\B{...}" each)
  // made in order by `line`; null for no lines, as an empty body reads.
  CEq* BuildMultibox(const QxfFields& fields, EQSIZE size, std::size_t lines, MultiboxLineMaker line);
  // The content block's item as the root of an equation, or null (freed).
  CEq* eq_accept_content_root(CEq* item);

  // Template members from the template's body; null when they do not fit.
  CEq* LoadTemplate(int kind, const QxfFields& fields, EQSIZE size);
  CEq* LoadTemplateMembers(int kind, const QxfFields& fields, EQSIZE size, TemplateMemberMaker member);
  CEq* T47(const QxfFields& fields, EQSIZE size);

 private:
  friend class DepthGuard;
  bool Start(const char* text);
  // The information and setting blocks of a started text; whether a setting
  // block was read, and in `informationRead` whether an information block was.
  bool ReadHeaderBlocks(bool& informationRead);
  // A header text alone, or the header of a whole text, read or taken as kept.
  bool LoadHeaderAsKept(std::string_view text, bool wholeText);
  CEq* LoadPhantom(EQTYPE type, EQSIZE size);
  // The matrix node its fields give, without rules or columns; null when
  // the fields are refused.
  CEq* NewMatrix(const QxfFields& fields, EQSIZE size);
  // Puts a rule into the matrix's tables; false when the rule is refused.
  bool AddMatrixRule(CEq* matrix, const MatrixRule& rule, EQSIZE size);
  // The matrix with its columns in order; null (all freed) when their number
  // is not the matrix's.
  static CEq* JoinMatrixColumns(CEq* matrix, const std::vector<CEq*>& columns);
  // Frees a matrix being read and the columns made for it so far.
  static void DisposeMatrix(CEq* matrix, const std::vector<CEq*>& columns);
  // Puts the chain under `parent` after `last` (first when `last` is null);
  // `last` moves to the chain's end.
  static void LinkChain(CEq* parent, CEq*& last, CEq* chain);
  // A multibox node of its group and its written alignments, before its lines.
  CEq* NewMultibox(const EQATTRIB& a, const QxfFields& fields, EQSIZE size);
  // A column node of its group and written values, before its cells.
  CEq* NewMatrixColumn(const EQATTRIB& a, const MatrixColumn& written, EQSIZE size);
  // A template's group put on it once its members are in.
  CEq* FinishTemplate(CEq* t, const EQATTRIB& a, EQSIZE size);
  CEq* ReadMember(int memberIndex, int kind, EQSIZE size);
  void ApplyLeafGroup(CEq* node, const EQATTRIB& a, EQSIZE size, bool faceAllBits);
  void ApplyRunGroup(CEq* node, const EQATTRIB& a, EQSIZE size, bool fontClearsStyle);
  // ApplyRunGroup for a character of a "\C" or "\S" run (a font clears the style).
  void ApplyGroupOrNone(CEq* node, const EQATTRIB& a, EQSIZE size);
  // A run's optional attribute list and its fields; false when the fields are malformed.
  bool ReadRunHead(EQATTRIB& a, unsigned mask, QxfFields& fields);
  bool Skipped(const char* what);
  // One row of the size or spacing table: its index and its length.
  bool ReadTableEntry(int entryCount, std::int32_t& index, HUnit& entry);
  bool ReadArrow(GLYPH& glyph, GLYPH_POINT* points, bool& loaded);
  // The number of a flag item.
  bool ReadFlag(std::int32_t& value);
  // The colour of a colour row's fields at the cursor; false when malformed.
  bool ReadColorRow(COLOR_UNIT& colour);
  void AddColor(const COLOR_UNIT& colour);
  // Symbol-table row of a text's identifier, or -1.
  static long SymbolRow(long identifier);

  CEqn& m_Eqn;
  QxfReport m_Report;
  QxfLexer m_Lexer;
  // What this reader's own header reading stages, made when first asked
  // for: a reader given a kept read of its header never needs it, and a
  // record this large is not built only to be replaced.
  QxfStaging& Staged() const;
  mutable std::optional<QxfStaging> m_Staged;
  // A kept read of the same header whose settings the content is read with,
  // shared rather than copied and held while this reader lives; null when
  // the reader's own are in force.
  const QxfStaging* m_Settings = nullptr;
  std::shared_ptr<const QxfStaging> m_KeptSettings;
  QxfFontTree m_Fonts;
  int m_Depth = 0;
  bool m_DepthReported = false;
  // When set, every colour the reading puts into the equation's table, in order.
  std::vector<COLOR_UNIT>* m_ColoursTaken = nullptr;
};

// Bounds the nesting of containers; past the limit an item yields nothing.
class DepthGuard {
 public:
  explicit DepthGuard(QxfReader& reader);
  ~DepthGuard();
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool TooDeep();

 private:
  QxfReader& m_Reader;
};

// What one load gives: the tree (null when the text could not be read)
// and the settings its header staged, which eq_load_style_copy puts into an
// equation.
struct QxfLoaded {
  CEq* root = nullptr;
  QxfStaging staged;
};
// What reading a header alone gives: whether a setting block was read, and
// the staged settings.
struct QxfLoadedHeader {
  bool read = false;
  QxfStaging staged;
};

// Load with a fresh reader; the alerts go to `report` when given.
QxfLoaded eq_load(CEqn& eqn, const char* text, EQSIZE size, QxfReport* report = nullptr);
QxfLoadedHeader eq_load_header_only(CEqn& eqn, const char* text, QxfReport* report = nullptr);
// Copies staged header values into an equation. Without `styleAndSizeRows`
// the style and size tables are left for a caller that sets them itself.
void eq_load_style_copy(CEqn& eqn, const QxfStaging& staged, bool styleAndSizeRows = true);

// Moves a window rectangle inside the screens, its left and top edges at
// least the margins from theirs.
void MoveRectInsideScreenBound(vorne::Rect& r, short leftMargin, short topMargin);

}  // namespace qxf
