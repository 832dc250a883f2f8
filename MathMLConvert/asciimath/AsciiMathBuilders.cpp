// The AsciiMath reader's builders: one node (or none) per element, its parts
// read again as content into the node's boxes, and the formatting of
// character nodes.
#include <cctype>
#include <charconv>

#include "MathMLConvert/asciimath/AsciiMathVocabulary.h"
#include "MathMLConvert/asciimath/CMlAsciiMath.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "foundation/QxfFormatNumbers.h"
#include "platform/core/Limits.h"

namespace {

// Style attributes a character node is compared with.
// Space kinds: "\ " a third of an em, "quad" an em, "qquad" two.
constexpr int kSpaceBlank = 5;
constexpr int kSpaceQuad = 6;
constexpr int kSpaceQquad = 14;
// The plain face as a run's own face: text says it outright.
constexpr int kTextPlainFace = 1;

// The face of text: upright, a bold face kept, the plain face said outright
// (no face would give letters the italic default).
int UprightTextFace(int face) {
  const int upright = face > 0 ? face & ~kMlFaceItalic : 0;
  return upright == 0 ? kTextPlainFace : upright;
}

// Whether every line of a centred column carries the flush-right mark; if
// so the marks are taken off.
bool TakeFlushRightMarks(std::vector<std::string>& lines) {
  std::vector<vorne::asciimath::MarkedLine> marked;
  for (const std::string& line : lines) {
    marked.push_back(vorne::asciimath::FlushRightMarkedLine(line));
    if (marked.back().first == std::string::npos) return false;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = lines[i].substr(marked[i].first, marked[i].length);
  return true;
}

template <class Node>
Node* Adopt(Node* node, const CMlAttribute& attribute, CMlTemplate* parent) {
  parent->AddChild(node);
  node->SetAttribute(attribute);
  return node;
}

const std::string& Argument(const st_asciimathconvertcommand& element, std::size_t i) {
  static const std::string kNone;
  return i < element.m_vArgument.size() ? element.m_vArgument[i] : kNone;
}

int AccentOf(const std::string& name) {
  if (name == "bar") return ACCENT_bar;
  if (name == "vec") return ACCENT_vec;
  if (name == "dot") return ACCENT_dot;
  if (name == "ddot") return ACCENT_ddot;
  if (name == "dddot") return ACCENT_dddot;
  if (name == "tilde") return ACCENT_tilde;
  return ACCENT_hat;
}

// One symbol, or a run of one character.
bool HoldsOneCharacter(const CMlBox& box) {
  if (box.GetNumOfChildren() != 1) return false;
  const CMlBase* child = box.GetChild(0);
  if (child->GetType() == kMlTypeSymbol) return true;
  const auto* run = dynamic_cast<const CMlCharacter*>(child);
  return run && run->m_strText.size() == 1;
}

bool IsAlphabetStyle(int style) { return style >= EQSTYLE_BLACKBOARD && style <= EQSTYLE_MONOSPACE; }

// The long arrow an arrow name stands for under or over text; -1 for none.
int LongArrowShapeAsciiMath(const std::string& arrow) {
  return arrow == "larr"   ? EQVAR_leftarrow
         : arrow == "rarr" ? EQVAR_rightarrow
         : arrow == "harr" ? EQVAR_leftrightarrow
                           : -1;
}

// The bracket kind of GetInside for parentheses.
constexpr int kInsideParenthesesAsciiMath = 1;

bool EndsWith(const std::string& text, std::string_view word) {
  return text.size() >= word.size() && text.compare(text.size() - word.size(), word.size(), word) == 0;
}

}  // namespace

bool CMlAsciiMath::ReadFraction(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                                CMlTemplate* parent) {
  const int templateNumber =
      element.m_uiType == kAsciiMathSlashFraction ? EQTEMP_slash_fraction : EQTEMP_vertical_fraction;
  auto* fraction = Adopt(new CMlFraction(templateNumber, -1), attribute, parent);
  if (!ReadContent(Argument(element, 0), attribute, fraction->GetDenoBox(), false)) return false;
  return element.m_vArgument.size() < 2 ||
         ReadContent(element.m_vArgument[1], attribute, fraction->GetNumeBox(), false);
}

bool CMlAsciiMath::ReadRoot(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                            CMlTemplate* parent) {
  if (element.m_vArgument.size() >= 2) {
    auto* root = Adopt(new CMlRoot(EQTEMP_root_of), attribute, parent);
    if (!ReadContent(element.m_vArgument[0], attribute, root->m_pIndexBox, false)) return false;
    return ReadContent(element.m_vArgument[1], attribute, root->m_pRadicandBox, false);
  }
  auto* root = Adopt(new CMlRoot(EQTEMP_sqrt), attribute, parent);
  return ReadContent(Argument(element, 0), attribute, root->m_pRadicandBox, false);
}

bool CMlAsciiMath::ReadUnderOver(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                                 CMlTemplate* parent) {
  auto* line = Adopt(new CMlUnderOver(EQTEMP_under, EQVAR_hline), attribute, parent);
  return ReadContent(Argument(element, 0), attribute, line->m_pContentBox, false);
}

bool CMlAsciiMath::ReadAccentUpper(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                                   CMlTemplate* parent) {
  const std::string& argument = Argument(element, 0);
  const AsciiMathElements parts = GetArrayOfCommands(argument, attribute, true, false);
  const std::size_t width = parts.size() > 1                           ? parts.size()
                            : parts.front().m_uiType == kAsciiMathText ? parts.front().m_strCommand.size()
                                                                       : 1;
  // An accent over one character sits on it; over more it needs the template.
  const int templateNumber = width >= 2 ? EQTEMP_upper_accent : -1;
  auto* accent =
      Adopt(new CMlAccent(EQACCENT_UPPER, AccentOf(element.m_strCommand), templateNumber), attribute, parent);
  if (!ReadContent(argument, attribute, accent->m_pContentBox, false)) return false;
  // An accent without the template belongs to a character; over anything
  // else (a root, nothing at all) it is written with the template, which
  // the equation text can hold.
  if (!accent->HasTemplate() && !HoldsOneCharacter(*accent->m_pContentBox))
    accent->m_iTemplateNumber = EQTEMP_upper_accent;
  return true;
}

bool CMlAsciiMath::ReadSpace(const st_asciimathconvertcommand& element, const CMlAttribute&, CMlTemplate* parent) {
  const int kind = element.m_strCommand == "quad"    ? kSpaceQuad
                   : element.m_strCommand == "qquad" ? kSpaceQquad
                                                     : kSpaceBlank;
  parent->AddChild(new CMlSpace(kind));
  return true;
}

bool CMlAsciiMath::ReadFence(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                             CMlTemplate* parent) {
  const std::string left = element.m_vParameter.size() > 0 ? element.m_vParameter[0] : "";
  const std::string right = element.m_vParameter.size() > 1 ? element.m_vParameter[1] : "";
  const std::string& inside = Argument(element, 0);
  if (left == vorne::asciimath::kInvisibleLeft && right == vorne::asciimath::kInvisibleRight) {
    // A column without brackets is lines: in parentheses set flush left, as
    // AsciiMath readers set it, in square brackets centred, and flush right
    // when every line in square brackets carries the mark of such lines.
    st_asciimathconvertcommand column;
    const bool wholeEquation = parent->GetType() == kMlTypeTopEquation && parent->GetNumOfChildren() == 0;
    int alignment = kMultiLineFlushLeft;
    bool rows = false;
    if (!(wholeEquation && m_bRootRowShared)) {
      rows = GetMatrixCommand(inside, column, '(', ')');
      if (!rows) {
        rows =
            GetMatrixCommand(inside, column, vorne::asciimath::kCentredLineOpen, vorne::asciimath::kCentredLineClose);
        alignment = kMultiLineCentred;
      }
    }
    if (rows && column.m_vParameter.size() == 2 && column.m_vParameter[1] == "1") {
      if (alignment == kMultiLineCentred && TakeFlushRightMarks(column.m_vArgument)) alignment = kMultiLineFlushRight;
      auto* lines =
          Adopt(new CMlMultiLine(alignment, 0, static_cast<int>(column.m_vArgument.size())), attribute, parent);
      for (std::size_t i = 0; i < column.m_vArgument.size(); ++i)
        if (!ReadContent(column.m_vArgument[i], attribute, static_cast<CMlTemplate*>(lines->m_lineBoxes[i]), false))
          return false;
      return true;
    }
    return inside.empty() || ReadContent(inside, attribute, parent, true);
  }
  bool known = false;
  CMlFence* fence = CreateFence(left, right, attribute, parent, &known);
  if (!fence) return false;
  return ReadContent(inside, attribute, fence->m_pContentBox, true);
}

CMlFence* CMlAsciiMath::CreateFence(const std::string& left, const std::string& right, const CMlAttribute& attribute,
                                    CMlTemplate* parent, bool* ok) {
  const bool noLeft = left == vorne::asciimath::kInvisibleLeft;
  const bool noRight = right == vorne::asciimath::kInvisibleRight;
  const int leftShape = noLeft ? -1 : GetFenceVariable(left);
  const int rightShape = noRight ? -1 : GetFenceVariable(right);
  if (ok) *ok = (noLeft || leftShape != -1) && (noRight || rightShape != -1);
  const int templateNumber = noRight ? EQTEMP_left : noLeft ? EQTEMP_right : EQTEMP_left_right;
  return Adopt(new CMlFence(templateNumber, leftShape, rightShape), attribute, parent);
}

int CMlAsciiMath::GetFenceVariable(const std::string& name) {
  for (const auto& row : vorne::asciimath::kFenceNames) {
    if (name == row.left) return row.leftShape;
    if (name == row.right) return row.rightShape;
  }
  return -1;
}

bool CMlAsciiMath::ReadSymbol(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                              CMlTemplate* parent, st_asciimathconvertcommand* next, bool* consumed) {
  if (consumed) *consumed = false;
  auto readOperand = [&](CMlBox* body) {
    if (!next) return true;
    if (!ReadCommand(*next, attribute, body, nullptr, nullptr)) return false;
    if (consumed) *consumed = true;
    return true;
  };
  st_convertintegraldata integral{};
  if (CMlEntities::GetImportIntegralDataByAsciiMath(element.m_strCommand, m_param.platform, m_param.version,
                                                    integral)) {
    auto* node = Adopt(new CMlIntegral(EQTEMP_int_box, integral.signFlag != 0, integral.kind, integral.count),
                       attribute, parent);
    return readOperand(node->m_pBodyBox);
  }
  st_convertsumdata sum{};
  if (CMlEntities::GetImportSumDataByAsciiMath(element.m_strCommand, m_param.platform, m_param.version, sum)) {
    auto* node = Adopt(new CMlSum(EQTEMP_op_box, sum.symbol), attribute, parent);
    return readOperand(node->m_pBodyBox);
  }
  std::string matched;
  return CreateSymbol(CMlEntities::GetSymbolIdByAsciiMath(element.m_strCommand, matched), 0, attribute, parent);
}

bool CMlAsciiMath::ReadText(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                            CMlTemplate* parent) {
  return CreateCharacter(element.m_strCommand, 0, attribute, parent);
}

bool CMlAsciiMath::ReadMatrix(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                              CMlTemplate* parent) {
  int rows = 0;
  int columns = 0;
  if (element.m_vParameter.size() < 2) return false;
  const std::string& rowText = element.m_vParameter[0];
  const std::string& columnText = element.m_vParameter[1];
  std::from_chars(rowText.data(), rowText.data() + rowText.size(), rows);
  std::from_chars(columnText.data(), columnText.data() + columnText.size(), columns);
  if (rows <= 0 || columns <= 0 || static_cast<std::size_t>(rows) * columns > vorne::limits::kMaxFormulaTableCells ||
      element.m_vArgument.size() != static_cast<std::size_t>(rows) * columns) {
    SetError(kMlErrorNotAsciiMath, "CMlAsciiMath::ReadArray");
    return false;
  }
  auto* matrix = Adopt(new CMlMatrix(rows, columns, 0, 1), attribute, parent);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (!ReadContent(element.m_vArgument[row * columns + column], attribute, matrix->GetElementBox(row, column),
                       false))
        return false;
      matrix->SetProperty(row, column, kAlignCentre, 0, false, false);
    }
  }
  return true;
}

