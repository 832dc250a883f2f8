#include <mutex>
#include "model/CEqn.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <mutex>
#include <string>
#include <string_view>

#include "foundation/HStrMgr.h"
#include "foundation/RecycledBlocks.h"
#include "model/CEqDraw.h"
#include "model/CEqPref.h"
#include "model/ChildIndex.h"
#include "model/DefaultTablesEdits.h"
#include "model/EqCreate.h"
#include "model/EqServices.h"
#include "model/EqTree.h"
#include "model/qxf/QxfStaging.h"

bool CEqn::m_Only_One_Flag = false;

namespace {

bool pname_equal(const unsigned char* a, const unsigned char* b) {
  return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}

// Writes a C text as a length-prefixed name, cut to the slot.
void set_pname(unsigned char* to, const std::string& text) {
  const size_t length = std::min<size_t>(text.size(), kFontNameSlotBytes - 2);
  to[0] = static_cast<unsigned char>(length);
  std::memcpy(to + 1, text.data(), length);
  to[length + 1] = 0;
}

std::string pname_text(const unsigned char* name) {
  const size_t length = std::min<size_t>(name[0], kFontNameSlotBytes - 1);
  return std::string(reinterpret_cast<const char*>(name + 1), length);
}

// The other font of an alternate pair, or null when the name is in no pair.
const unsigned char* alternate_of(const unsigned char* name) {
  for (int i = 0; i < kAlternateFontCount; ++i)
    if (pname_equal(name, _g_AlternateQXFontTbl[i])) return _g_AlternateQXFontTbl[i ^ 1];
  return nullptr;
}

const char* face_suffix(int16_t face) {
  switch (face) {
    case kRowFaceBold: return " Bold";
    case kRowFaceItalic: return " Italic";
    case kRowFaceBoldItalic: return " Bold Italic";
    case kRowFaceExtraBold: return " ExtraBold";
    case kRowFaceExtraBoldItalic: return " ExtraBold Italic";
    default: return nullptr;
  }
}

void copy_arrow(GLYPH& to, GLYPH_POINT* toPoints, const GLYPH& from, const GLYPH_POINT* fromPoints) {
  to = from;
  std::memcpy(toPoints, fromPoints, sizeof(GLYPH_POINT) * kArrowPointCount);
  to.m_Points = toPoints;
}

// A head turned a quarter: extents exchanged, x and y of each point exchanged.
void transpose_arrow(GLYPH& to, GLYPH_POINT* toPoints, const GLYPH& from) {
  to.m_Count = from.m_Count;
  to.m_Units = from.m_Units;
  to.m_Length = from.m_Height;
  to.m_Height = from.m_Length;
  for (int i = 0; i < kArrowPointCount; ++i) {
    toPoints[i].x = from.m_Points ? from.m_Points[i].y : 0;
    toPoints[i].y = from.m_Points ? from.m_Points[i].x : 0;
  }
  to.m_Points = toPoints;
}

// The text of the missing-font alert; the list of names goes in its place holder.
constexpr const char* kMissingFontsMessage =
    "Some fonts that equations use are not installed: %s. Equations may not look as intended.";
constexpr size_t kMissingFontListLimit = 121;
constexpr size_t kMissingFontListKeep = 119;

}  // namespace

int CEqCodeArray::Compare(unsigned int* a, unsigned int* b) {
  // Numbers, not their bytes: a byte comparison stops at a zero byte and
  // makes different rows compare equal.
  if (!a || !b) return 0;
  if (*a < *b) return -1;
  return *a > *b ? 1 : 0;
}

CEqn::CEqn() { eq_start(false); }

CEqn::CEqn(ContentToFollow) { eq_start(true); }

