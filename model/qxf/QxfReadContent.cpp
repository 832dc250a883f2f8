// The content reader: items, containers and leaves.
#include "foundation/QxfFormatNumbers.h"
#include "model/CEqPref.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfNumbers.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"

#include <string_view>

namespace qxf {

// Counting in the constructor and destructor keeps the depth right on every early return and
// exception of the container readers.
DepthGuard::DepthGuard(QxfReader& reader) : m_Reader(reader) { ++m_Reader.m_Depth; }
DepthGuard::~DepthGuard() { --m_Reader.m_Depth; }
// The limit itself is still allowed. The report is made once per text, as Start clears the mark;
// callers that give up for this reason need not report it again.
bool DepthGuard::TooDeep() {
  if (m_Reader.m_Depth <= vorne::limits::kMaxEquationTextDepth) return false;
  if (!m_Reader.m_DepthReported) m_Reader.Skipped("nesting too deep");
  m_Reader.m_DepthReported = true;
  return true;
}

namespace {

// The temporary node a "\LS" item yields inside a box body.
constexpr std::int32_t kLineSpacingCarrier = 21;
constexpr int kDefaultStrutKind = 3;
constexpr int kMaxSignCount = vorne::limits::kMaxIntegralSigns;
// Leaves other than accents keep just these two bits of a face; see ApplyLeafGroup.
constexpr std::uint32_t kFaceKeptBits = 0x81;

// The item commands of a box body. Every item of every equation is told
// apart by its command, so the name is looked at byte by byte rather than
// compared with each command's text in turn.
enum class ContentItemCommand {
  kUnknown,
  kTemplate,           // \T
  kBox,                // \B
  kMultibox,           // \M
  kColumn,             // \R
  kVariable,           // \V
  kLargeOperator,      // \L
  kVariableSymbol,     // \VS
  kIntegral,           // \I
  kSymbol,             // \S
  kCharacter,          // \C
  kWord,               // \W
  kUnicode,            // \u
  kSpace,              // \SP
  kLineSpace,          // \LS
  kAccentWidthChar,    // \A
  kStrut,              // \MS
  kStrutAscent,        // \MSA
  kStrutDescent,       // \MSD
  kStrutHeight,        // \MSH
  kVerticalPhantom,    // \VP
  kHorizontalPhantom,  // \HP
  kHorizontalFill,     // \HF
  kAlignMark,          // \&
};

// The lexer takes as many name bytes as it can, so "\VS" arrives whole and is not mistaken for
// "\V". Case matters, and a name with extra letters is unknown.
ContentItemCommand ContentItemCommandOf(std::string_view name) {
  using C = ContentItemCommand;
  if (name.size() < 2 || name[0] != '\\') return C::kUnknown;
  const std::string_view key = name.substr(1);
  if (key.size() == 1) {
    // clang-format off
    switch (key[0]) {
      case 'T': return C::kTemplate;
      case 'B': return C::kBox;
      case 'M': return C::kMultibox;
      case 'R': return C::kColumn;
      case 'V': return C::kVariable;
      case 'L': return C::kLargeOperator;
      case 'I': return C::kIntegral;
      case 'S': return C::kSymbol;
      case 'C': return C::kCharacter;
      case 'W': return C::kWord;
      case 'u': return C::kUnicode;
      case 'A': return C::kAccentWidthChar;
      case '&': return C::kAlignMark;
      default: return C::kUnknown;
    }
    // clang-format on
  }
  if (key == "VS") return C::kVariableSymbol;
  if (key == "SP") return C::kSpace;
  if (key == "LS") return C::kLineSpace;
  if (key == "MS") return C::kStrut;
  if (key == "MSA") return C::kStrutAscent;
  if (key == "MSD") return C::kStrutDescent;
  if (key == "MSH") return C::kStrutHeight;
  if (key == "VP") return C::kVerticalPhantom;
  if (key == "HP") return C::kHorizontalPhantom;
  if (key == "HF") return C::kHorizontalFill;
  return C::kUnknown;
}

bool FirstNonBlank(const QxfFields& f) { return !f.empty() && !QxfLexer::is_null_string(f[0]); }

// A size from the attribute group wins; otherwise the node inherits the size of what surrounds it.
EQSIZE SizeOf(const EQATTRIB& a, EQSIZE given) { return (a.setMask & EQF_SIZE) ? static_cast<EQSIZE>(a.size) : given; }

}  // namespace

// `last` is the caller's end of the child list and is updated here, so chains linked one after
// another keep their order. A null chain changes nothing.
void QxfReader::LinkChain(CEq* parent, CEq*& last, CEq* chain) {
  if (!chain) return;
  last = eq_link_after(parent, last, chain);
}

// The result is always false, which lets a caller report and fail in one return; readers that
// return a node put a null after it with the comma operator.
bool QxfReader::Skipped(const char* /*what*/) {
  // Dropped items are counted for the caller, bounded so that a hostile text
  // cannot grow the report without end.
  constexpr std::size_t kMaxReportedItems = 64;
  // The bound looks at the whole list, so alerts of other kinds use up the room as well.
  if (m_Report.Alerts().size() < kMaxReportedItems) m_Report.Add(QxfAlert{QxfAlertKind::SkippedItem});
  return false;
}

// Turns the identifier written in the text into a row of the symbol table. The identifier is
// checked before it indexes the table and the row found is checked as well; -1 stands for either
// failure.
long QxfReader::SymbolRow(long identifier) {
  if (identifier < 0 || identifier > kSymbolIdentifierLast) return -1;
  long row = CEqn::m_EqSymbolIndexTbl[identifier];
  return row >= 0 && row < kSymbolCount ? row : -1;
}

// On failure `out` is left at its defaults, so a caller may ignore the result and go on as if
// there had been no group. `flags` is the mask of attributes the command accepts.
bool QxfReader::eq_load_attribute(EQATTRIB& out, unsigned flags) {
  out = EQATTRIB{};
  std::string body;
  if (!m_Lexer.get_body('[', ']', body)) return false;
  const QxfFields f = QxfLexer::SplitFields(body);
  AttributeItems items;
  items.count = f.size();
  std::int32_t number = 0;
  for (std::size_t i = 0; i < f.size() && i < kAttributeItemCount; ++i) {
    // Positions matter: a blank field leaves its item unset and the later ones keep their places.
    // Fields past the known items are ignored.
    if (i == kAttributeFontSize)
      items.SetFontSizeText(f[i]);
    else if (FieldInt(f, i, number))
      items.Set(i, number);
  }
  return ReadAttributeItems(items, out, flags);
}

// An attribute counts only if its bit is in `flags` and its item is present. Its bit in setMask
// then tells the node builders that the value was given. Nudges have no bit and are taken under
// any mask.
bool QxfReader::ReadAttributeItems(const AttributeItems& items, EQATTRIB& out, unsigned flags) {
  out = EQATTRIB{};
  auto given = [&](std::size_t i, std::uint32_t bit, std::int32_t& value) {
    return (flags & bit) && items.Get(i, value);
  };
  std::int32_t v = 0;
  out.nudgeX = items.Get(kAttributeNudgeX, v) ? v : 0;
  out.nudgeY = items.Get(kAttributeNudgeY, v) ? v : 0;
  // A size or style outside its table is treated as not given, so the node keeps the inherited
  // size and no bad index is stored.
  if (given(kAttributeSize, EQF_SIZE, v) && v >= 0 && v < kSizeCount) out.size = v, out.setMask |= EQF_SIZE;
  if (given(kAttributeStyle, EQF_STYLE, v) && v >= 0 && v < kStyleCount) out.style = v, out.setMask |= EQF_STYLE;
  if (given(kAttributeSpacingClass, EQF_CLASS, v)) out.spacingClass = v, out.setMask |= EQF_CLASS;
  if (given(kAttributeFont, EQF_FONT, v)) out.fontNumber = v, out.setMask |= EQF_FONT;
  if ((flags & EQF_FONTSIZE) && items.fontSizeGiven) {
    out.fontSize = items.fontSize;
    out.setMask |= EQF_FONTSIZE;
  }
  if (given(kAttributeFace, EQF_FACE, v)) out.face = FaceFromCode(v), out.setMask |= EQF_FACE;
  CColorTable* colors = m_Eqn.m_ColorTable;
  if (given(kAttributeColor, EQF_COLOR, v)) {
    // Colour indices are translated through the equation's colour table. Without a table, or when
    // it gives a negative index, the number from the text is used.
    int moved = colors ? colors->getTransferedColorIndex(static_cast<unsigned>(v)) : -1;
    out.color = static_cast<std::uint32_t>(moved >= 0 ? moved : v);
    out.setMask |= EQF_COLOR;
  }
  // The value may stand for several box flags; those the command does not accept are masked off.
  if ((flags & kFlagBoxValueBits) && items.Get(kAttributeBoxValue, v)) out.setMask |= BoxFlagsFromValue(v) & flags;
  // A background of 0 means none and sets no bit. Unlike the text colour above, a translated index
  // of 0 is not taken either, and the written value stays.
  if (given(kAttributeBackColor, kFlagBackColor, v) && v != 0) {
    int moved = colors ? colors->getTransferedColorIndex(static_cast<unsigned>(v)) : -1;
    out.backColor = static_cast<std::uint32_t>(moved > 0 ? moved : v);
    out.setMask |= kFlagBackColor;
  }
  return items.count >= kAttributeItemCount;
}

// The cursor must already stand at the content command. One item is read from its body as the
// root; what follows it there is not looked at.
CEq* QxfReader::eq_load_content(EQSIZE size) {
  std::string name;
  if (!m_Lexer.get_command(name) || name != "\\CONTENT") return nullptr;
  std::uint32_t start = 0, length = 0;
  if (!m_Lexer.ScanGroup('{', '}', start, length) || length == 0) return nullptr;
  QxfLexer::Window window(m_Lexer, start, length);
  return eq_accept_content_root(eq_load_objects(size));
}

// Takes over the item: it is returned, wrapped in the returned node, or deleted.
CEq* QxfReader::eq_accept_content_root(CEq* item) {
  if (!item) return nullptr;
  // Only a box or a multibox can be the root of an equation.
  if (item->m_Next || (item->m_Type != EQ_BOX && item->m_Type != EQ_MULTIBOX)) {
    Skipped("content root");
    // An item can be a chain of several nodes, so the whole list is deleted.
    eq_delete_list(item);
    return nullptr;
  }
  // An empty box alone is wrapped in a multibox with both alignments 0, and the multibox becomes
  // the root.
  if (item->m_Type == EQ_BOX && !item->m_Child) {
    CEq* multibox = eq_create_node(static_cast<EQALIGN_H>(0), static_cast<EQALIGN_V>(0));
    if (!multibox) {
      eq_dispose_all(item);
      return nullptr;
    }
    eq_set_leaf(multibox, item);
    m_Eqn.eq_reset_array(multibox);
    return multibox;
  }
  return item;
}

// Reads one item at the cursor. The result may be a single node, a chain, or null; null can mean
// the end, a dropped item or a byte passed over, so loops go by the cursor and not by the result.
CEq* QxfReader::eq_load_objects(EQSIZE size) {
  if (m_Lexer.skip_control_char() < 0) return nullptr;
  unsigned char c = m_Lexer.Peek();
  auto simple = [&](std::int32_t type, std::int32_t subType) {
    CEq* node = eq_create_node();
    node->m_Type = type;
    node->m_SubType = subType;
    node->m_Size = size;
    return node;
  };
  if (c == '#' || c == '&') {
    ++m_Lexer.__pos;
    // Nothing is made for a mark that is the last thing in the window.
    if (m_Lexer.skip_control_char() < 0) return nullptr;
    return simple(c == '#' ? EQ_TAB : EQ_ALIGN, 0);
  }
  if (c == '|') {
    ++m_Lexer.__pos;
    return simple(EQ_MATHSTRUCT, 0);
  }
  std::string name;
  if (c != '\\' || !m_Lexer.get_command(name)) {
    // A byte that begins no item is passed over.
    ++m_Lexer.__pos;
    return nullptr;
  }
  using C = ContentItemCommand;
  switch (ContentItemCommandOf(name)) {
    case C::kTemplate: return eq_load_template(size);
    case C::kBox: return eq_load_box(EQBOX_NORMAL, size);
    case C::kMultibox: return eq_load_multibox(size);
    case C::kColumn:
      // A column box belongs to a matrix only; elsewhere it is read and dropped.
      if (CEq* column = eq_load_rowbox(size)) eq_dispose_all(column);
      return Skipped("column outside a matrix"), nullptr;
    case C::kVariable: return eq_load_variable(size);
    case C::kLargeOperator: return eq_load_largeop(size);
    case C::kVariableSymbol: return eq_load_variable_symbol(size);
    case C::kIntegral: return eq_load_integral(size);
    case C::kSymbol: return eq_load_symbol(size);
    case C::kCharacter: return eq_load_char(size);
    case C::kWord: return eq_load_word(size);
    case C::kUnicode: return eq_load_unicode(size);
    case C::kSpace: return eq_load_space(size);
    case C::kLineSpace: return eq_load_linespace(size);
    case C::kAccentWidthChar: return eq_load_accent_width_char(size);
    case C::kStrut: return simple(EQ_MATHSTRUCT, 0);
    case C::kStrutAscent: return simple(EQ_MATHSTRUCT_ASCENT, 0);
    case C::kStrutDescent: return simple(EQ_MATHSTRUCT_DESCENT, 0);
    case C::kStrutHeight: return eq_load_mathstrut_h(size);
    case C::kVerticalPhantom: return eq_load_vphantom(size);
    case C::kHorizontalPhantom: return eq_load_hphantom(size);
    case C::kHorizontalFill: return simple(EQ_HFILL, 0);
    // The escaped mark has subtype 1, the bare "&" handled above has subtype 0.
    case C::kAlignMark: return simple(EQ_ALIGN, 1);
    case C::kUnknown: break;
  }
  // Steps over the groups of the unknown command too; otherwise their contents would be read as
  // items of the surrounding box.
  m_Lexer.skip_unsupport_command();
  return nullptr;
}

// The box's own size, from its group or inherited, is what its items are read with. Nested boxes
// therefore pass sizes down until a group sets another.
CEq* QxfReader::eq_load_box(EQBOX kind, EQSIZE size) {
  DepthGuard depth(*this);
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kMaskBox);
  // Even a box that is refused has its group and body consumed, so the surrounding reader goes on
  // with the next item.
  if (depth.TooDeep()) {
    std::uint32_t s = 0, l = 0;
    m_Lexer.ScanGroup('{', '}', s, l);
    return nullptr;
  }
  CEq* box = eq_create_node(kind);
  if (!box) return nullptr;
  box->m_Nudge = HPoint{a.nudgeX, a.nudgeY};
  box->m_Size = SizeOf(a, size);
  if (a.setMask & EQF_COLOR) box->m_Color = static_cast<std::int32_t>(a.color);
  if (a.setMask & kFlagBackColor) box->m_BackColor = static_cast<std::int32_t>(a.backColor);
  // Later texts carry the minimum-height mode themselves.
  if (double(Staging().__docVersion) > 3.1) box->m_Flags &= ~kFlagMinHeightBits;
  // This must follow the clearing above: a minimum-height mode given in the group would otherwise
  // be wiped out.
  box->m_Flags |= a.setMask & kMaskBox;