bool CMlAsciiMath::ReadLongArrow(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                                 CMlTemplate* parent) {
  const int shape = LongArrowShapeAsciiMath(Argument(element, 1));
  if (shape == -1) {
    SetError(kMlErrorNotAsciiMath, "CMlAsciiMath::ReadLongArrow");
    return false;
  }
  auto* node = Adopt(new CMlLongArrow(EQTEMP_longarrow_over, shape), attribute, parent);
  return ReadContent(Argument(element, 0), attribute, node->m_pUpperBox, false);
}

bool CMlAsciiMath::ReadBrace(const st_asciimathconvertcommand& element, const st_asciimathconvertcommand* label,
                             const CMlAttribute& attribute, CMlTemplate* parent) {
  const bool over = element.m_strCommand == "obrace";
  if (label) {
    auto* node = Adopt(new CMlUpperLowerHorizontal(over ? EQTEMP_upper_horizontal : EQTEMP_lower_horizontal,
                                                   over ? EQVAR_overbrace : EQVAR_underbrace),
                       attribute, parent);
    return ReadContent(Argument(element, 0), attribute, node->m_pBaseBox, false) &&
           ReadContent(Argument(*label, 0), attribute, node->m_pLabelBox, false);
  }
  auto* node = Adopt(new CMlUnderOver(over ? EQTEMP_over : EQTEMP_under, over ? EQVAR_overbrace : EQVAR_underbrace),
                     attribute, parent);
  return ReadContent(Argument(element, 0), attribute, node->m_pContentBox, false);
}