void CEqn::eq_start(bool contentToFollow) {
  m_WorkRect = HRect{};
  m_WorkRect2 = HRect{};
  Only_One_Initilize();

  m_WorkRect = HRect{};
  m_WorkRect2 = HRect{};
  m_ShowControl = CEqPref::sShowControl;
  m_ShowEmptyBox = CEqPref::sShowEmptyBox;
  m_ShowMasterBaseline = CEqPref::sShowMasterBaseline;
  m_ShowBaseline = CEqPref::sShowBaseline;
  m_ShowBounds = CEqPref::sShowBounds;
  m_ShowFrames = CEqPref::sShowFrames;
  m_ShowMasterCenterLine = CEqPref::sShowMasterCenterLine;
  m_ShowCenterLine = CEqPref::sShowCenterLine;
  m_ShowBoldLargeSymbol = CEqPref::sShowBoldLargeSymbol;
  m_ShowMaxWidthLine = CEqPref::sShowMaxWidthLine;
  m_ShowNudgedParts = CEqPref::sShowNudgedParts;
  m_ShowNestLevel = CEqPref::sShowNestLevel;
  m_ShowBase = 0;
  m_Gray = 0;
  m_ViewRate = kNewEquationViewRate;
  m_CalcViewRate = kNewEquationViewRate;
  m_OutlinePreferred = 1;
  m_PreserveGlyph = 1;
  m_Spare = 0;

  if (!contentToFollow) {
    m_Root = eq_create_node(static_cast<EQBOX>(EQBOX_NORMAL));
    if (m_Root) m_Root->m_Size = EQSIZE_FULL;
  }
  try {
    eq_start_tables_and_layout(contentToFollow);
  } catch (...) {
    // Only the constructors start an equation, and a constructor that
    // throws runs no destructor: the root made above would be lost.
    eq_dispose_all(m_Root);
    m_Root = nullptr;
    throw;
  }
}

void CEqn::eq_start_tables_and_layout(bool contentToFollow) {
  eq_copy_default_tables(!contentToFollow);

  m_BackColor = 0;
  m_CurColor = 0;
  m_ColorTable = &m_OwnColorTable;
  COLOR_UNIT userFirst;
  if (m_UserDefinedColorTable.getByIndex(0, &userFirst) == kColorOK) {
    userFirst.uid = 0;
    m_ColorTable->appendWithFixedUID(userFirst);
  } else {
    m_ColorTable->setDefaultDocumentColor();
  }

  if (!contentToFollow) eq_calc_all(m_Root);
}

namespace {
// The equations whose blocks a thread keeps: a conversion or an open of a
// text holds one or two at a time.
constexpr std::size_t kKeptEquationBlocks = 4;
using EquationBlocks = vorne::RecycledBlocks<sizeof(CEqn), kKeptEquationBlocks>;
}  // namespace

void* CEqn::operator new(std::size_t bytes) { return EquationBlocks::Take(bytes); }

void* CEqn::operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return EquationBlocks::TakeOrNull(bytes);
}

void CEqn::operator delete(void* memory, std::size_t bytes) noexcept { EquationBlocks::Give(memory, bytes); }

// A block that was taken from the heap or the kept list alike is a heap block
// that can go back to the heap.
void CEqn::operator delete(void* memory, const std::nothrow_t&) noexcept { ::operator delete(memory); }

CEqn::~CEqn() {
  // A drawer still showing this equation must not reach it once it is gone.
  if (m_Draw != nullptr && m_Draw->m_Eqn == this) m_Draw->m_Eqn = nullptr;
  m_Draw = nullptr;
  eq_dispose_all(m_Root);
  m_Root = nullptr;
  m_ColorTable = nullptr;
}

namespace {

struct MendedDefaultFonts {
  bool kept = false;
  // The number of the defaults the record was last found to hold for
  // (qxf::SteadyDefaults); 0 for none.
  std::uint64_t steady = 0;
  EqFontName defaults[kFontSlotCount] = {};
  EqFontName mended[kFontSlotCount] = {};
};

// The style table an equation starts with: the defaults with their names
// mended for this process's fonts. Every equation made asks the font service
// the same questions about the same defaults, so a thread keeps the answer
// for as long as the defaults and the font answers stay as they were.
struct MendedStartStyles {
  bool kept = false;
  std::uint64_t steady = 0;
  std::uint32_t fontAnswers = 0;
  STYLE_TABLE defaults[kStyleCount] = {};
  STYLE_TABLE mended[kStyleCount] = {};
};

}  // namespace