  std::uint32_t start = 0, length = 0;
  // A missing or empty body still gives a box, whereas a multibox or a template without a body is
  // dropped.
  if (!m_Lexer.ScanGroup('{', '}', start, length) || length == 0) return box;
  QxfLexer::Window window(m_Lexer, start, length);
  CEq* last = nullptr;
  while (!m_Lexer.AtEnd()) {
    std::uint32_t before = m_Lexer.__pos;
    AddToBox(box, last, eq_load_objects(static_cast<EQSIZE>(box->m_Size)));
    // Guarantees progress: if an item reader left the cursor where it was, the loop would
    // otherwise never end.
    if (m_Lexer.__pos == before) ++m_Lexer.__pos;
  }
  FinishBox(box);
  return box;
}

// The start of a box made without its own text, with the same version rule as eq_load_box. Items
// are then added with AddToBox or AddItemText, and FinishBox comes last.
CEq* QxfReader::NewBox(EQSIZE size, EQBOX kind) {
  CEq* box = eq_create_node(kind);
  if (!box) return nullptr;
  box->m_Size = size;
  if (double(Staging().__docVersion) > 3.1) box->m_Flags &= ~kFlagMinHeightBits;
  return box;
}

// Takes over the chain. A line-spacing carrier is not linked: its value goes into the box and the
// carrier is disposed of. Its subtype, the first field of "\LS", picks the target, 1 or 2; with
// any other number it has no effect.
void QxfReader::AddToBox(CEq* box, CEq*& last, CEq* chain) {
  if (chain && chain->m_Type == kLineSpacingCarrier) {
    if (chain->m_SubType == 1) box->m_Data.m_Box.m_LineSpace1 = chain->m_Data.m_Box.m_LineSpace1;
    // The carrier holds its value in m_LineSpace1 whichever of the two spacings it is meant for.
    if (chain->m_SubType == 2) box->m_Data.m_Box.m_LineSpace2 = chain->m_Data.m_Box.m_LineSpace1;
    eq_dispose_all(chain);
    return;
  }
  LinkChain(box, last, chain);
}

