/*
 * Writes a list of sibling nodes as TeX, putting style, size, class and font commands where the
 * attributes change. tex_save_style walks the list with a set of attribute bits in force, lets
 * WriteRun write the stretches that carry just those bits, and calls itself with more bits where a
 * node brings them. Both return the first node they did not write, which is where the caller goes
 * on.
 */
#include <charconv>

#include "export/tex/TexWriter.h"

namespace vorne::tex {
namespace {

// A null last leaves the range open to the end of the list; otherwise last is still inside and its
// successor ends the walk.
bool IsPastEnd(const CEq* node, const CEq* last) { return !node || (last && node == last->m_Next); }

bool Carries(const CEq* node, uint32_t bits) { return (node->m_Flags & bits) == bits; }

bool IsScriptTemplate(const CEq* node) {
  return node && node->m_Type == EQ_TEMPLATE &&
         (node->m_SubType == EQTEMP_subscript_superscript || node->m_SubType == EQTEMP_subscript ||
          node->m_SubType == EQTEMP_superscript);
}

bool IsFunctionLetterStart(const CEq* node) {
  const int32_t code = node->m_Code;
  return node->m_Type == EQ_CHAR && node->m_SubType == EQCHAR_SINGLE && (node->m_Style & 0xFF) == EQSTYLE_FUNCTION &&
         ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'));
}

// Bits whose runs are counted when a sibling brings further attributes. The
// further-attribute bit is counted too, so that a node carrying only it
// still opens a group and the walk goes on.
constexpr uint32_t kCountedBits[] = {EQF_MATHTYPE, EQF_SIZE,     EQF_STYLE, EQF_CLASS,
                                     EQF_FONT,     EQF_FONTSIZE, EQF_FACE,  EQF_ATTR};

}  // namespace

// Writes nodes while size, class and attributes stay those of first, since the commands put before
// the run hold for one value of each. tex_save_style passes a node that meets these tests itself,
// so the run has at least one node.
CEq* TexWriter::WriteRun(CEq* first, CEq* last, uint32_t inForce) {
  const uint32_t free = inForce ^ kAttributeMask;
  CEq* node = first;
  while (!IsPastEnd(node, last) && EffectiveSize(node) == EffectiveSize(first) && node->m_Class == first->m_Class &&
         Carries(node, inForce) && !(node->m_Flags & free)) {
    if (IsFunctionLetterStart(node)) {
      node = tex_save_function(node, last);
      continue;
    }
    // The braces make the script that follows apply to the whole template, not to its last part.
    if (node->m_Type == EQ_TEMPLATE && IsScriptTemplate(node->m_Next)) {
      Append('{');
      tex_save_eq(node);
      Append('}');
    } else {
      tex_save_eq(node);
    }
    node = node->m_Next;
  }
  return node;
}

CEq* TexWriter::tex_save_style(CEq* first, CEq* last, uint32_t inForce, uint32_t boxFlags, int32_t size, int32_t part) {
  const uint32_t free = inForce ^ kAttributeMask;
  CEq* node = first;
  for (;;) {
    if (IsPastEnd(node, last) || !Carries(node, inForce)) return node;
    while (!IsPastEnd(node, last) && Carries(node, inForce) && !(node->m_Flags & free)) {
      // The box has these attributes with the same size and class, so what holds around the run
      // already covers it and no commands are repeated.
      if ((boxFlags & inForce) == inForce && EffectiveSize(node) == size && node->m_Class == part) {
        node = WriteRun(node, last, inForce);
        continue;
      }
      if (inForce & EQF_MATHTYPE) Append("\\mathstyle");
      if (inForce & EQF_SIZE) tex_save_box_size(EffectiveSize(node));
      if (inForce & EQF_CLASS) tex_save_part(node->m_Class);
      // Font commands last until their group ends, so they go inside the braces that confine them
      // to this run.
      const bool grouped = (inForce & kGroupedAttributes) != 0;
      if (grouped) Append('{');
      if (inForce & EQF_FONT) tex_save_fontname(node);
      if (inForce & EQF_FONTSIZE) tex_save_fontsize(node);
      if (inForce & EQF_FACE) tex_save_fontface(node);
      node = WriteRun(node, last, inForce);
      if (grouped) Append('}');
    }
    if (IsPastEnd(node, last) || !Carries(node, inForce)) return node;
    // Example: with nothing in force, a node with EQF_STYLE and EQF_FONT followed by one with
    // EQF_STYLE gives runs of 2 and 1, so EQF_STYLE is added first. The next level adds EQF_FONT
    // for the first node, then comes back and writes the second with EQF_STYLE alone.
    const uint32_t longest = eq_get_max_length_flag(node, last, node->m_Flags & free);
    node = tex_save_style(node, last, inForce | longest, boxFlags, size, part);
  }
}

// Returns the bits with the longest unbroken run from first. Bits that tie are joined, so runs of
// 3, 3 and 1 yield the first two together.
uint32_t TexWriter::eq_get_max_length_flag(CEq* first, CEq* last, uint32_t free) {
  uint32_t result = 0;
  long longest = 0;
  for (uint32_t bit : kCountedBits) {
    if (!(free & bit)) continue;
    long length = 0;
    for (CEq* node = first; !IsPastEnd(node, last) && (node->m_Flags & bit); node = node->m_Next) ++length;
    if (length > longest) {
      longest = length;
      result = bit;
    } else if (length == longest && length > 0) {
      result |= bit;
    }
  }
  return result;
}

void TexWriter::tex_save_box_size(int32_t size) {
  switch (size) {
    case EQSIZE_FULL: Append("\\fullstyle"); return;
    case EQSIZE_SUB: Append("\\scriptstyle"); return;
    case EQSIZE_SUBSUB:
    case EQSIZE_SUBSUB2: Append("\\scriptscriptstyle"); return;
    case EQSIZE_SYMBOL: Append("\\symbolstyle"); return;
    case EQSIZE_SUBSYMBOL:
    case EQSIZE_SUBINTEGRAL: Append("\\scriptsymbolstyle"); return;
    default: return;  // the user sizes and the full integral size have no command
  }
}

void TexWriter::tex_save_part(int32_t part) {
  switch (part) {
    case 0:
    case 9:
    case 10: Append("\\mathord"); return;
    case 1: Append("\\mathop"); return;
    case 2:
    case 3: Append("\\mathbin"); return;
    case 4: Append("\\mathrel"); return;
    case 5: Append("\\mathopen"); return;
    case 6: Append("\\mathclose"); return;
    case 7: Append("\\mathpunct"); return;
    default: return;
  }
}

void TexWriter::tex_save_fontname(CEq* /*node*/) {
  // Font names are written only through font definitions, and an export
  // starts without any, so a named font writes no command.
}

void TexWriter::tex_save_fontsize(CEq* node) {
  const float points = node->m_CharInfo.m_PointSize;
  if (m_MinimumPlainTeX || !(points >= 1.0f)) return;
  char number[32];
  // to_chars ignores the locale, so 10.5 gives "\size10.5pt " everywhere. It runs before the first
  // Append, so a number too long for the buffer leaves no half-written command.
  const auto written = std::to_chars(number, number + sizeof number, points, std::chars_format::fixed, 1);
  if (written.ec != std::errc()) return;
  Append("\\size");
  m_Text.append(number, written.ptr);
  Append("pt ");
}

// Bold is tested first, so a face of 3 writes only "\bf "; a face with neither bit, such as 4,
// writes nothing.
void TexWriter::tex_save_fontface(CEq* node) {
  const int16_t face = node->m_CharInfo.m_Face;
  constexpr int16_t kBold = 0x1, kItalic = 0x2;
  if (face == 0)
    Append("\\rm ");
  else if (face & kBold)
    Append("\\bf ");
  else if (face & kItalic)
    Append("\\it ");
}

}  // namespace vorne::tex