const EqFontName* CEqn::eq_mended_default_fonts() {
  thread_local MendedDefaultFonts fonts;
  const bool keptStillHolds = fonts.kept && qxf::SteadyDefaults::StillHold(fonts.steady, [&] {
                                return std::memcmp(fonts.defaults, m_DefaultEqFontTbl, sizeof fonts.defaults) == 0;
                              });
  fonts.steady = qxf::SteadyDefaults::Number();
  if (keptStillHolds) return fonts.mended;
  std::memcpy(fonts.defaults, m_DefaultEqFontTbl, sizeof fonts.defaults);
  std::memcpy(fonts.mended, m_DefaultEqFontTbl, sizeof fonts.mended);
  for (int i = 0; i < kFontSlotCount; ++i) FIX_VARF_FONT_NAME(fonts.mended[i], i);
  fonts.kept = true;
  return fonts.mended;
}

// The tables of lengths are filled by copying bytes into rows never made.
static_assert(std::is_trivially_copyable_v<STYLE_TABLE> && std::is_trivially_destructible_v<STYLE_TABLE>);
static_assert(std::is_trivially_copyable_v<HUnit> && std::is_trivially_destructible_v<HUnit>);

void CEqn::eq_copy_default_tables(bool withStyleSizeAndSpacing) {
  std::memcpy(m_EqFontTbl, eq_mended_default_fonts(), sizeof m_EqFontTbl);
  if (withStyleSizeAndSpacing) eq_copy_default_style_size_and_spacing();
  m_SumSymbolIdx = m_DefaultSumSymbolIdx;
  m_IntSymbolIdx = m_DefaultIntSymbolIdx;
  m_UseGlyphVectorAccent = m_DefaultUseGlyphVectorAccent;
  m_noUCVariableForWord = m_Default_noUCVariableForWord;
  std::memcpy(m_EqRelationTbl, m_DefaultEqRelationTbl, sizeof m_EqRelationTbl);
  copy_arrow(m_LeftArrowGlyph, m_LeftArrowGlyphTbl, m_DefaultLeftArrowGlyph, m_DefaultLeftArrowGlyphTbl);
  copy_arrow(m_RightArrowGlyph, m_RightArrowGlyphTbl, m_DefaultRightArrowGlyph, m_DefaultRightArrowGlyphTbl);
  eq_prepareUpDownArrows();
}

void CEqn::eq_copy_default_style_size_and_spacing() {
  const std::uint32_t fontAnswers = eq_font_answers_key();
  thread_local MendedStartStyles styles;
  const std::uint64_t steady = qxf::SteadyDefaults::Number();
  const bool keptStillHolds =
      fontAnswers != kFontAnswersNotKept && styles.kept && styles.fontAnswers == fontAnswers &&
      qxf::SteadyDefaults::StillHold(styles.steady, [&] {
        return std::memcmp(styles.defaults, m_DefaultEqDefineStyleTbl, sizeof styles.defaults) == 0;
      });
  if (keptStillHolds) {
    styles.steady = steady;
    std::memcpy(m_EqDefineStyleTbl, styles.mended, sizeof m_EqDefineStyleTbl);
  } else {
    std::memcpy(m_EqDefineStyleTbl, m_DefaultEqDefineStyleTbl, sizeof m_EqDefineStyleTbl);
    eq_fix_style_row_fonts();
    if (fontAnswers != kFontAnswersNotKept) {
      styles.kept = true;
      styles.steady = steady;
      styles.fontAnswers = fontAnswers;
      std::memcpy(styles.defaults, m_DefaultEqDefineStyleTbl, sizeof styles.defaults);
      std::memcpy(styles.mended, m_EqDefineStyleTbl, sizeof styles.mended);
    }
  }

  // Copied as bytes: the rows are not made before (see the declaration).
  std::memcpy(m_EqDefineSizeTbl, m_DefaultEqDefineSizeTbl, sizeof m_EqDefineSizeTbl);
  std::memcpy(m_EqDefineSpaceTbl, m_DefaultEqDefineSpaceTbl, sizeof m_EqDefineSpaceTbl);
}