bool CMlAsciiMath::ReadLimitSet(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                                CMlTemplate* parent) {
  const bool over = element.m_strCommand == "overset";
  const std::string& limit = Argument(element, 0);
  const std::string base = RemoveBlank(Argument(element, 1));
  std::size_t end = 0;
  const std::string baseInside = GetInside(kInsideParenthesesAsciiMath, base, end);
  const std::string& bare = end == base.size() && !baseInside.empty() ? baseInside : base;
  // Under a long arrow with text above, the arrow takes the text below too.
  if (!over) {
    const AsciiMathElements parts = GetArrayOfCommands(bare, attribute, true, false);
    if (parts.size() == 1 && parts.front().m_uiType == kAsciiMathStackrel) {
      const st_asciimathconvertcommand& arrow = parts.front();
      if (const int shape = LongArrowShapeAsciiMath(Argument(arrow, 1)); shape != -1) {
        auto* node = Adopt(new CMlLongArrow(EQTEMP_longarrow_under_over, shape), attribute, parent);
        return ReadContent(Argument(arrow, 0), attribute, node->m_pUpperBox, false) &&
               ReadContent(limit, attribute, node->m_pLowerBox, false);
      }
    }
  }
  if (const int shape = LongArrowShapeAsciiMath(bare); shape != -1) {
    auto* node =
        Adopt(new CMlLongArrow(over ? EQTEMP_longarrow_over : EQTEMP_longarrow_under, shape), attribute, parent);
    return ReadContent(limit, attribute, over ? node->m_pUpperBox : node->m_pLowerBox, false);
  }
  auto* node = Adopt(new CMlScript(over ? EQTEMP_over_script : EQTEMP_under_script), attribute, parent);
  return ReadContent(bare, attribute, node->m_pBaseBox, false) &&
         ReadContent(limit, attribute, over ? node->m_pUpperBox : node->m_pLowerBox, false);
}