// To be called once after the last item, when the child list is complete.
void QxfReader::FinishBox(CEq* box) { m_Eqn.eq_reset_array(box); }

// Reads every item of a separate text into the box, then returns to the text read before. A text
// over the limit is refused before anything is added.
bool QxfReader::AddItemText(CEq* box, CEq*& last, const std::string& text) {
  if (text.size() > vorne::limits::kMaxEquationTextBytes) return Skipped("item text too long");
  QxfLexer::Source source(m_Lexer, text);
  while (!m_Lexer.AtEnd()) {
    std::uint32_t before = m_Lexer.__pos;
    AddToBox(box, last, eq_load_objects(static_cast<EQSIZE>(box->m_Size)));
    if (m_Lexer.__pos == before) ++m_Lexer.__pos;
  }
  return true;
}

// Only the first item of the text is read; the rest is ignored. The caller gets the node or chain
// unlinked.
CEq* QxfReader::eq_load_first_item(const std::string& text, EQSIZE size) {
  if (text.empty()) return nullptr;
  if (text.size() > vorne::limits::kMaxEquationTextBytes) return Skipped("item text too long"), nullptr;
  QxfLexer::Source source(m_Lexer, text);
  return eq_load_objects(size);
}

// The group, parameters and body are scanned before the depth is judged, so a multibox refused for
// its depth has still been passed over. A body holding anything but "\B" and "\M" items discards
// the whole multibox, with the lines already read.
CEq* QxfReader::eq_load_multibox(EQSIZE size) {
  DepthGuard depth(*this);
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kMaskMultibox);
  QxfFields f;
  if (!m_Lexer.ReadParameters(f) || f.size() < 2) return nullptr;
  std::uint32_t start = 0, length = 0;
  if (!m_Lexer.ScanGroup('{', '}', start, length) || length == 0) return nullptr;
  if (depth.TooDeep()) return nullptr;
  CEq* multibox = NewMultibox(a, f, size);
  if (!multibox) return nullptr;

  QxfLexer::Window window(m_Lexer, start, length);
  CEq* last = nullptr;
  bool first = true;
  while (!m_Lexer.AtEnd()) {
    std::string name;
    // The first command must begin at the body's first byte. Blanks before later lines do no harm,
    // as the scan of the previous group skips them.
    if (first && m_Lexer.Peek() != '\\') {
      eq_dispose_all(multibox);
      return nullptr;
    }
    first = false;
    if (!m_Lexer.get_command(name) || (name != "\\B" && name != "\\M")) {
      eq_dispose_all(multibox);
      return nullptr;
    }
    CEq* line = name == "\\B" ? eq_load_box(EQBOX_NORMAL, static_cast<EQSIZE>(multibox->m_Size))
                              : eq_load_multibox(static_cast<EQSIZE>(multibox->m_Size));
    // A line that makes nothing ends the reading, but the lines before it are kept.
    if (!line) break;
    LinkChain(multibox, last, line);
  }
  m_Eqn.eq_reset_array(multibox);
  return multibox;
}