void CEqn::eq_fix_style_row_fonts() {
  EqFontService& fonts = eq_font_service();
  for (int row = 0; row < kStyleCount; ++row) {
    STYLE_TABLE& style = m_EqDefineStyleTbl[row];
    style.m_FontName[kFontNameSlotBytes - 1] = 0;
    if (style.m_FontName[0] > kFontNameSlotBytes - 2) style.m_FontName[0] = kFontNameSlotBytes - 2;
    // The alphabets of their own take their face from their font.
    if (row >= 33) {
      style.m_Face = kRowFacePlain;
      continue;
    }
    const std::string name = pname_text(style.m_FontName);
    const bool programFont = name.rfind("QX", 0) == 0 || name.rfind("TS", 0) == 0;
    if (style.m_Face != kRowFacePlain && programFont && fonts.is_opentype(style.m_FontName)) {
      // The program's OpenType fonts carry the face in their full names.
      if (const char* suffix = face_suffix(style.m_Face)) set_pname(style.m_FontName, name + suffix);
      style.m_Face = kRowFacePlain;
    }
    if (fonts.family_exists(style.m_FontName)) continue;
    unsigned char fullName[kFontNameSlotBytes] = {};
    int16_t fullFace = style.m_Face;
    if (fonts.expand_full_name(style.m_FontName, style.m_Face, fullName, fullFace)) {
      fullName[kFontNameSlotBytes - 1] = 0;
      if (fullName[0] > kFontNameSlotBytes - 2) fullName[0] = kFontNameSlotBytes - 2;
      std::memcpy(style.m_FontName, fullName, kFontNameSlotBytes);
      style.m_Face = fullFace;
    } else if (const unsigned char* other = alternate_of(style.m_FontName)) {
      if (fonts.family_exists(other)) std::memcpy(style.m_FontName, other, kFontNameSlotBytes);
    }
  }
}

int CEqn::Only_One_Initilize() {
  // Once they are made, every equation of every thread sees so without the
  // lock: a folder run makes equations on every core, and each of them took
  // the lock in turn.
  static std::atomic<bool> tablesReady{false};
  if (tablesReady.load(std::memory_order_acquire)) return 0;
  // The shared tables are made once, by whichever thread makes the first
  // equation; the others wait for them.
  static std::recursive_mutex preparing;
  const std::lock_guard<std::recursive_mutex> guard(preparing);
  if (m_Only_One_Flag) return 0;
  eq_prepare_function_table();
  eq_prepare_greek_table();
  Initial_SymbolTbl_Hash();
  m_Only_One_Flag = true;
  if (CEqPref::sCheckMissingFonts) {
    check_quorvitex_fonts();
    if (eq_app_hooks().obeyCommand) eq_app_hooks().obeyCommand(kCmdRefreshFloatingWindows, nullptr);
  }
  tablesReady.store(true, std::memory_order_release);
  return 1;
}

unsigned char* CEqn::FIX_VARF_FONT_NAME(unsigned char* name, int slot) {
  if (!name) return nullptr;
  static constexpr char kMarker[] = "VariableF";
  constexpr size_t kMarkerLength = sizeof kMarker - 1;
  const size_t length = std::min<size_t>(name[0], kFontNameSlotBytes - 2);
  name[length + 1] = 0;
  // Every font slot of every equation made passes here: one search, not a comparison at each byte.
  const std::string_view text(reinterpret_cast<const char*>(name + 1), length);
  const std::size_t at = text.find(std::string_view(kMarker, kMarkerLength));
  if (at == std::string_view::npos) return nullptr;
  unsigned char* found = name + 1 + at;
  // Each size group keeps its four stretchy-piece fonts in slots 12 to 15.
  const int inGroup = slot % kFontGroupSize;
  if (slot >= 0 && slot < kFontSlotCount && inGroup >= 12)
    found[kMarkerLength - 1] = static_cast<unsigned char>('A' + (inGroup - 12));
  return found;
}