bool CMlAsciiMath::ReadStandard(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                                CMlTemplate* parent) {
  CMlAttribute upright = attribute;
  upright.m_bExist = true;
  upright.m_iFace = 0;
  return CreateCharacter(element.m_strCommand, 0, upright, parent);
}

bool CMlAsciiMath::ReadAttributeText(const st_asciimathconvertcommand& element, const CMlAttribute& attribute,
                                     CMlTemplate* parent) {
  CMlAttribute text = attribute;
  text.m_bExist = true;
  text.m_iStyle = EQSTYLE_TEXT;
  return CreateCharacter(Argument(element, 0), 0, text, parent);
}

bool CMlAsciiMath::CreateSymbol(int id, int variant, const CMlAttribute& attribute, CMlTemplate* parent) {
  Adopt(new CMlSymbol(id, variant), attribute, parent);
  return true;
}

bool CMlAsciiMath::CreateCharacter(const std::string& text, int variant, const CMlAttribute& attribute,
                                   CMlTemplate* parent) {
  // An empty run ("" or text()) has nothing to show, and the equation text
  // has no form for it; line ends and tabs inside quotes are spaces there.
  if (text.empty()) return true;
  std::string shown = text;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) c = ' ';
  // A character run holds single bytes: a character beyond ASCII becomes the
  // symbol, two-byte character or Unicode character that holds it, so that
  // its UTF-8 bytes are never read as three or four other letters. Text is
  // one run of the text style whatever it holds, so that the editor finds
  // no function name or variable in it ("\\superr" is no "sup").
  const bool isText = attribute.m_bExist && attribute.m_iStyle == EQSTYLE_TEXT;
  const CMlAttribute textRun = isText ? TextRunAttribute(attribute) : CMlAttribute();
  // A character of text beyond ASCII is no symbol either: it stays a
  // character of the text, in the text style.
  CMlAttribute textCharacter = attribute;
  textCharacter.m_iFace = UprightTextFace(attribute.m_iFace);
  std::string run;
  auto flushRun = [&] {
    if (run.empty()) return;
    Adopt(new CMlCharacter(run, false, variant), isText ? textRun : GetCharacterAttribute(run, attribute), parent);
    run.clear();
  };
  for (std::size_t i = 0; i < shown.size();) {
    const std::size_t length = Utf8CharacterLength(shown, i);
    if (length == 1) {
      run += shown[i++];
      continue;
    }
    const std::string character = shown.substr(i, length);
    i += length;
    flushRun();
    const std::uint32_t code = Utf8CodePoint(character);
    if (isText) {
      const std::string twoByte = IsGeneralPunctuation(character) ? std::string() : TwoByteCode(character);
      if (!twoByte.empty())
        Adopt(new CMlCharacter(twoByte, true, variant), textCharacter, parent);
      else
        Adopt(new CMlUnicode(code, variant), textCharacter, parent);
    } else if (const int symbol = CMlEntities::GetSymbolId(code); symbol != -1) {
      Adopt(new CMlSymbol(symbol, variant), attribute, parent);
    } else if (const std::string twoByte = TwoByteCode(character); !twoByte.empty()) {
      Adopt(new CMlCharacter(twoByte, true, variant), attribute, parent);
    } else {
      Adopt(new CMlUnicode(code, variant), attribute, parent);
    }
  }
  flushRun();
  return true;
}