// An alignment field that holds no number counts as 0. Only the size bit can reach the flags,
// since that is all the multibox mask contains.
CEq* QxfReader::NewMultibox(const EQATTRIB& a, const QxfFields& fields, EQSIZE size) {
  CEq* multibox = eq_create_node(static_cast<EQALIGN_H>(FieldIntOr(fields, 0, 0)),
                                 static_cast<EQALIGN_V>(FieldIntOr(fields, 1, 0)));
  if (!multibox) return nullptr;
  multibox->m_Nudge = HPoint{a.nudgeX, a.nudgeY};
  multibox->m_Size = SizeOf(a, size);
  multibox->m_Flags |= a.setMask & kMaskMultibox;
  return multibox;
}

// Makes a multibox from lines the caller supplies. The maker gets the line's index and the
// multibox's size; a null line ends the building and keeps the earlier lines, as in
// eq_load_multibox.
CEq* QxfReader::BuildMultibox(const QxfFields& fields, EQSIZE size, std::size_t lines, MultiboxLineMaker line) {
  DepthGuard depth(*this);
  // As the text reads: too few fields and an empty body make nothing, before the depth is looked at.
  if (fields.size() < 2 || lines == 0 || depth.TooDeep()) return nullptr;
  CEq* multibox = NewMultibox(EQATTRIB{}, fields, size);
  if (!multibox) return nullptr;
  CEq* last = nullptr;
  try {
    for (std::size_t i = 0; i < lines; ++i) {
      CEq* made = line(i, static_cast<EQSIZE>(multibox->m_Size));
      if (!made) break;
      LinkChain(multibox, last, made);
    }
  } catch (...) {
    // The half-built multibox belongs to no one else yet, so it is freed before the exception goes
    // on.
    eq_dispose_all(multibox);
    throw;
  }
  m_Eqn.eq_reset_array(multibox);
  return multibox;
}

