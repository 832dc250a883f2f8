/*
 * Turns an equation tree into a TeX string between "$$" signs. eq_to_tex clears m_Text and starts
 * at the root; a box writes its attribute prefix and braces and passes its children to
 * tex_save_style, from which they come back to tex_save_eq, where the writer for their type is
 * picked. Text is only appended, so the order of calls is the order of the output. A box compares
 * its attributes with those of its parent to leave out commands that are already in force.
 */
#include <cstring>

#include "export/tex/TexCommandTable.h"
#include "export/tex/TexWriter.h"
#include "model/CEqn.h"

namespace vorne::tex {
namespace {

// Gives an empty string in place of null, so that SameFontName can read the first byte and call
// strcmp without a test.
const char* FontNameOf(const CEq* node) {
  const char* name = node->m_CharInfo.m_FontName.text();
  return name ? name : "";
}

// An empty name stands for "the same font" on either side.
bool SameFontName(const CEq* a, const CEq* b) {
  const char* x = FontNameOf(a);
  const char* y = FontNameOf(b);
  return !x[0] || !y[0] || std::strcmp(x, y) == 0;
}

bool Has(const CEq* node, uint32_t bit) { return (node->m_Flags & bit) != 0; }

// A colour channel at full strength: white has all three.
constexpr uint16_t kFullColourChannel = 0xFFFF;

// The equation holds the content of a phantom as content drawn in white.
bool InPhantomInk(CEqn* eqn, const CEq* node) {
  // Colour 0 is not looked up at all, and a negative result from getByUID counts as no such
  // colour; in both cases the node is ordinary ink.
  if (!eqn || !eqn->m_ColorTable || node->m_Color == 0) return false;
  COLOR_UNIT colour{};
  return eqn->m_ColorTable->getByUID(static_cast<unsigned>(node->m_Color), &colour) >= 0 &&
         colour.red == kFullColourChannel && colour.green == kFullColourChannel && colour.blue == kFullColourChannel;
}

// The alignment mark that sets the material before it flush right.
constexpr int32_t kTexFlushRightMark = 1;

// A flush-right mark that closes a matrix cell says how the cell is set,
// which a TeX matrix (one alignment for all its cells) cannot say; written
// as "&" it would start a cell of its own.
bool ClosesMatrixCell(const CEq* mark) {
  // Climbs from the mark through cell and column to the matrix. A missing level leaves matrix
  // null, and the test below then fails before it reads cell.
  const CEq* cell = mark->m_Parent;
  const CEq* column = cell ? cell->m_Parent : nullptr;
  const CEq* matrix = column ? column->m_Parent : nullptr;
  return mark->m_SubType == kTexFlushRightMark && !mark->m_Next && matrix && cell->m_Type == EQ_BOX &&
         matrix->m_Type == EQ_TEMPLATE && matrix->m_SubType == EQTEMP_matrix;
}

}  // namespace

// An integral can hold the same m_Size as a symbol but is drawn at a size of its own. Mapping it
// here keeps the two apart wherever sizes are compared to form runs or to choose a command.
int32_t EffectiveSize(const CEq* node) {
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SYMBOL) return EQSIZE_INTEGRAL;
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SUBSYMBOL) return EQSIZE_SUBINTEGRAL;
  return node->m_Size;
}

