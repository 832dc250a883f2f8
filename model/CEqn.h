// One equation: the root of a node tree and the tables that decide how the
// tree looks (view rate, display switches, fonts, styles, sizes, spacing,
// relation gaps, arrowheads and colours).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "foundation/HArray.h"
#include "foundation/HRect.h"
#include "foundation/HString.h"
#include "foundation/HUnit.h"
#include "model/CColorTable.h"
#include "model/CEq.h"
#include "model/CEqNudgeList.h"
#include "model/EqTables.h"
#include "model/SpacingEntry.h"

class CEqDraw;
class HStrMgr;

// Function-name table row: a mark and the name.
struct EQ_FUNCTION_NAME {
  int16_t m_Mark;
  char m_Name[32];
};
constexpr int kFunctionNameCount = 49;

// The Greek-letter lists hold symbol rows; they are searched by value.
class CEqCodeArray : public HArray<unsigned int> {
 public:
  int Compare(unsigned int* a, unsigned int* b) override;
  // Whether the list holds `row`, looked for where the rows lie: a reader
  // asks for every symbol it makes, where copying each row out cost more
  // than the comparison.
  bool Holds(unsigned int row) const {
    const unsigned int* rows = Elements();
    for (std::uint32_t i = 0; rows && i < Count(); ++i)
      if (rows[i] == row) return true;
    return false;
  }
};

class CEqn {
 public:
  CEqn();
  // An equation whose content and header values are set before anything
  // reads it (SetContent, qxf::eq_load_style_copy): the same as a new one
  // once they are, but it starts without the empty row the content replaces
  // and without the style, size and spacing tables the header values
  // replace, which are not copied from the defaults only to be copied over.
  struct ContentToFollow {};
  explicit CEqn(ContentToFollow);
  virtual int SetContent(CEq* root, unsigned char calc);
  virtual ~CEqn();
  CEqn(const CEqn&) = delete;
  CEqn& operator=(const CEqn&) = delete;
  // An equation is made and freed with every open of a text and every
  // conversion, and its block is one the heap is slow to hand out and take
  // back: a thread keeps a few freed blocks for its next equations.
  static void* operator new(std::size_t bytes);
  static void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept;
  static void operator delete(void* memory, std::size_t bytes) noexcept;
  // Frees the block of an equation whose making threw after a new that
  // does not throw.
  static void operator delete(void* memory, const std::nothrow_t&) noexcept;

  // Once-per-run preparation of the shared tables.
  static int Only_One_Initilize();
  static unsigned char* FIX_VARF_FONT_NAME(unsigned char* name, int slot);
  // The default font table with its stretchy-piece names mended, as every
  // equation and every load starts from it: a thread mends it again only
  // when the defaults change.
  static const EqFontName* eq_mended_default_fonts();
  static void Initial_SymbolTbl_Hash();
  static void IndexSymbolTable();  // the work of Initial_SymbolTbl_Hash, done once
  static int check_quorvitex_fonts();

  // Arrowheads: the down head from the right one, the up head from the left one.
  void eq_prepareUpDownArrows();
  void GetUpArrow(GLYPH& out);
  void GetDownArrow(GLYPH& out);

  // Child indexes.
  void eq_initial_array(CEq* node);
  void eq_reset_all_array(CEq* node);
  void eq_reset_array(CEq* node);
  // What SetContent does to a new root before its layout: every child index
  // made and every nudge registered (eq_initial_array, then
  // eq_register_all_nudge), in one walk of the tree.
  void eq_index_and_register_all(CEq* root);
  void eq_index_and_register_below(CEq* node);