// Tells the user which fonts are missing.
static void report_missing_fonts(const std::string& list) {
  char message[512];
  std::snprintf(message, sizeof message, kMissingFontsMessage, list.c_str());
  eq_show_caution_alert(message);
}

namespace {

// Whether a family of the default font table from that slot on is missing for this process.
bool AnyFontMissingHere(int firstSlot) {
  EqFontService& fonts = eq_font_service();
  for (int slot = firstSlot; slot < kFontSlotCount; ++slot) {
    const unsigned char* name = CEqn::m_DefaultEqFontTbl[slot];
    if (name[0] == 0 || fonts.family_exists(name)) continue;
    const unsigned char* other = alternate_of(name);
    if (!other || !fonts.family_exists(other)) return true;
  }
  return false;
}

}  // namespace

int CEqn::check_quorvitex_fonts() {
  // A missing family's slot may take its alternate's name.
  const DefaultTablesEdit edit;
  EqFontService& fonts = eq_font_service();
  fonts.refresh_desktop_fonts();
  std::string list;
  // Some family is missing for this program itself, not only for the desktop.
  bool missingHere = false;
  constexpr int kFirstCheckedSlot = 3;
  // Listing the desktop's fonts costs more than a whole conversion: it is
  // asked only where its answer counts, for an installer to offer the fonts
  // to or for the alert about a family missing here.
  const bool askDesktop = eq_app_hooks().installMissingFonts != nullptr || AnyFontMissingHere(kFirstCheckedSlot);
  for (int slot = kFirstCheckedSlot; slot < kFontSlotCount; ++slot) {
    unsigned char* name = m_DefaultEqFontTbl[slot];
    if (name[0] == 0) continue;
    if (fonts.family_exists(name)) {
      if (!askDesktop || fonts.family_on_desktop(name)) continue;
    } else if (const unsigned char* other = alternate_of(name); other && fonts.family_exists(other)) {
      std::memcpy(name, other, kFontNameSlotBytes);
      continue;
    } else {
      missingHere = true;
    }
    bool listed = false;
    for (int earlier = kFirstCheckedSlot; earlier < slot && !listed; ++earlier)
      listed = pname_equal(m_DefaultEqFontTbl[earlier], name);
    if (listed) continue;
    if (!list.empty()) list += ", ";
    list += pname_text(name);
    if (list.size() >= kMissingFontListLimit) {
      list.erase(kMissingFontListKeep, list.size() - 1 - kMissingFontListKeep);
      list += "...";
      break;
    }
  }
  if (list.empty()) return 1;
  EqAppHooks& app = eq_app_hooks();
  if (!app.installMissingFonts || !app.installMissingFonts(list.c_str())) {
    // The program draws with its own fonts whether or not the desktop has
    // them: only a family missing here is worth a second alert.
    if (missingHere) report_missing_fonts(list);
    return 0;
  }
  if (app.rebuildFontMenus) app.rebuildFontMenus();
  return 1;
}

void CEqn::eq_prepareUpDownArrows() {
  transpose_arrow(m_DownArrowGlyph, m_DownArrowGlyphTbl, m_RightArrowGlyph);
  transpose_arrow(m_UpArrowGlyph, m_UpArrowGlyphTbl, m_LeftArrowGlyph);
}

void CEqn::GetUpArrow(GLYPH& out) {
  if (!out.m_Points) return;
  GLYPH_POINT* points = out.m_Points;
  transpose_arrow(out, points, m_LeftArrowGlyph);
}

void CEqn::GetDownArrow(GLYPH& out) {
  if (!out.m_Points) return;
  GLYPH_POINT* points = out.m_Points;
  transpose_arrow(out, points, m_RightArrowGlyph);
}

int CEqn::SetContent(CEq* root, unsigned char calc) {
  if (!root) return 0;
  eq_delete_all(m_Root);
  m_Root = root;
  eq_index_and_register_all(root);
  if (calc) eq_calc_all(root);
  return 1;
}

