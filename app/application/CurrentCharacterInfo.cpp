#include "app/application/CurrentCharacterInfo.h"

#include "editor/CEqEdit.h"
#include "foundation/OpenTypeFontNames.h"
#include "foundation/UtilStrings.h"
#include "model/CEqPref.h"
#include "model/EqNames.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"
#include "platform/text/MacRoman.h"
#include "platform/text/Utf8.h"
#include "model/UnicodeCharacter.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace vorne {

namespace {

// The structure lines.
constexpr const char kEquationBox[] = "Equation Box";
constexpr const char kMatrixBox[] = "Matrix Box";
constexpr const char kCharacter[] = "Character";
// The Q (kyu) unit as the size line names it.
constexpr const char kQUnitText[] = "\u7D1A";

// Stretchy shapes drawn from size variants of a glyph; the others up to the
// last named shape are drawn as lines and curves.
constexpr int kLastNamedShape = 94;
bool IsVariableSymbolShape(int shape) {
  return (shape >= 1 && shape <= 8) || (shape >= 11 && shape <= 20) || shape == 33 || shape == 34 ||
         (shape >= 39 && shape <= 44) || shape == 81;
}

// Templates whose fence level stretches them sideways.
bool IsHorizontalTemplate(int kind) {
  return kind == EQTEMP_upper_horizontal || kind == EQTEMP_lower_horizontal || kind == EQTEMP_under ||
         kind == EQTEMP_over;
}

// The first style-table row of a size's block; the three blocks hold the
// full, the subscript and the sub-subscript sizes (the large-symbol sizes
// share the full block).
int StyleBlockOf(std::int32_t size) {
  if (size == EQSIZE_SUB) return kOrdinaryStyleCount;
  if (size == EQSIZE_SUBSUB || size == EQSIZE_SUBSUB2) return 2 * kOrdinaryStyleCount;
  return 0;
}
// The row after the three blocks, whose size change the default style of
// symbols and the styles above the ordinary ones take.
constexpr int kHighStylesRow = 3 * kOrdinaryStyleCount;

std::string Format(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// A number with at most `places` decimals.
std::string Number(float value, unsigned places, bool plus = false) {
  char text[48];
  float2str(value, places, text, plus);
  return text;
}

// Text in the program's single-byte encoding as UTF-8.
std::string Utf8(const std::string& programText) { return MacRomanToUtf8(programText); }

// A character code as the line shows it: its byte, nothing for a control code.
std::string CharacterOf(std::uint32_t code) {
  const auto byte = static_cast<unsigned char>(code & 0xFF);
  if (byte < 0x20) return {};
  return std::string(1, static_cast<char>(byte));
}

std::string FaceSuffix(short face) {
  switch (face) {
    case 0: return "";
    case 1: return ", Bold";
    case 2: return ", Italic";
    case 3: return ", Bold Italic";
    case 129: return ", ExtraBold";
    case 131: return ", ExtraBold Italic";
    default: return ", Unknown";
  }
}

std::string TemplateLine(CEq* templ) {
  std::string line = eq_template_name(templ->m_SubType);
  const std::int16_t level = templ->GetTemplateInfo()->m_TempFlag;
  if (level != 0) {
    line += IsHorizontalTemplate(templ->m_SubType) ? " (Width Level: " : " (Height Level: ";
    line += Number(level, 1, true) + ")";
  }
  return line;
}

bool IsTemplate(const CEq* node) { return node && node->m_Type == EQ_TEMPLATE; }

// The structure line of a box the caret stands in (no node described):
// `multiLineAsEquation` makes a multi-line box's line read as the equation.
std::string BoxLine(CEq* box, bool multiLineAsEquation) {
  if (!box) return {};
  CEq* parent = box->m_Parent;
  if (!parent) return kEquationBox;
  if (IsTemplate(parent)) return TemplateLine(parent);
  if (parent->m_Type == EQ_MULTIBOX && !multiLineAsEquation)
    return IsTemplate(parent->m_Parent) ? TemplateLine(parent->m_Parent) : kEquationBox;
  if (parent->m_Type == EQ_BOX || parent->m_Type == EQ_MULTIBOX) return kEquationBox;
  if (parent->m_Type == EQ_ROWBOX) return kMatrixBox;
  return {};
}

// The structure line of a described node.
std::string StructureLine(CEq* node) {
  CEq* box = node->m_Parent;
  CEq* outer = box ? box->m_Parent : nullptr;
  if (IsTemplate(outer)) return TemplateLine(outer);
  if (IsTemplate(box)) return TemplateLine(box);
  if (outer && outer->m_Type == EQ_MULTIBOX && IsTemplate(outer->m_Parent)) return TemplateLine(outer->m_Parent);
  if (node->m_Type == EQ_ACCENT) return kCharacter;
  if (!box) return {};
  if (!outer || outer->m_Type == EQ_BOX || outer->m_Type == EQ_MULTIBOX) return kEquationBox;
  if (outer->m_Type == EQ_ROWBOX) return kMatrixBox;
  return {};
}

// The node the information is about: the one at the caret or the one the
// selection ends at, as the caret would stand after extending it.
CEq* DescribedNode(CEqEdit& ed) {
  if (!ed.m_BlockOn) return ed.m_CurNode ? ed.m_CurNode : (ed.m_CurBox ? ed.m_CurBox->m_Child : nullptr);
  CEq* first = ed.m_BlockNode1;
  CEq* last = ed.m_BlockNode2;
  if (first == last) return first;
  if (ed.m_BlockBox1 == ed.m_BlockBox2) {
    if (ed.m_BlockNode1Index >= ed.m_BlockNode2Index)
      return last ? last->m_Next : (ed.m_BlockBox2 ? ed.m_BlockBox2->m_Child : nullptr);
    return last;
  }
  CEq* lastBoxFirst = ed.m_BlockBox2 ? ed.m_BlockBox2->m_Child : nullptr;
  if (ed.m_BlockBox1Index >= ed.m_BlockBox2Index) return last ? last->m_Next : lastBoxFirst;
  return last ? last : lastBoxFirst;
}

// Font line: the full name of the installed font where there is one, else
// the family and its face, then the font's technology.
std::string FontLine(CEqEdit& ed, CEq* node) {
  HString name = ed.eq_get_font_name(node);
  short face = ed.eq_get_font_face(node);
  if (node->m_Flags & EQF_FULLNAME) {
    std::int16_t familyFace = 0;
    layout::SimplifyOpenTypeFullName(name, 0, familyFace);
    face = familyFace;
  }
  const HString family = name;
  std::string line;
  unsigned char pascal[256] = {};
  unsigned char full[256] = {};
  if (family.to_pascal(pascal) && Expand_OTF_FamilyAndStyle_Into_Fullname(pascal, face, full)) {
    line = std::string(reinterpret_cast<const char*>(full + 1), full[0]);
  } else {
    line = layout::HStringText(family) + FaceSuffix(face);
  }
  unsigned long format = 0;
  if (isOpenTypeFont(family, 0, &format)) {
    line += format == FourCharCodeFromText("true") ? "  (TrueType)" : "  (OpenType)";
  } else if (format == FourCharCodeFromText("LWFN") || format == FourCharCodeFromText("typ1")) {
    line += "  (PostScript Type 1)";
  } else if (format == FourCharCodeFromText("ttcf")) {
    line += "  (TrueType)";
  }
  return Utf8(line);
}

std::string SizeAndStyleLine(CEqEdit& ed, CEq* node) {
  const bool integral = node->m_Type == EQ_INTEGRAL;
  const std::int32_t sizeIndex = integral ? layout::IntegralSizeIndex(node->m_Size) : node->m_Size;
  std::string sizePart = eq_size_name(node->m_Size, integral);
  if (sizeIndex >= 0 && sizeIndex < kSizeCount) {
    const HUnit& entry = ed.m_EqDefineSizeTbl[sizeIndex];
    char programUnit[8] = {};
    entry.get_unit_string(programUnit);
    // The Q unit's name is a Japanese character; the others are plain letters.
    const std::string unit = entry.m_Unit == kUnitQ ? kQUnitText : Utf8(programUnit);
    const std::string value = Number(entry.m_Value, 2);
    sizePart = entry.m_Unit == kUnitPercent
                   ? Format("%s (%s%s of Full size)", sizePart.c_str(), value.c_str(), unit.c_str())
                   : Format("%s (%s %s)", sizePart.c_str(), value.c_str(), unit.c_str());
  }
  const bool symbol = node->m_Type == EQ_CHAR && node->m_SubType == EQCHAR_SYMBOL;
  std::string stylePart = eq_style_name(node->m_Style, symbol);
  // Only the full size has a row for the styles that share one.
  int row = -1;
  if ((symbol && node->m_Style == 0) || node->m_Style >= kOrdinaryStyleCount)
    row = StyleBlockOf(node->m_Size) == 0 ? kHighStylesRow : -1;
  else if (node->m_Style >= 0)
    row = StyleBlockOf(node->m_Size) + node->m_Style;
  const float change = row >= 0 ? layout::StyleRowSizeChange(ed, row) : 0.0f;
  if (change > 0)
    stylePart = Format("%s (+%s%% of Default Size)", stylePart.c_str(), Number(change, 2).c_str());
  else if (change < 0)
    stylePart = Format("%s (%s%% of Default Size)", stylePart.c_str(), Number(change, 2).c_str());
  return Format("%s  /  %s ", sizePart.c_str(), stylePart.c_str());
}

std::string PointSizeLine(CEqEdit& ed, CEq* node) {
  const float size = ed.eq_get_font_size(node);
  const HRect& bounds = node->m_Bounds;
  return Format("%s pt  (View size: %s pt, Bound H x W: %d x %d pt)", Number(size, 2).c_str(),
                Number(ed.eq_get_view_size(size), 2).c_str(), layout::AbsDiff(bounds.bottom, bounds.top),
                layout::AbsDiff(bounds.right, bounds.left));
}

std::string SymbolName(const EQ_SYMBOL* symbol) { return symbol && symbol->m_Name ? symbol->m_Name : ""; }

std::string CharacterLine(CEq* node) {
  const std::int32_t code = node->m_Code;
  switch (node->m_SubType) {
    case EQCHAR_SINGLE:
      return Utf8(Format("'%s'  (Character :  ASCII: %d, Hexa: 0x%0X)", CharacterOf(code).c_str(), code, code));
    case EQCHAR_DOUBLE:
      return Utf8(
          Format("'%s%s'  (Two Byte :  Hexa: 0x%0X)", CharacterOf(code >> 8).c_str(), CharacterOf(code).c_str(), code));
    case EQCHAR_SYMBOL: {
      const EQ_SYMBOL* symbol = CEqn::eq_get_symbol(code);
      const std::uint32_t glyph = symbol ? symbol->m_Glyph : 0;
      const bool greek = code >= 0 && (CEqn::eq_is_lower_greek(static_cast<unsigned>(code)) ||
                                       CEqn::eq_is_upper_greek(static_cast<unsigned>(code)));
      const char* format = greek ? "'%s'  (Greek : ASCII: %u, Hexa: 0x%0X, Symbol Name: %s)"
                                 : "'%s'  (Symbol :  ASCII: %u, Hexa: 0x%0X, Symbol Name: %s)";
      return Utf8(Format(format, CharacterOf(glyph).c_str(), glyph, glyph, SymbolName(symbol).c_str()));
    }
    case EQCHAR_UNICODE: {
      // The character is UTF-8 already; only the frame around it is program text.
      std::string character;
      vorne::AppendUtf8(character, static_cast<char32_t>(code));
      return "'" + character + "'" + Utf8(Format("  (Unicode :  U+%04X)", static_cast<unsigned>(code)));
    }
    default: return Utf8(Format("'%s'  (Unknown :  ASCII: %d, Hexa: 0x%0X)", CharacterOf(code).c_str(), code, code));
  }
}

std::string ShapeLine(CEq* node) {
  const int shape = node->m_SubType;
  if (shape < 0 || shape > kLastNamedShape) return "Variable symbol or Direct drawing (Unknown name)";
  return Format(IsVariableSymbolShape(shape) ? "%s (Variable symbol)" : "%s (Direct drawing)", eq_variable_name(shape));
}

std::string ElementLine(CEq* node) {
  switch (node->m_Type) {
    case EQ_CHAR:
    case EQ_ACCENT: return CharacterLine(node);
    case EQ_VARIABLE: return ShapeLine(node);
    case EQ_LARGEOP: {
      const EQ_SYMBOL* symbol = CEqn::eq_get_symbol(node->m_SubType);
      const std::uint32_t glyph = symbol ? symbol->m_Glyph : 0;
      return Utf8(Format("'%s' (Code in the above font: 0x%0X,  Symbol Name: %s)", CharacterOf(glyph).c_str(), glyph,
                         SymbolName(symbol).c_str()));
    }
    default: {  // integral
      const std::uint32_t glyph = node->m_CharInfo.m_CharCode;
      return Utf8(
          Format("'%s' (Code in the above font: 0x%0X,  Symbol Name: Inegral)", CharacterOf(glyph).c_str(), glyph));
    }
  }
}

// A space: its name and its width at the view size of its box.
std::string SpaceLine(CEqEdit& ed, CEq* node) {
  CEq* box = node->m_Parent;
  std::int32_t size = box ? box->m_Size : node->m_Size;
  if (box && box->m_Parent && box->m_Parent->m_Type == EQ_INTEGRAL) size = layout::IntegralSizeIndex(size);
  float points = ed.eq_get_size_full();
  if (size >= 0 && size < kSizeCount) points = ed.eq_get_value(ed.eq_get_size_unit(size), ed.eq_get_size_full());
  const auto kind = static_cast<char>(node->m_SubType & 0xFF);
  const float width = ed.eq_get_space_width(kind, ed.eq_get_view_size(points));
  return Format("%s  (View Rate Width: %s pt)", eq_space_name(kind), Number(width, 2).c_str());
}

// Cut at the length a line holds, never inside a character.
std::string Cut(std::string line) {
  if (line.size() <= kCharacterInfoLineBytes) return line;
  std::size_t end = kCharacterInfoLineBytes;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  line.resize(end);
  return line;
}

}  // namespace

CharacterInfoLines DescribeCurrentCharacter(CEqEdit& ed) {
  CharacterInfoLines lines;
  CEq* node = DescribedNode(ed);
  if (!node) {
    lines[4] = BoxLine(ed.m_CurBox, false);
  } else {
    switch (node->m_Type) {
      case EQ_CHAR:
      case EQ_ACCENT:
      case EQ_VARIABLE:
      case EQ_LARGEOP:
      case EQ_INTEGRAL:
        lines[0] = FontLine(ed, node);
        lines[1] = SizeAndStyleLine(ed, node);
        lines[2] = PointSizeLine(ed, node);
        lines[3] = ElementLine(node);
        lines[4] = StructureLine(node);
        break;
      case EQ_SPACE:
        lines[2] = SpaceLine(ed, node);
        lines[4] = node->m_Parent && IsTemplate(node->m_Parent->m_Parent) ? TemplateLine(node->m_Parent->m_Parent)
                                                                          : std::string();
        break;
      default: lines[4] = BoxLine(ed.m_CurBox, true); break;
    }
  }
  for (std::string& line : lines) line = Cut(std::move(line));
  return lines;
}

void UpdateCurrentCharacterInfo(ui::LPane& window, CEqEdit* equation) {
  if (!CEqPref::sShowCurrentCharInfo || !equation || !equation->m_Root) return;
  std::array<ui::LPane*, 5> panes{};
  for (std::size_t i = 0; i < panes.size(); ++i)
    if (!(panes[i] = window.FindPaneByID(kCharacterInfoLinePanes[i]))) return;
  const CharacterInfoLines lines = DescribeCurrentCharacter(*equation);
  for (std::size_t i = 0; i < panes.size(); ++i) panes[i]->SetDescriptor(lines[i]);
}

}  // namespace vorne
