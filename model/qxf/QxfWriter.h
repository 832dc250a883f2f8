#pragma once
// The writer of the equation text: a whole equation (information, setting and
// content blocks), the content of any subtree, and the export of an editor's
// selection. Every writer appends to the string it is given; the walk over
// the content appends through one appender, so that the text reaches the
// string in large pieces rather than a command at a time.
#include "foundation/HString.h"
#include "foundation/HStringAppender.h"
#include "model/CEqn.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfFontTree.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfRunEnds.h"

namespace qxf {

// The selection of an editor, as the selection export reads it.
struct QxfSelection {
  bool m_BlockOn = false;
  CEq* m_CurNode = nullptr;
  CEq* m_BlockBox1 = nullptr;
  CEq* m_BlockBox2 = nullptr;
  CEq* m_BlockNode1 = nullptr;
  CEq* m_BlockNode2 = nullptr;
  long m_BlockBox1Index = 0;
  long m_BlockBox2Index = 0;
  long m_BlockNode1Index = 0;
  long m_BlockNode2Index = 0;
};

class QxfWriter {
 public:
  explicit QxfWriter(CEqn& eqn);

  int eq_save_all(HString& out);
  int eq_save_content(HString& out);
  int eq_save_information(HString& out);
  int eq_save_setting(HString& out, EQCOLOR_SAVEMODE mode);
  // Appends a complete text of the selection; false (nothing appended) when
  // there is nothing to export.
  bool ed_block_to_export(const QxfSelection& selection, HString& out);

  // Parts of the content, each appended to the string as a whole.
  CEq* eq_save_object(HString& out, CEq* node, CEq* end);
  CEq* eq_save_box(HString& out, CEq* root);
  bool eq_save_attribute(HString& out, CEq* node, unsigned mask);
  CEq* eq_save_type_template(HString& out, CEq* node);
  // The parameter lists of a template and of a matrix.
  CEq* eq_save_template(HString& out, CEq* node);
  CEq* eq_save_matrix(HString& out, CEq* node);

  QxfFontTree& FontTree() { return m_Fonts; }

  // The last character that the writer puts into one run command with
  // `node` (a character), or null when `node` is none.
  static CEq* LastOfRun(CEq* node);

 private:
  // The run commands and where a run ends are those the reader of nodes shares.
  using RunKind = runends::RunKind;
  // The walk over the content, through the appender of the whole text.
  CEq* eq_save_object(HStringAppender& out, CEq* node, CEq* end);
  bool eq_save_attribute(HStringAppender& out, CEq* node, unsigned mask);
  CEq* eq_save_type_box(HStringAppender& out, CEq* node, bool withLineSpacing = true);
  CEq* eq_save_type_multibox(HStringAppender& out, CEq* node);
  CEq* eq_save_type_rowbox(HStringAppender& out, CEq* node);
  CEq* eq_save_type_template(HStringAppender& out, CEq* node);
  CEq* eq_save_type_accent(HStringAppender& out, CEq* node);
  CEq* eq_save_type_variable(HStringAppender& out, CEq* node);
  CEq* eq_save_type_largeop(HStringAppender& out, CEq* node);
  CEq* eq_save_type_wide_symbol(HStringAppender& out, CEq* node);
  CEq* eq_save_type_integral(HStringAppender& out, CEq* node);
  CEq* eq_save_type_vphantom(HStringAppender& out, CEq* node);
  CEq* eq_save_type_hphantom(HStringAppender& out, CEq* node);
  CEq* eq_save_tppe_align(HStringAppender& out, CEq* node);
  CEq* eq_save_type_char(HStringAppender& out, CEq* node, CEq* end);
  CEq* eq_save_englishs(HStringAppender& out, CEq* node, CEq* end);
  CEq* eq_save_unicodes(HStringAppender& out, CEq* node, CEq* end);
  CEq* eq_save_twobytes(HStringAppender& out, CEq* node, CEq* end);
  CEq* eq_save_symbols(HStringAppender& out, CEq* node, CEq* end);

  // The parameter lists of a template and of a stretchy symbol.
  CEq* eq_save_template(HStringAppender& out, CEq* node);
  CEq* eq_save_matrix(HStringAppender& out, CEq* node);
  void eq_save_matrix_lines(HStringAppender& out, CEq* node);
  CEq* eq_save_variable(HStringAppender& out, CEq* node);

  CEq* SaveBox(HStringAppender& out, CEq* root);
  void SaveSelectionContent(HString& content, const QxfSelection& selection);
  CEq* SaveRun(HStringAppender& out, CEq* node, CEq* end, RunKind kind);
  void SaveChildren(HStringAppender& out, CEq* first, CEq* end = nullptr);
  void SaveLineSpacing(HStringAppender& out, CEq* box);
  // Every style row, or (compact) only those a reader would not take from
  // its own defaults.
  enum class StyleRows { kAll, kApartFromDefaults };
  void SaveStyleRow(HString& out, int stored, const STYLE_TABLE& row) const;
  void SaveStyleRows(HString& out, StyleRows which) const;
  void SaveSizeRows(HString& out);
  void SaveColors(HString& out, EQCOLOR_SAVEMODE mode);
  const char* Keyword(const char* longForm, const char* shortForm) const;

  CEqn& m_Eqn;
  QxfFontTree m_Fonts;
};

// The whole text of an equation, and the text of an editor's selection.
int eq_save_all(CEqn& eqn, HString& out);
bool ed_block_to_export(CEqn& eqn, const QxfSelection& selection, HString& out);

// Throws the framework's assertion exception unless `condition` holds.
void Require(bool condition);
// The text's identifier of a symbol-table row.
int SymbolIdentifier(long row);

}  // namespace qxf