// The text gives the vertical alignment first, while eq_create_node takes the horizontal one
// first, hence the swap: "\R(2,1)" means vertical 2, horizontal 1. The node is made like a
// multibox and then given the column's type.
CEq* QxfReader::NewMatrixColumn(const EQATTRIB& a, const MatrixColumn& written, EQSIZE size) {
  CEq* column = eq_create_node(static_cast<EQALIGN_H>(written.second), static_cast<EQALIGN_V>(written.first));
  if (!column) return nullptr;
  column->m_Type = EQ_ROWBOX;
  column->m_Nudge = HPoint{a.nudgeX, a.nudgeY};
  column->m_Size = SizeOf(a, size);
  // The mask read for a column admits more attributes, but only the size is marked on the node.
  column->m_Flags |= a.setMask & EQF_SIZE;
  return column;
}

CEq* QxfReader::eq_load_rowbox(EQSIZE size) {
  DepthGuard depth(*this);
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kMaskRowbox);
  QxfFields f;
  if (!m_Lexer.ReadParameters(f) || f.size() < 2) return nullptr;
  std::uint32_t start = 0, length = 0;
  if (!m_Lexer.ScanGroup('{', '}', start, length) || length == 0) return nullptr;
  if (depth.TooDeep()) return nullptr;
  // The defaults differ: a vertical alignment without a number becomes 0, a horizontal one 1.
  CEq* column = NewMatrixColumn(a, MatrixColumn{FieldIntOr(f, 0, 0), FieldIntOr(f, 1, 1)}, size);
  if (!column) return nullptr;

  QxfLexer::Window window(m_Lexer, start, length);
  CEq* last = nullptr;
  bool first = true;
  while (!m_Lexer.AtEnd()) {
    std::string name;
    // The same rules as for multibox lines: the first cell begins at once, and a foreign command
    // discards the column.
    if ((first && m_Lexer.Peek() != '\\') || !m_Lexer.get_command(name) || (name != "\\B" && name != "\\M")) {
      eq_dispose_all(column);
      return nullptr;
    }
    first = false;
    CEq* cell = name == "\\B" ? eq_load_box(EQBOX_NORMAL, static_cast<EQSIZE>(column->m_Size))
                              : eq_load_multibox(static_cast<EQSIZE>(column->m_Size));
    if (!cell) break;
    LinkChain(column, last, cell);
  }
  m_Eqn.eq_reset_array(column);
  return column;
}

// Reads group, parameters and body in that order, and only then judges kind and depth, so a
// refused template has been passed over whole once its body was found.
CEq* QxfReader::eq_load_template(EQSIZE size) {
  DepthGuard depth(*this);
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kReadMaskTemplate);
  QxfFields f;
  std::int32_t kind = 0;
  // A template the reader cannot take whole is dropped, and counted so that
  // the caller never passes off what is left as the whole equation.
  if (!m_Lexer.ReadParameters(f) || !FirstNonBlank(f) || !ParseInt(f[0], kind))
    return Skipped("template parameters"), nullptr;
  std::uint32_t start = 0, length = 0;
  if (!m_Lexer.ScanGroup('{', '}', start, length) || length == 0) return Skipped("template body"), nullptr;
  if (kind < 0 || kind > kTemplateKindLast) return Skipped("template kind"), nullptr;
  // No report here, because TooDeep makes its own.
  if (depth.TooDeep()) return nullptr;
  CEq* t = nullptr;
  {
    // Members are read from the body alone. The block ends before the template is finished, which
    // puts the outer window back.
    QxfLexer::Window window(m_Lexer, start, length);
    t = kind == EQTEMP_matrix ? T47(f, size) : LoadTemplate(kind, f, size);
  }
  if (!t) return Skipped("template members"), nullptr;
  return FinishTemplate(t, a, size);
}