// Only ASCII letters count, as they are what would lengthen a TeX command name. The character
// writers ask this before a letter to decide whether a blank must come first.
bool TexWriter::EndsWithLetter() const {
  if (m_Text.empty()) return false;
  const unsigned char last = static_cast<unsigned char>(m_Text.back());
  return (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z');
}

// A root that is neither kind of box yields just "$$$$". The root is written as top, so its
// attributes are not compared with a parent's. Clearing m_Text lets one writer serve several
// equations in turn.
std::string TexWriter::eq_to_tex(CEq* root) {
  initial_command_table();
  m_Text.clear();
  Append("$$");
  if (root->m_Type == EQ_MULTIBOX)
    tex_save_type_alignbox(root, true, false);
  else if (root->m_Type == EQ_BOX)
    tex_save_type_box(root, true, false);
  Append("$$");
  return m_Text;
}

void TexWriter::tex_save_box(CEq* slot) {
  if (!slot) return;
  if (slot->m_Type == EQ_BOX)
    tex_save_type_box(slot, false, true);
  else if (slot->m_Type == EQ_MULTIBOX)
    tex_save_type_alignbox(slot, false, true);
}

// Size and class count only when the parent sets none and the values differ; font name and point
// size count also when the parent sets another. A box flagged only for size, at EQSIZE_SUB, needs
// braces under an unflagged parent at EQSIZE_FULL, but not under an unflagged one at EQSIZE_SUB.
bool TexWriter::BoxNeedsBraces(CEq* box, CEq* parent, bool braces) const {
  if (braces || !parent) return true;
  if (Has(box, EQF_MATHTYPE) && !Has(parent, EQF_MATHTYPE)) return true;
  if (Has(box, EQF_SIZE) && !Has(parent, EQF_SIZE) && EffectiveSize(box) != EffectiveSize(parent)) return true;
  if (Has(box, EQF_CLASS) && !Has(parent, EQF_CLASS) && box->m_Class != parent->m_Class) return true;
  if (Has(box, EQF_FONT) && (!Has(parent, EQF_FONT) || !SameFontName(box, parent))) return true;
  if (Has(box, EQF_FONTSIZE) &&
      (!Has(parent, EQF_FONTSIZE) || box->m_CharInfo.m_PointSize != parent->m_CharInfo.m_PointSize))
    return true;
  return Has(box, EQF_FACE) && !Has(parent, EQF_FACE) && box->m_CharInfo.m_Face != parent->m_CharInfo.m_Face;
}

// Math style, size and class go before the brace and the font commands after it, the same order as
// in tex_save_style. The brace is left open: the caller must close it once the content is written.
void TexWriter::WriteAttributePrefix(CEq* box, CEq* parent, bool braces) {
  if (Has(box, EQF_MATHTYPE) && (!parent || !Has(parent, EQF_MATHTYPE))) Append("\\mathstyle");
  if (Has(box, EQF_SIZE) && (!parent || (!Has(parent, EQF_SIZE) && EffectiveSize(box) != EffectiveSize(parent))))
    tex_save_box_size(EffectiveSize(box));
  if (Has(box, EQF_CLASS) && (!parent || (!Has(parent, EQF_CLASS) && box->m_Class != parent->m_Class)))
    tex_save_part(box->m_Class);
  if (braces) Append('{');
  if (Has(box, EQF_FONT) && (!parent || !Has(parent, EQF_FONT) || !SameFontName(box, parent))) tex_save_fontname(box);
  if (Has(box, EQF_FONTSIZE) &&
      (!parent || !Has(parent, EQF_FONTSIZE) || box->m_CharInfo.m_PointSize != parent->m_CharInfo.m_PointSize))
    tex_save_fontsize(box);
  if (Has(box, EQF_FACE) && (!parent || !Has(parent, EQF_FACE) || box->m_CharInfo.m_Face != parent->m_CharInfo.m_Face))
    tex_save_fontface(box);
}

void TexWriter::tex_save_type_box(CEq* box, bool top, bool braces) {
  const uint32_t attributes = box->m_Flags & kAttributeMask;
  if (!attributes) {
    if (braces) Append('{');
    WriteChildren(box, 0);
    if (braces) Append('}');
    return;
  }
  CEq* parent = top ? nullptr : box->m_Parent;
  const bool needsBraces = BoxNeedsBraces(box, parent, braces);
  WriteAttributePrefix(box, parent, needsBraces);
  WriteChildren(box, attributes);
  if (needsBraces) Append('}');
}

// Starts with the box's own attributes in force, so children that share them, its size and its
// class need no commands. If the box has EQF_STYLE and EQF_FONT and its third child only EQF_FONT,
// the first walk stops at that child and the next goes on with EQF_FONT. Each new set is one the
// node carries, so the loop gets ahead.
void TexWriter::WriteChildren(CEq* box, uint32_t attributes) {
  CEq* node = tex_save_style(box->m_Child, nullptr, attributes, box->m_Flags, EffectiveSize(box), box->m_Class);
  // A child lacking one of the box's attributes would end the walk; the
  // rest is written with the attributes it does share, so none is lost.
  while (node)
    node = tex_save_style(node, nullptr, attributes & node->m_Flags, box->m_Flags, EffectiveSize(box), box->m_Class);
}

void TexWriter::tex_save_type_alignbox(CEq* box, bool top, bool braces) {
  Append('\r');
  bool ownBraces = false;
  if (box->m_Flags & kAttributeMask) {
    CEq* parent = top ? nullptr : box->m_Parent;
    ownBraces = BoxNeedsBraces(box, parent, false);
    WriteAttributePrefix(box, parent, ownBraces);
    Append('\r');
  }
  // Two centred rows a and b give "\eqcenter{{a}\cr\r{b}\cr\r\r}", where "\r" is a carriage
  // return. A left-aligned box opens a group only when braces are asked for, and other values open
  // none, so the closing test after the rows must name the same cases.
  const int32_t align = box->GetMultiboxInfo()->m_AlignH;
  constexpr int32_t kLeft = 0, kCentre = 1, kRight = 2;
  if (align == kCentre)
    Append("\\eqcenter{");
  else if (align == kRight)
    Append("\\eqright{");
  else if (align == kLeft && braces)
    Append("{\r");
  for (CEq* row = box->m_Child; row; row = row->m_Next) {
    tex_save_type_box(row, false, true);
    Append("\\cr\r");
  }
  if (align == kCentre || align == kRight || (align == kLeft && braces)) Append("\r}");
  // This group was opened before the alignment group, so it closes after it.
  if (ownBraces) Append("\r}");
}

void TexWriter::tex_save_eq(CEq* node) {
  // TeX has no colours: phantom content, white, would be written as ink
  // anyone sees. It keeps its room unseen, once for the outermost node.
  bool outermostPhantom = InPhantomInk(m_Eqn, node);
  for (const CEq* up = node->m_Parent; outermostPhantom && up; up = up->m_Parent)
    outermostPhantom = !InPhantomInk(m_Eqn, up);
  if (outermostPhantom) Append("\\phantom{");
  tex_save_eq_kind(node);
  if (outermostPhantom) Append('}');
}

// Names such as "\hfill" go out without a blank after them; tex_save_english adds one when a
// letter would otherwise run into the name.
void TexWriter::tex_save_eq_kind(CEq* node) {
  switch (node->m_Type) {
    case EQ_TEMPLATE: tex_save_template(node); break;
    case EQ_CHAR: tex_save_type_char(node); break;
    case EQ_ACCENT: tex_save_type_accent(node); break;
    case EQ_INTEGRAL: tex_save_type_integral(node); break;
    case EQ_MATHSTRUCT:
    case EQ_MATHSTRUCT_ASCENT:
    case EQ_MATHSTRUCT_DESCENT: Append("\\mathstrut"); break;
    case EQ_VPHANTOM:
    case EQ_HPHANTOM: tex_save_phantom(node); break;
    case EQ_ALIGN:
      if (!ClosesMatrixCell(node)) Append('&');
      break;
    case EQ_SPACE: tex_save_type_space(node); break;
    case EQ_HFILL: Append("\\hfill"); break;
    default: break;  // written by the templates that hold them
  }
}

void TexWriter::tex_save_type_space(CEq* node) {
  // The low byte is read as signed, so 255 becomes -1 and ends in the default, as do 5 and 27.
  // Several kinds share a command, so the exact kind cannot be read back from the TeX text.
  const int kind = static_cast<signed char>(node->m_SubType & 0xFF);
  switch (kind) {
    case 0: Append("\\0"); return;
    case 1:
    case 18:
    case 23:
    case 24: Append("\\1"); return;
    case 2:
    case 7:
    case 9:
    case 10:
    case 15:
    case 19:
    case 20:
    case 25:
    case 26: Append("\\,"); return;
    case 3:
    case 8:
    case 11:
    case 12:
    case 16:
    case 17:
    case 21:
    case 22: Append("\\>"); return;
    case 4:
    case 13:
    case 29: Append("\\;"); return;
    case 6:
    case 14:
    case 28: Append("\\quad"); return;
    default: Append("\\ "); return;
  }
}

// The content is written as top, so its attributes are put out without regard to a parent. Without
// content nothing is written, because a bare command would take whatever follows as its argument.
void TexWriter::tex_save_phantom(CEq* node) {
  CEq* content = node->m_Content;
  if (!content) return;
  Append(node->m_Type == EQ_VPHANTOM ? "\\vphantom" : "\\hphantom");
  if (content->m_Type == EQ_MULTIBOX)
    tex_save_type_alignbox(content, true, true);
  else if (content->m_Type == EQ_BOX)
    tex_save_type_box(content, true, true);
}

}  // namespace vorne::tex
