/*
 * Turns a tree of CMlBase nodes into text, one line for each node, so that a test can compare a
 * whole tree with one string. DumpTree starts a depth-first walk at depth 0; DumpNode writes a
 * node's indentation, its description and its own attribute, then goes down into its children, so
 * a parent stands before its content. Describe finds the node's class by a chain of casts, and
 * DumpAttribute leaves out the fields that hold their unset values. The walk appends to a single
 * string passed by reference.
 */
#include "MathMLConvert/tests/TreeDump.h"

#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlComment.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlPhantom.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSlot.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlTopEquation.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "MathMLConvert/tree/CMlWide.h"

namespace {

using std::to_string;

// The text goes out unescaped, so a quote mark or line break inside it appears as it is in the
// dump.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Kind 0 adds nothing, and any other kind brings its own leading blank, so callers append the
// result directly.
std::string Strut(int kind) { return kind ? " strut=" + to_string(kind) : ""; }

// Values 1 and 2 give "[1,2]"; an empty vector gives "[]".
std::string List(const std::vector<int>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + to_string(values[i]);
  return text + "]";
}

// Class name and key numbers of one node.
std::string Describe(const CMlBase* node) {
  // A dynamic_cast also matches classes derived from its target, so a class has to be tested
  // before any of its bases. That is why the general CMlTemplate is tried last, and a new
  // container class must go above it or it is dumped as "Template".
  if (auto* n = dynamic_cast<const CMlCharacter*>(node))
    return "Character " + Quoted(n->m_strText) + (n->m_bTwoByte ? " word" : "") + Strut(n->m_iStrutKind);
  if (auto* n = dynamic_cast<const CMlSymbol*>(node))
    return "Symbol " + to_string(n->m_iSymbolId) + Strut(n->m_iStrutKind);
  if (auto* n = dynamic_cast<const CMlUnicode*>(node))
    return "Unicode " + to_string(n->m_uiCode) + Strut(n->m_iStrutKind);
  if (auto* n = dynamic_cast<const CMlSpace*>(node)) return "Space " + to_string(n->m_iKind);
  if (auto* n = dynamic_cast<const CMlAlign*>(node)) return n->m_bFlushRightBefore ? "Align right" : "Align";
  if (auto* n = dynamic_cast<const CMlComment*>(node)) return "Comment " + Quoted(n->m_strText);
  if (dynamic_cast<const CMlTopEquation*>(node)) return "TopEquation";
  if (auto* n = dynamic_cast<const CMlBox*>(node)) return n->m_bHasAlignMark ? "Box align" : "Box";
  if (dynamic_cast<const CMlPhantom*>(node)) return "Phantom";
  if (auto* n = dynamic_cast<const CMlAccent*>(node))
    return "Accent t=" + to_string(n->m_iTemplateNumber) + " placement=" + to_string(n->m_iPlacement) +
           " code=" + to_string(n->m_iAccentCode);
  if (auto* n = dynamic_cast<const CMlFence*>(node)) {
    std::string text = "Fence t=" + to_string(n->m_iTemplateNumber) + " left=" + to_string(n->m_iLeftShape) +
                       " right=" + to_string(n->m_iRightShape);
    // The attribute follows without a blank, as in "leftAttr{size=12}". If the flag is set but the
    // attribute itself is not present, "leftAttr" stands alone.
    if (n->m_bHasLeftAttribute) text += " leftAttr" + DumpAttribute(n->m_LeftAttribute);
    if (n->m_bHasRightAttribute) text += " rightAttr" + DumpAttribute(n->m_RightAttribute);
    return text;
  }
  if (auto* n = dynamic_cast<const CMlFraction*>(node))
    return "Fraction t=" + to_string(n->m_iTemplateNumber) + " shape=" + to_string(n->m_iShape);
  // The letter before the parenthesis tells which way m_bIntegralSymbol is set, so two integrals
  // with equal parameters still differ in the dump.
  if (auto* n = dynamic_cast<const CMlIntegral*>(node))
    return "Integral t=" + to_string(n->m_iTemplateNumber) + (n->m_bIntegralSymbol ? " I(" : " V(") +
           to_string(n->m_iFirstSymbolParameter) + "," + to_string(n->m_iSecondSymbolParameter) + ")";
  if (auto* n = dynamic_cast<const CMlLongArrow*>(node))
    return "LongArrow t=" + to_string(n->m_iTemplateNumber) + " shape=" + to_string(n->m_iShape);
  if (auto* n = dynamic_cast<const CMlMatrix*>(node)) {
    std::string text = "Matrix rows=" + to_string(n->m_iRows) + " cols=" + to_string(n->m_iColumns) +
                       " params=" + to_string(n->m_iFirstMatrixParameter) + "," +
                       to_string(n->m_iSecondMatrixParameter);
    // Cells whose properties differ from what the constructor gave them.
    for (int r = 0; r < n->m_iRows; ++r)
      for (int c = 0; c < n->m_iColumns; ++c) {
        // The pointer is dereferenced unchecked: GetProperty must give a property for each row and
        // column inside the matrix's counts.
        const st_matrixproperty& p = *n->GetProperty(r, c);
        // The pair is compared crosswise, the first cell value with the second matrix parameter.
        // With params=1,2 a cell holding 2,1 and no lines is left out, while one holding 1,2 is
        // listed.
        if (p.firstCellValue == n->m_iSecondMatrixParameter && p.secondCellValue == n->m_iFirstMatrixParameter &&
            !p.horizontalLine && !p.verticalLine)
          continue;
        // A cell in row 0, column 1 with values 3 and 4 and a horizontal line gives "
        // cell(0,1)=3,4H".
        text += " cell(" + to_string(r) + "," + to_string(c) + ")=" + to_string(p.firstCellValue) + "," +
                to_string(p.secondCellValue) + (p.horizontalLine ? "H" : "") + (p.verticalLine ? "V" : "");
      }
    return text;
  }
  if (auto* n = dynamic_cast<const CMlMid*>(node)) return "Mid shape=" + to_string(n->m_iSeparatorShape);
  if (auto* n = dynamic_cast<const CMlMultiLine*>(node))
    return "MultiLine h=" + to_string(n->m_iHorizontalAlignment) + " v=" + to_string(n->m_iVerticalAlignment) +
           " lines=" + to_string(n->m_iLines);
  if (auto* n = dynamic_cast<const CMlMultiScript*>(node))
    return "MultiScript left=" + List(n->m_leftTemplateNumbers) + " right=" + List(n->m_rightTemplateNumbers);
  if (auto* n = dynamic_cast<const CMlRoot*>(node)) return "Root t=" + to_string(n->m_iTemplateNumber);
  if (auto* n = dynamic_cast<const CMlScript*>(node)) return "Script t=" + to_string(n->m_iTemplateNumber);
  if (auto* n = dynamic_cast<const CMlSlot*>(node)) return "Slot t=" + to_string(n->m_iTemplateNumber);
  if (auto* n = dynamic_cast<const CMlSum*>(node))
    return "Sum t=" + to_string(n->m_iTemplateNumber) + " op=" + to_string(n->m_iOperatorSymbol);
  if (auto* n = dynamic_cast<const CMlTempBox*>(node)) return "TempBox frame=" + to_string(n->m_iFrameKind);
  if (auto* n = dynamic_cast<const CMlThrough*>(node))
    return "Through strike=" + to_string(n->m_iStrikeShape) + " accent=" + to_string(n->m_iAccentCode);
  if (auto* n = dynamic_cast<const CMlUnderOver*>(node))
    return "UnderOver t=" + to_string(n->m_iTemplateNumber) + " shape=" + to_string(n->m_iShape);
  if (auto* n = dynamic_cast<const CMlUpperLowerHorizontal*>(node))
    return "UpperLowerHorizontal t=" + to_string(n->m_iTemplateNumber) + " shape=" + to_string(n->m_iShape);
  if (auto* n = dynamic_cast<const CMlWide*>(node)) return "Wide id=" + to_string(n->m_iWideAccentId);
  if (dynamic_cast<const CMlTemplate*>(node)) return "Template";
  // A node that matches no cast still gets a line, told apart by its type number.
  return "Node type=" + to_string(node->GetType());
}

// The node must not be null, as it is dereferenced at once. Each level of the tree costs one level
// of recursion.
void DumpNode(const CMlBase* node, int depth, std::string& out) {
  out.append(std::size_t(depth) * 2, ' ');
  out += Describe(node);
  // The separating blank is added only when there is attribute text, so a line never ends in a
  // stray blank that an expected text would have to repeat.
  const std::string attribute = DumpAttribute(node->GetAttribute());
  if (!attribute.empty()) out += " " + attribute;
  out += '\n';
  // Being a CMlTemplate decides whether there are children to visit; other nodes end the
  // recursion.
  if (auto* container = dynamic_cast<const CMlTemplate*>(node))
    for (const CMlBase* child : container->Children()) DumpNode(child, depth + 1, out);
}

}  // namespace