// The counterpart of eq_load_template for members that come from a maker instead of text. It keeps
// the same checks and reports, so both ways refuse the same kinds, except that a matrix cannot be
// built here.
CEq* QxfReader::BuildTemplate(const EQATTRIB& a, const QxfFields& f, EQSIZE size, TemplateMemberMaker member) {
  DepthGuard depth(*this);
  std::int32_t kind = 0;
  if (!FirstNonBlank(f) || !ParseInt(f[0], kind)) return Skipped("template parameters"), nullptr;
  if (kind < 0 || kind > kTemplateKindLast) return Skipped("template kind"), nullptr;
  if (depth.TooDeep()) return nullptr;
  // The matrix's members are its rules and columns, which no maker gives.
  CEq* t = kind == EQTEMP_matrix ? nullptr : LoadTemplateMembers(kind, f, size, member);
  if (!t) return Skipped("template members"), nullptr;
  return FinishTemplate(t, a, size);
}

// Expects a template whose members are in place. The size and flags are set before the array is
// reset, so that call finds the node complete.
CEq* QxfReader::FinishTemplate(CEq* t, const EQATTRIB& a, EQSIZE size) {
  t->m_Nudge = HPoint{a.nudgeX, a.nudgeY};
  t->m_Size = SizeOf(a, size);
  if (a.setMask & EQF_COLOR) t->m_Color = static_cast<std::int32_t>(a.color);
  if (a.setMask & kFlagBackColor) t->m_BackColor = static_cast<std::int32_t>(a.backColor);
  t->m_Flags |= a.setMask & kReadMaskTemplate;
  m_Eqn.eq_reset_array(t);
  return t;
}

// Gives a leaf its attributes; values whose bit is missing from the mask leave the node's defaults
// standing, apart from the nudge and the size.
void QxfReader::ApplyLeafGroup(CEq* node, const EQATTRIB& a, EQSIZE size, bool faceAllBits) {
  std::uint32_t mask = a.setMask;
  node->m_Nudge = HPoint{a.nudgeX, a.nudgeY};
  node->m_Size = SizeOf(a, size);
  if (mask & EQF_FACE) {
    // With the two kept bits a face of 0x83 becomes 0x81, and 0x02 becomes 0. In the latter case
    // the face bit is dropped from the mask as well, as if no face had been given. Accents keep
    // the full face and the bit.
    int face = faceAllBits ? a.face : (a.face & static_cast<int>(kFaceKeptBits));
    node->m_CharInfo.m_Face = static_cast<std::int16_t>(face);
    if (face == 0 && !faceAllBits) mask &= ~EQF_FACE;
  }
  // A point size of zero or less is ignored, and the node keeps the one it was created with.
  if ((mask & EQF_FONTSIZE) && a.fontSize > 0) node->m_CharInfo.m_PointSize = a.fontSize;
  if (mask & EQF_COLOR) node->m_Color = static_cast<std::int32_t>(a.color);
  if (mask & kFlagBackColor) node->m_BackColor = static_cast<std::int32_t>(a.backColor);
  node->m_Flags |= mask;
}

// Like the other leaf readers with a Build method, this one only does the lexical part: optional
// group, then parameters. The checks sit in the Build method, which can also be given fields that
// were not read at the cursor.
CEq* QxfReader::eq_load_variable(EQSIZE size) {
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kMaskVariable);
  QxfFields f;
  if (!m_Lexer.ReadParameters(f)) return nullptr;
  return BuildVariable(a, f, size);
}

CEq* QxfReader::BuildVariable(const EQATTRIB& a, const QxfFields& f, EQSIZE size) {
  std::int32_t kind = 0;
  if (!FirstNonBlank(f) || !ParseInt(f[0], kind)) return nullptr;
  // The writer's kind 95 reads back too.
  if (kind < 0 || kind > kVariableKindLast) return Skipped("stretchy kind"), nullptr;
  short code = 0;
  std::int32_t boxStyle = 0;
  bool counted =
      kind == EQVAR_integral || kind == EQVAR_ointegral || kind == EQVAR_oint_arrowR || kind == EQVAR_oint_arrowL;
  // The second field depends on the kind: a sign count for the four integral kinds, a style for
  // the box kind. These kinds require the field to be there, though it may be blank; the count is
  // then 1 and the style 0.
  if (counted || kind == EQVAR_box) {
    if (f.size() < 2) return nullptr;
    if (counted) {
      std::int32_t count = FieldIntOr(f, 1, 1);
      // Checked as a 32-bit number before it is narrowed to a short, so a huge count cannot wrap
      // into range.
      if (count < 0 || count > kMaxSignCount) return Skipped("sign count"), nullptr;
      code = static_cast<short>(count);
    } else {
      boxStyle = FieldIntOr(f, 1, 0);
    }
  }
  CEq* node = eq_create_node(static_cast<EQVARIABLE>(kind), code);
  if (!node) return nullptr;
  if (kind == EQVAR_box) node->m_Data.m_Variable.m_BoxStyle = boxStyle;
  ApplyLeafGroup(node, a, size, false);
  return node;
}