  // Units and spaces.
  int eq_set_view_rate(short rate);
  float eq_get_view_size(float x);
  float eq_get_size_full();
  HUnit& eq_get_size_unit(int size);
  float eq_get_value(HUnit& value, float base);
  float eq_get_view_value(HUnit& value, float base);
  // An entry of the spacing table, and its length in view units at a point size.
  HUnit& eq_spacing(SpacingEntry entry) { return m_EqDefineSpaceTbl[SpacingIndex(entry)]; }
  float eq_get_view_value(SpacingEntry entry, float base) { return eq_get_view_value(eq_spacing(entry), base); }
  float eq_get_space_width(char code, float size);
  float getBoundingBoxLeftMargin(char unit);
  float getBoundingBoxRightMargin(char unit);
  float getBoundingBoxTopMargin(char unit);
  float getBoundingBoxBottomMargin(char unit);
  float getFakeBoldFaceShift(char unit);
  int32_t eq_get_integral_circle_width(CEq* node);

  // Frames.
  void eq_get_rect(CEq* node, HRect& frame, HRect& bounds);
  void eq_get_frame_nudge(CEq* node, HRect& frame, HRect& bounds);
  void eq_get_frame2_nudge(CEq* node, HRect& frame, HRect& bounds);
  void eq_get_all_frame(HRect& frame, HRect& bounds);
  void eq_get_frame_range(CEq* a, CEq* b, HRect& frame, HRect& bounds);
  int32_t eq_scale_nudge(int32_t nudge) const;

  // Finders.
  static bool is_script_template(CEq* node);
  static CEq* eq_find_template(CEq* node, EQTEMP kind);
  static CEq* eq_find_template(CEq* node, const EQTEMP* kinds, unsigned count, unsigned* depth);
  static CEq* eq_find_type(CEq* node, EQTYPE type);
  static CEq* eq_find_SymbolOp(CEq* node);
  static CEq* eq_get_template(CEq* node);
  static CEq* eq_get_begin_node(CEq* node);
  static CEq* eq_get_end_node(CEq* node);
  static CEq* eq_get_first_box(CEq* node);
  static CEq* eq_get_end_box(CEq* node);
  static int32_t eq_get_bottom_baseline(CEq* node, int size);

  // Nudges.
  void eq_register_all_nudge(CEq* node);
  // The nudged parts of `node` itself (the node, a character's accents, a
  // matrix's rules) added to the list, not those of its children.
  void eq_register_nudges_of(CEq* node);

  // Layout entry points; every one ends by refreshing the size window.
  int eq_calc_all(CEq* node);
  static uint32_t eq_set_all_flag(CEq* node, uint32_t flags, unsigned char set);
  // `setFlags` set and then `clearFlags` cleared over the whole tree in one
  // walk: the same as eq_set_all_flag with the one and then with the other.
  static void eq_change_all_flags(CEq* node, uint32_t setFlags, uint32_t clearFlags);
#include "model/layout/CEqnLayoutMembers.inc"

  // Automatic math styles.
  static bool eq_prepare_function_table();
  static bool eq_prepare_greek_table();
  static bool eq_is_function_str(const char* text, long& index, long& length);
  bool eq_is_function(CEq* node, long& index, long& length);
  static bool isFirstCharUpperForWord(CEq* node);
  CEq* eq_check_all_math_style(CEq* box);
  CEq* eq_check_math_style(CEq* box, CEq* node);
  CEq* ___check_math_style(CEq* box, CEq* node);

  // A row of the style table, or null for a row outside it (rows come from documents).
  STYLE_TABLE* eq_get_style_row(int row);
  // A slot of the font table, or null for a slot outside it.
  unsigned char* eq_get_font_slot(int slot);

  // Symbol and character lookups.
  static long get_symbol_table_size();
  static int eqn_get_part_relation_tbl(unsigned long code);
  static int eqn_get_part_symbol_tbl(unsigned long row);
  // The symbol-table row, or null for a row outside the table.
  static EQ_SYMBOL* eq_get_symbol(long row);
  static bool eq_is_lower_greek(unsigned row);
  static bool eq_is_upper_greek(unsigned row);

  // The process tables as a fresh process has them, before preferences are read.
  static void eq_reset_process_tables();
  // Makes the default tables the factory tables (what reading a preference
  // file without these tables does).
  static void eq_set_factory_defaults();