void CEqn::eq_index_and_register_all(CEq* root) {
  // A phantom root is indexed from its content, and a root without children
  // keeps what it has: those go the two ways apart.
  if (root->m_Type == EQ_VPHANTOM || root->m_Type == EQ_HPHANTOM || root->m_Child == nullptr) {
    eq_initial_array(root);
    eq_register_all_nudge(root);
    return;
  }
  m_NudgeList.Delete_All();
  eq_index_and_register_below(root);
}

namespace {

// A node that neither indexing nor registering changes: no children (and no
// index to drop), no rare parts (accents, a grid), no nudge, and not a
// template (whose grid registering would make). Most nodes of a tree.
bool LeftAsItIs(const CEq* node) {
  return node->m_Child == nullptr && !node->HasRareParts() && node->m_Nudge == HPoint{} && node->m_Type != EQ_TEMPLATE;
}

}  // namespace

void CEqn::eq_index_and_register_below(CEq* node) {
  eq_reset_array(node);
  eq_register_nudges_of(node);
  // The children are taken from the index just made: their addresses side
  // by side, so that the memory of the next ones is asked for while one is
  // looked at, where the list hands them over one at a time.
  std::int64_t count = 0;
  CEq* const* children = child_index::Slots(node, count);
  for (std::int64_t i = 0; i < count; ++i)
    if (!LeftAsItIs(children[i])) eq_index_and_register_below(children[i]);
}

void CEqn::eq_initial_array(CEq* node) {
  while (node && node->m_Child) {
    if (node->m_Type == EQ_VPHANTOM || node->m_Type == EQ_HPHANTOM) {
      node = node->m_Content;
      continue;
    }
    eq_reset_all_array(node);
    return;
  }
}

void CEqn::eq_reset_all_array(CEq* node) {
  if (!node) return;
  eq_reset_array(node);
  for (CEq* child = node->m_Child; child; child = child->m_Next) eq_reset_all_array(child);
}

void CEqn::eq_reset_array(CEq* node) { child_index::Rebuild(node); }

void CEqn::eq_register_all_nudge(CEq* node) {
  m_NudgeList.Delete_All();
  __eq_register_all_nudge(this, node);
}

void CEqn::__eq_register_all_nudge(CEqn* eqn, CEq* node) {
  if (!node) return;
  eqn->eq_register_nudges_of(node);
  for (CEq* child = node->m_Child; child; child = child->m_Next) __eq_register_all_nudge(eqn, child);
}

void CEqn::eq_register_nudges_of(CEq* node) {
  const HPoint none{};
  if (node->m_Nudge != none) m_NudgeList.Add(node);
  // A character without an accent record has no accents to look at.
  if (node->m_Type == EQ_CHAR) {
    if (!node->HasAccentRecord()) return;
    for (CEq* accent = node->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent)
      if (accent->m_Nudge != none) m_NudgeList.Add(accent);
  } else if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
    EQ_MATRIX_INFO* matrix = node->GetMatrixInfo();
    const int rows = std::clamp<int>(matrix->m_Rows, 0, kMatrixLineCount);
    const int cols = std::clamp<int>(matrix->m_Cols, 0, kMatrixLineCount);
    for (int i = 0; i < rows; ++i)
      if (CEq* line = matrix->m_HLines[i].m_Line; line && line->m_Nudge != none) m_NudgeList.Add(line);
    for (int i = 0; i < cols; ++i)
      if (CEq* line = matrix->m_VLines[i].m_Line; line && line->m_Nudge != none) m_NudgeList.Add(line);
  }
}

int CEqn::eq_set_view_rate(short rate) {
  m_ViewRate = rate;
  eq_change_all_flags(m_Root, EQF_ADDED | EQF_RECALC, EQF_CALCED | EQF_DRAWN);
  eq_calc_all(m_Root);
  return 1;
}