CEq* QxfReader::eq_load_largeop(EQSIZE size) {
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kMaskLargeOp);
  QxfFields f;
  if (!m_Lexer.ReadParameters(f)) return nullptr;
  return BuildLargeOp(a, f, size);
}

// The first field is a symbol identifier, not a row; the node stores the row as its subtype. The
// second is the sign count, 1 if blank, which goes into both m_Code and m_SignCount.
CEq* QxfReader::BuildLargeOp(const EQATTRIB& a, const QxfFields& f, EQSIZE size) {
  std::int32_t id = 0;
  if (f.size() < 2 || !FirstNonBlank(f) || !ParseInt(f[0], id)) return nullptr;
  long row = SymbolRow(id);
  std::int32_t count = FieldIntOr(f, 1, 1);
  if (row < 0 || count < 0 || count > kMaxSignCount) return Skipped("large operator"), nullptr;
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_LARGEOP;
  node->m_SubType = static_cast<std::int32_t>(row);
  node->m_Code = count;
  node->m_Data.m_SignCount = count;
  ApplyLeafGroup(node, a, size, false);
  return node;
}

CEq* QxfReader::eq_load_variable_symbol(EQSIZE size) {
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kReadMaskWideSymbol);
  QxfFields f;
  std::int32_t id = 0;
  if (!m_Lexer.ReadParameters(f) || !FirstNonBlank(f) || !ParseInt(f[0], id)) return nullptr;
  long row = SymbolRow(id);
  if (row < 0) return Skipped("wide symbol"), nullptr;
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_WIDE_SYMBOL;
  // A wide symbol keeps its row in m_Code, whereas a large operator keeps it in m_SubType.
  node->m_Code = static_cast<std::int32_t>(row);
  ApplyLeafGroup(node, a, size, false);
  return node;
}

CEq* QxfReader::eq_load_integral(EQSIZE size) {
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kMaskIntegral);
  QxfFields f;
  if (!m_Lexer.ReadParameters(f)) return nullptr;
  return BuildIntegral(a, f, size);
}

CEq* QxfReader::BuildIntegral(const EQATTRIB& a, const QxfFields& f, EQSIZE size) {
  std::int32_t kind = 0;
  if (f.size() < 2 || !FirstNonBlank(f) || !ParseInt(f[0], kind)) return nullptr;
  std::int32_t count = FieldIntOr(f, 1, 1);
  // The kind must lie between the first and last integral constants before it is cast to the
  // enumeration.
  if (kind < EQINTEGRAL_INT || kind > EQINTEGRAL_OINT_ARROWL || count < 0 || count > kMaxSignCount) {
    return Skipped("integral"), nullptr;
  }
  CEq* node = eq_create_node(static_cast<EQINTEGRAL>(kind), count);
  if (!node) return nullptr;
  ApplyLeafGroup(node, a, size, false);
  return node;
}

// "\SP(5)" gives kind 5 with amount 0. Only the user-defined kind 27 reads a second field, and it
// needs a number there: "\SP(27,12)" has amount 12, while "\SP(27)" makes nothing.
CEq* QxfReader::eq_load_space(EQSIZE size) {
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kMaskSpace);
  QxfFields f;
  std::int32_t kind = 0;
  if (!m_Lexer.ReadParameters(f) || !FirstNonBlank(f) || !ParseInt(f[0], kind)) return nullptr;
  if (kind < 0 || kind > kSpaceKindLast) return nullptr;
  std::int32_t amount = 0;
  if (kind == kSpaceKindUserDefined && !FieldInt(f, 1, amount)) return nullptr;
  // The casts to char and unsigned choose the overload of eq_create_node that makes a space.
  CEq* node = eq_create_node(static_cast<char>(kind), static_cast<unsigned>(amount));
  if (!node) return nullptr;
  node->m_Size = SizeOf(a, size);
  node->m_Flags |= a.setMask & EQF_SIZE;
  return node;
}

// All three fields are needed: which spacing, the unit, and the value as a real. The resulting
// node is only a carrier, which AddToBox empties into the box and frees; it must not stay in a
// finished tree.
CEq* QxfReader::eq_load_linespace(EQSIZE size) {
  QxfFields f;
  std::int32_t number = 0, unit = 0;
  float value = 0;
  if (!m_Lexer.ReadParameters(f) || f.size() < 3 || !FieldInt(f, 0, number) || !FieldInt(f, 1, unit)) return nullptr;
  if (QxfLexer::is_null_string(f[2]) || !ParseFloat(f[2], value)) return nullptr;
  if (unit < 0 || unit > kUnitPica) return nullptr;
  CEq* carrier = eq_create_node();
  if (!carrier) return nullptr;
  carrier->m_Type = kLineSpacingCarrier;
  // The number is not checked here; AddToBox acts on 1 and 2 only.
  carrier->m_SubType = number;
  carrier->m_Size = size;
  carrier->m_Data.m_Box.m_LineSpace1 = HUnit(static_cast<char>(unit), value);
  return carrier;
}