  CEqDraw* m_Draw = nullptr;
  CEq* m_Root = nullptr;
  HRect m_WorkRect;
  HRect m_WorkRect2;
  int16_t m_ViewRate = 0;
  int16_t m_CalcViewRate = 0;
  // Pictures show what a reader sees: every display aid (control marks,
  // empty slots, guides, bounds, nesting shades) off. The export-baseline
  // flag is the picture's own and stays.
  void eq_hide_display_aids();
  uint8_t m_ShowControl = 0;
  uint8_t m_ShowEmptyBox = 0;
  uint8_t m_ShowMasterBaseline = 0;
  uint8_t m_ShowBaseline = 0;
  uint8_t m_ShowBounds = 0;
  uint8_t m_ShowFrames = 0;
  uint8_t m_ShowMasterCenterLine = 0;
  uint8_t m_ShowCenterLine = 0;
  uint8_t m_ShowBoldLargeSymbol = 0;
  uint8_t m_ShowMaxWidthLine = 0;
  uint8_t m_ShowBase = 0;
  uint8_t m_ShowNudgedParts = 0;
  uint8_t m_Gray = 0;
  uint8_t m_ShowNestLevel = 0;
  uint8_t m_Spare = 0;
  uint8_t m_OutlinePreferred = 0;
  uint8_t m_PreserveGlyph = 0;
  CEqNudgeList m_NudgeList;
  int8_t m_EqRelationTbl[kRelationRows][kRelationCols] = {};
  // The font, style, size and spacing tables (several thousand bytes) are
  // left unset here: a constructor copies them whole from the defaults at
  // once (eq_copy_default_tables), or leaves them to the header values that
  // replace them, and a conversion makes an equation each time. The tables
  // of lengths are members of anonymous unions, which no constructor fills
  // unless told: their rows would each be set to a zero length first, only
  // to be copied over.
  EqFontName m_EqFontTbl[kFontSlotCount];
  union {
    STYLE_TABLE m_EqDefineStyleTbl[kStyleCount];
  };
  union {
    HUnit m_EqDefineSizeTbl[kSizeCount];
  };
  union {
    HUnit m_EqDefineSpaceTbl[kSpaceEntryCount];
  };
  GLYPH m_RightArrowGlyph = {};
  GLYPH_POINT m_RightArrowGlyphTbl[kArrowPointCount] = {};
  GLYPH m_LeftArrowGlyph = {};
  GLYPH_POINT m_LeftArrowGlyphTbl[kArrowPointCount] = {};
  GLYPH m_UpArrowGlyph = {};
  GLYPH_POINT m_UpArrowGlyphTbl[kArrowPointCount] = {};
  GLYPH m_DownArrowGlyph = {};
  GLYPH_POINT m_DownArrowGlyphTbl[kArrowPointCount] = {};
  int16_t m_SumSymbolIdx = 0;
  int16_t m_IntSymbolIdx = 0;
  int16_t m_UseGlyphVectorAccent = 0;
  int16_t m_noUCVariableForWord = 0;
  CColorTable* m_ColorTable = nullptr;
  int32_t m_BackColor = 0;
  int32_t m_CurColor = 0;

  // Shared tables, prepared once per run.
  static bool m_Only_One_Flag;
  static int32_t m_EqSymbolTblOffset[256];
  static HStrMgr* m_EqFunctionMgr;
  static int32_t m_FunctionTblHash[128];
  static int32_t m_Max_FuncLen;
  static CEqCodeArray m_LGreek_Tbl;
  static CEqCodeArray m_UGreek_Tbl;