void CEqn::eq_hide_display_aids() {
  m_ShowControl = 0;
  m_ShowEmptyBox = 0;
  m_ShowMasterBaseline = 0;
  m_ShowBaseline = 0;
  m_ShowBounds = 0;
  m_ShowFrames = 0;
  m_ShowMasterCenterLine = 0;
  m_ShowCenterLine = 0;
  m_ShowBoldLargeSymbol = 0;
  m_ShowMaxWidthLine = 0;
  m_ShowNudgedParts = 0;
  m_ShowNestLevel = 0;
}

void CEqn::eq_reset_process_tables() {
  const DefaultTablesEdit edit;
  std::memset(m_DefaultEqFontTbl, 0, sizeof m_DefaultEqFontTbl);
  std::memset(static_cast<void*>(m_DefaultEqDefineStyleTbl), 0, sizeof m_DefaultEqDefineStyleTbl);
  for (STYLE_TABLE& row : m_DefaultEqDefineStyleTbl) {
    row.m_SizeChange = HUnit();
    row.m_BaseShift = HUnit();
  }
  std::fill(std::begin(m_DefaultEqDefineSizeTbl), std::end(m_DefaultEqDefineSizeTbl), HUnit());
  std::fill(std::begin(m_DefaultEqDefineSpaceTbl), std::end(m_DefaultEqDefineSpaceTbl), HUnit());
  std::memset(m_DefaultEqRelationTbl, 0, sizeof m_DefaultEqRelationTbl);
  std::memset(m_DefaultRightArrowGlyphTbl, 0, sizeof m_DefaultRightArrowGlyphTbl);
  std::memset(m_DefaultLeftArrowGlyphTbl, 0, sizeof m_DefaultLeftArrowGlyphTbl);
  std::memset(m_DefaultUpArrowGlyphTbl, 0, sizeof m_DefaultUpArrowGlyphTbl);
  std::memset(m_DefaultDownArrowGlyphTbl, 0, sizeof m_DefaultDownArrowGlyphTbl);
  m_DefaultRightArrowGlyph = {0, 0, 0, 0, m_DefaultRightArrowGlyphTbl};
  m_DefaultLeftArrowGlyph = {0, 0, 0, 0, m_DefaultLeftArrowGlyphTbl};
  m_DefaultSumSymbolIdx = 1;
  m_DefaultIntSymbolIdx = 1;
  m_DefaultUseGlyphVectorAccent = 1;
  m_Default_noUCVariableForWord = 0;
}

void CEqn::eq_set_factory_defaults() {
  const DefaultTablesEdit edit;
  std::memcpy(m_DefaultEqFontTbl, m_FactoryEqFontTbl, sizeof m_DefaultEqFontTbl);
  std::memcpy(static_cast<void*>(m_DefaultEqDefineStyleTbl), m_FactoryEqDefineStyleTbl,
              sizeof m_DefaultEqDefineStyleTbl);
  std::copy(std::begin(m_FactoryEqDefineSizeTbl), std::end(m_FactoryEqDefineSizeTbl), m_DefaultEqDefineSizeTbl);
  std::copy(std::begin(m_FactoryEqDefineSpaceTbl), std::end(m_FactoryEqDefineSpaceTbl), m_DefaultEqDefineSpaceTbl);
  std::memcpy(m_DefaultEqRelationTbl, m_FactoryEqRelationTbl, sizeof m_DefaultEqRelationTbl);
  copy_arrow(m_DefaultRightArrowGlyph, m_DefaultRightArrowGlyphTbl, m_FactoryRightArrowGlyph,
             m_FactoryRightArrowGlyphTbl);
  copy_arrow(m_DefaultLeftArrowGlyph, m_DefaultLeftArrowGlyphTbl, m_FactoryLeftArrowGlyph, m_FactoryLeftArrowGlyphTbl);
  std::memcpy(m_DefaultUpArrowGlyphTbl, m_FactoryUpArrowGlyphTbl, sizeof m_DefaultUpArrowGlyphTbl);
  std::memcpy(m_DefaultDownArrowGlyphTbl, m_FactoryDownArrowGlyphTbl, sizeof m_DefaultDownArrowGlyphTbl);
}