CMlAttribute CMlAsciiMath::TextRunAttribute(const CMlAttribute& attribute) {
  // As the LaTeX reader makes the run of "\\text{...}": an upright face,
  // the style's size left to the style, and the font of the math around
  // named when the text style's own font is another.
  CMlAttribute result = attribute;
  result.m_bExist = true;
  result.m_iStyle = EQSTYLE_TEXT;
  result.m_iFace = UprightTextFace(result.m_iFace);
  const CMlAttribute& reference = m_aStyle[EQSTYLE_TEXT];
  if (result.m_dSize == reference.m_dSize) result.m_dSize = -1;
  if (result.m_iFace == reference.m_iFace) result.m_iFace = kMlFaceUnset;
  if (!result.m_strFontName.empty() && !CMlAttribute::SameText(result.m_strFontName, reference.m_strFontName))
    result.m_iFontIndex = m_preference.GetFontNameIndex(result.m_strFontName, true);
  return result;
}

CMlAttribute CMlAsciiMath::GetCharacterAttribute(const std::string& text, const CMlAttribute& attribute) const {
  CMlAttribute result = attribute;
  int defaultIndex = EQSTYLE_DEFAULT;
  if (attribute.m_bExist && IsAlphabetStyle(attribute.m_iStyle)) {
    result = m_aStyle[EQSTYLE_VARIABLE];
    result.m_iStyle = attribute.m_iStyle;
    result.m_iFontIndex = -1;
    result.m_iFace = 0;
    defaultIndex = EQSTYLE_VARIABLE;
  } else {
    const unsigned char first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    defaultIndex = std::isalpha(first) ? EQSTYLE_VARIABLE : std::isdigit(first) ? EQSTYLE_NUMBER : EQSTYLE_DEFAULT;
    result = m_aStyle[defaultIndex];
  }
  if (attribute.m_bExist && attribute.m_iFace != kMlFaceUnset && attribute.m_iFace != result.m_iFace)
    result.m_iFace = attribute.m_iFace;

  // A font whose name says bold or italic: the face flags and the name must
  // not say it twice.
  struct StyleWord {
    std::string_view word;
    int flags;
  };
  static constexpr StyleWord kStyleWords[] = {
      {"Bold Italic", kMlFaceBold | kMlFaceItalic}, {"Italic", kMlFaceItalic}, {"Bold", kMlFaceBold}};
  for (const StyleWord& style : kStyleWords) {
    if (!EndsWith(result.m_strFontName, style.word)) continue;
    if ((result.m_iFace & style.flags) == style.flags)
      result.m_iFace &= ~style.flags;
    else
      result.m_strFontName.resize(result.m_strFontName.size() - style.word.size());
  }

  result.m_bExist = true;
  if (result == m_aStyle[defaultIndex] && result.m_iNudgeX == 0 && result.m_iNudgeY == 0) result.m_bExist = false;
  return result;
}