  // Factory and default tables.
  static EqFontName m_FactoryEqFontTbl[kFontSlotCount];
  static EqFontName m_DefaultEqFontTbl[kFontSlotCount];
  static STYLE_TABLE m_FactoryEqDefineStyleTbl[kStyleCount];
  static STYLE_TABLE m_DefaultEqDefineStyleTbl[kStyleCount];
  static HUnit m_FactoryEqDefineSizeTbl[kSizeCount];
  static HUnit m_DefaultEqDefineSizeTbl[kSizeCount];
  static HUnit m_FactoryEqDefineSpaceTbl[kSpaceEntryCount];
  static HUnit m_DefaultEqDefineSpaceTbl[kSpaceEntryCount];
  static int8_t m_FactoryEqRelationTbl[kRelationRows][kRelationCols];
  static int8_t m_DefaultEqRelationTbl[kRelationRows][kRelationCols];
  static GLYPH m_FactoryRightArrowGlyph;
  static GLYPH m_FactoryLeftArrowGlyph;
  static GLYPH_POINT m_FactoryRightArrowGlyphTbl[kArrowPointCount];
  static GLYPH_POINT m_FactoryLeftArrowGlyphTbl[kArrowPointCount];
  static GLYPH_POINT m_FactoryUpArrowGlyphTbl[kArrowPointCount];
  static GLYPH_POINT m_FactoryDownArrowGlyphTbl[kArrowPointCount];
  static GLYPH m_DefaultRightArrowGlyph;
  static GLYPH m_DefaultLeftArrowGlyph;
  static GLYPH_POINT m_DefaultRightArrowGlyphTbl[kArrowPointCount];
  static GLYPH_POINT m_DefaultLeftArrowGlyphTbl[kArrowPointCount];
  static GLYPH_POINT m_DefaultUpArrowGlyphTbl[kArrowPointCount];
  static GLYPH_POINT m_DefaultDownArrowGlyphTbl[kArrowPointCount];
  static int16_t m_DefaultSumSymbolIdx;
  static int16_t m_DefaultIntSymbolIdx;
  static int16_t m_DefaultUseGlyphVectorAccent;
  static int16_t m_Default_noUCVariableForWord;
  static CColorTable m_UserDefinedColorTable;

  // Symbol tables.
  static EQ_SYMBOL m_EqSymbolTbl[kSymbolCount];
  static int16_t m_EqSymbolIndexTbl[kSymbolCount];
  static EQ_SYMBOL m_SumSymbolTbl[kSumVariantCount];
  static EQ_SYMBOL m_IntSymbolTbl[kIntVariantCount];
  // Symbol rows the large-operator choices stand for, ending with 0.
  static const int32_t m_LargeOpSymbolTbl[kLargeOpChoiceCount + 1];
  static const uint32_t LC_GREEK_TBL[kGreekLowerCount];
  static const uint32_t UC_GREEK_TBL[kGreekUpperCount];
  static const int16_t m_EqPartRelationTbl[256];
  // Function names in byte order, ending with an empty row.
  static const EQ_FUNCTION_NAME m_FunctionTbl[kFunctionNameCount + 1];

 private:
  void eq_start(bool contentToFollow);
  // What eq_start does once the root is made: the tables, the colours and,
  // for an equation without content to follow, the first layout.
  void eq_start_tables_and_layout(bool contentToFollow);
  // The default tables; the style, size and spacing tables only when asked.
  void eq_copy_default_tables(bool withStyleSizeAndSpacing);
  void eq_copy_default_style_size_and_spacing();
  void eq_fix_style_row_fonts();
  void eq_apply_letter_rule(CEq* node);
  void eq_apply_function_word(CEq* node, long index, long length, bool keepIndexWhenGated);
  CEq* eq_forward_style_pass(CEq* node, bool keepIndexWhenGated);
  static void __eq_register_all_nudge(CEqn* eqn, CEq* node);

  // The colour table m_ColorTable points to, held in place: every equation
  // has one for its whole life, and a run of conversions makes an equation
  // for every formula.
  CColorTable m_OwnColorTable;
};

extern EqFontName _g_AlternateQXFontTbl[kAlternateFontCount];

// View rate of a new equation, in percent.
constexpr int16_t kNewEquationViewRate = 300;