CEq* QxfReader::eq_load_mathstrut_h(EQSIZE size) {
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_MATHSTRUCT_H;
  node->m_Code = kDefaultStrutKind;
  node->m_Size = size;
  QxfFields f;
  std::int32_t kind = 0;
  // Without a readable kind the node keeps the default of 3, so this command gives a node even if
  // its list is missing.
  if (m_Lexer.ReadParameters(f) && FieldInt(f, 0, kind)) node->m_Code = kind;
  return node;
}

CEq* QxfReader::eq_load_accent(EQSIZE size) {
  EQATTRIB a;
  if (!m_Lexer.AtEnd() && m_Lexer.Peek() == '[') eq_load_attribute(a, kMaskAccent);
  QxfFields f;
  if (!m_Lexer.ReadParameters(f)) return nullptr;
  return BuildAccent(a, f, size);
}

// Both fields must hold numbers. An unknown kind is reported and dropped, while an unknown
// position is not an error and falls back to the upper one.
CEq* QxfReader::BuildAccent(const EQATTRIB& a, const QxfFields& f, EQSIZE size) {
  std::int32_t position = 0, kind = 0;
  if (f.size() < 2 || !FieldInt(f, 0, position) || !FieldInt(f, 1, kind)) return nullptr;
  if (kind < 0 || kind >= kAccentKindCount) return Skipped("accent kind"), nullptr;
  // In a version 1.0 text whose left box margin is 0, the lower position stands for an accent
  // through the character.
  if (Staging().__docVersion == 1.0f && Staging().space(SpacingEntry::kBoxLeftMargin).m_Value == 0 &&
      position == EQACCENT_LOWER) {
    position = EQACCENT_THROUGH;
  }
  // Through, right and left are kept; everything else, a lower position included, becomes an upper
  // accent.
  EQACCENT at = EQACCENT_UPPER;
  if (position == EQACCENT_THROUGH || position == EQACCENT_RIGHT || position == EQACCENT_LEFT) {
    at = static_cast<EQACCENT>(position);
  }
  CEq* accent = eq_create_node(at, kind);
  if (!accent) return nullptr;
  ApplyLeafGroup(accent, a, size, true);
  return accent;
}

CEq* QxfReader::eq_load_accent_width_char(EQSIZE size) {
  // The accent may be null here. The body is read all the same, so its characters survive an
  // accent that could not be made.
  CEq* accent = eq_load_accent(size);
  if (m_Lexer.skip_control_char() < 0 || m_Lexer.Peek() != '{') {
    if (accent) eq_dispose_all(accent);
    return nullptr;
  }
  CEq* box = eq_load_box(EQBOX_NORMAL, size);
  // The box served only to read the body. From here on the chain eq_delete hands back stands for
  // the content, and the accent goes on its first node.
  CEq* first = box ? eq_delete(box) : nullptr;
  // An accent goes only on a character; a body without one is kept as content.
  if (!accent || !first || first->m_Type != EQ_CHAR) {
    if (accent) eq_dispose_all(accent);
    return first;
  }
  // clang-format off
  switch (accent->m_SubType) {
    case EQACCENT_THROUGH: eq_set_through_accent(first, accent); break;
    case EQACCENT_RIGHT: eq_set_right_accent(first, accent); break;
    case EQACCENT_LEFT: eq_set_left_accent(first, accent); break;
    default: eq_set_upper_accent(first, accent); break;
  }
  // clang-format on
  return first;
}

CEq* QxfReader::LoadPhantom(EQTYPE type, EQSIZE size) {
  if (m_Lexer.skip_control_char() < 0) return nullptr;
  if (m_Lexer.Peek() == '{') {
    // The writer's form: the content's children in braces.
    CEq* content = eq_load_box(EQBOX_NORMAL, size);
    if (!content) return nullptr;
    CEq* phantom = eq_create_node();
    if (!phantom) {
      eq_dispose_all(content);
      return nullptr;
    }
    phantom->m_Type = type;
    phantom->m_Size = size;
    phantom->m_Content = content;
    // Content and phantom are linked in both directions by hand, as the content hangs on m_Content
    // and not in the child list.
    content->m_Parent = phantom;
    return phantom;
  }
  std::uint32_t before = m_Lexer.__pos;
  std::string name;
  if (m_Lexer.get_command(name) && name == "\\B") return eq_load_box(EQBOX_NORMAL, size);
  // Another command is not the phantom's content. The cursor goes back before it, so the
  // surrounding box reads it as its next item.
  m_Lexer.__pos = before;
  return nullptr;
}

CEq* QxfReader::eq_load_vphantom(EQSIZE size) { return LoadPhantom(EQ_VPHANTOM, size); }
CEq* QxfReader::eq_load_hphantom(EQSIZE size) { return LoadPhantom(EQ_HPHANTOM, size); }

}  // namespace qxf