// An attribute that is not present can still give "{class=3}" when its spacing class is set, and a
// present one with nothing set gives "{}". Tests rely on the difference between "{}" and no
// braces.
std::string DumpAttribute(const CMlAttribute& a) {
  // The spacing class stands apart from the formatting, which may be absent.
  const std::string spacingClass =
      a.m_iSpacingClass == kMlSpacingClassUnset ? "" : "class=" + to_string(a.m_iSpacingClass);
  if (!a.m_bExist) return spacingClass.empty() ? "" : "{" + spacingClass + "}";
  std::string fields;
  auto add = [&](const std::string& field) { fields += (fields.empty() ? "" : " ") + field; };
  if (!spacingClass.empty()) add(spacingClass);
  // Either offset brings out the pair: 3 and 0 give "nudge=3,0".
  if (a.m_iNudgeX || a.m_iNudgeY) add("nudge=" + to_string(a.m_iNudgeX) + "," + to_string(a.m_iNudgeY));
  // Zero means unset here, so a colour of 0 is not shown. The value is padded to six hex digits,
  // 0xff10 becoming "00ff10".
  if (a.m_uiColor) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06x", a.m_uiColor);
    add(std::string("color=") + hex);
  }
  if (a.m_iColorIndex) add("ci=" + to_string(a.m_iColorIndex));
  // From here the unset number is -1, so a size, face, font index or style of 0 is a real value
  // and is written. The unit follows the size directly, as in "size=12pt".
  if (a.m_dSize != -1) add("size=" + FormatShortest6(a.m_dSize) + a.m_strSizeUnit);
  if (a.m_iFace != -1) add("face=" + to_string(a.m_iFace));
  if (!a.m_strFontName.empty()) add("font=" + Quoted(a.m_strFontName));
  if (a.m_iFontIndex != -1) add("fi=" + to_string(a.m_iFontIndex));
  if (a.m_iStyle != -1) add("style=" + to_string(a.m_iStyle));
  return "{" + fields + "}";
}

std::string DumpTree(const CMlBase* root) {
  std::string out;
  // A null root gives an empty string.
  if (root) DumpNode(root, 0, out);
  return out;
}
