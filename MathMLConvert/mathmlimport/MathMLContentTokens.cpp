// Content tokens: numbers, identifiers and function wrappers, and the
// operator forms of an apply whose operator is a symbol, an identifier or a
// function.
#include <xercesc/dom/DOMNode.hpp>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "foundation/QxfFormatNumbers.h"
#include "MathMLConvert/xml/XmlText.h"

namespace {

// Writes content numbers, identifiers and function wrappers into the equation tree, and the call
// form of an apply, such as f(x,y). Text and entity references first become token parts, each a
// symbol or a plain text, which are then written as symbols or characters. Child elements go back
// through ReadNodeList or ReadChildNode to the general dispatch, so nested markup may stand inside
// a token. Parentheses come from a fence whose content box takes the place of the target for
// whatever follows. A reader that returns false stops the whole read.
constexpr int kContentElementOfSymbol = 226;
const char* const kContentUnknownCharacter = "?";

// One part of a number or an identifier: a symbol or a text.
struct TokenPart {
  bool isSymbol = false;
  // Counts only while isSymbol holds; -1 is also what GetSymbolId gives for a character or name it
  // lacks.
  int symbol = -1;
  std::string text;
};

// The part a text node gives; false when it gives none.
bool PartOfText(const CMlXMLNode& node, TokenPart& part) {
  // A node not marked as multi-byte gives its whole text, with RemoveSpace applied. Any other node
  // gives a single part made from one character, found by the loop below.
  if (!node.IsMultiByte()) {
    part.isSymbol = false;
    part.text = CMlMathML::RemoveSpace(node.GetNodeValue());
    return !part.text.empty();
  }
  const XMLCh* value = node.GetDOMNode()->getNodeValue();
  for (; value != nullptr && *value != 0; ++value) {
    // Codes below the first printable one are passed over. The first code that gets past this test
    // decides the result, since each branch after it returns.
    if (*value < vorne::xml::kFirstPrintableCode) continue;
    const std::uint16_t code = *value;
    if (code <= vorne::xml::kLastSevenBitCode) {
      part.isSymbol = false;
      part.text = std::string(1, static_cast<char>(code));
      return true;
    }
    if (const int symbol = CMlEntities::GetSymbolId(code); symbol != -1) {
      part.isSymbol = true;
      part.symbol = symbol;
      return true;
    }
    // A character with no stand-in text makes no part, never an unknown symbol.
    part.isSymbol = false;
    part.text = CMlEntities::GetReplaceableText(code);
    return !part.text.empty();
  }
  return false;
}

bool IsSetOperatorName(const std::string& name) {
  for (const char* setOperator :
       {"in", "notin", "subset", "prsubset", "notsubset", "notprsubset", "union", "intersect", "setdiff"})
    if (name == setOperator) return true;
  return false;
}

}  // namespace

int CMlMathML::GetNumOfElement(const MathMLChildren& list, int start) { return list.ElementCountFrom(start); }

// Warns about the first element left unread and names only that one, even if more follow. Elements
// are counted from 1 starting at index start, so used = 1 looks for the second element; if there
// is none, no warning is set.
void CMlMathML::WarnUnreadArguments(const MathMLChildren& list, int start, int used, const std::string& holder) {
  CMlXMLNode first;
  if (list.ElementFrom(used + 1, start, first)) SetWarning(kMlWarnContentIgnored, holder + ": " + first.GetNodeName());
}

// Works in two passes: the loop collects up to two parts, then the box is chosen and the parts are
// written into it. For type rational, 3<sep/>4 fills parts[0] with 3 and parts[1] with 4, and the
// second pass writes 3, / and 4.
bool CMlMathML::ReadCN(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const std::string type = element.GetAttrValue("type");
  const std::string base = element.GetAttrValue("base");
  const bool twoParts = type == "rational" || type == "complex-cartesian" || type == "complex-polar";
  const MathMLChildren children(element);
  TokenPart parts[2];
  bool partSet[2] = {false, false};
  // The slot being filled. It moves to 1 only for a two-part type, so a plain number leaves the
  // loop after its first usable part.
  int k = 0;
  bool elementsRead = false;
  for (int i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.GetItem(i);
    // Inside the loop this is the node kind and hides the number type of the same name, which is
    // tested again only after the loop.
    const int type = child.GetNodeType();
    if (type == kXmlNodeEntityReference || type == kXmlNodeText) {
      TokenPart part;
      if (type == kXmlNodeEntityReference) {
        part.isSymbol = true;
        part.symbol = CMlEntities::GetSymbolId(child.GetNodeName());
        if (part.symbol == -1) continue;  // a name the symbol table lacks stands for nothing it could write
      } else if (!PartOfText(child, part)) {
        continue;
      }
      parts[k] = part;
      partSet[k] = true;
      if (twoParts && k == 0) {
        k = 1;
        continue;
      }
      break;
    }
    if (type != kXmlNodeElement) continue;
    if (k == 0) {
      // ReadNodeList writes all the child elements in one go, so the flag keeps a second element
      // from writing them again. They go straight to the target, ahead of the parts, which are
      // written after the loop.
      if (!elementsRead && !ReadNodeList(children, attribute, target, 0, false)) return false;
      elementsRead = true;
    } else if (child.GetNodeName() != "sep") {
      // After the first part of a two-part number, sep is the only element accepted; any other one
      // makes the read fail.
      SetError(kMlErrorIllegalMathML, "CMlMathML::ReadCN");
      return false;
    }
  }

  CMlTemplate* box = target;
  // A base other than 10 puts the number in the base box of a script column and the base in its
  // lower right box, so FF with base 16 becomes FF with subscript 16. This test comes first, so a
  // polar number with such a base gets no Polar( ) around it.
  if (!base.empty() && base != "10") {
    CMlMultiScript* column = AppendScriptColumn(target, attribute, EQTEMP_subscript);
    if (!CreateCharacter(base, 0, attribute, column->GetRightDownScriptBox(0))) return false;
    box = column->GetBaseBox();
  } else if (type == "complex-polar") {
    if (!CreateCharacter("Polar", 0, attribute, target)) return false;
    CMlFence* fence = CreateFence("(", ")", 0, 0, attribute, target);
    if (!fence) return false;
    box = fence->m_pContentBox;
  }
  auto writePart = [&](const TokenPart& part, bool evenEmpty) {
    if (part.isSymbol) return CreateSymbol(part.symbol, 0, attribute, box);
    if (part.text.empty() && !evenEmpty) return true;
    return part.text.empty() || CreateCharacter(part.text, 0, attribute, box);
  };
  if (partSet[0] && !writePart(parts[0], false)) return false;
  if (twoParts) {
    // With the parts 2 and 5 the three types give 2/5, 2+5i and Polar(2,5). The separator is
    // written even when the second part was not set.
    const char* separator = type == "rational" ? "/" : type == "complex-cartesian" ? "+" : ",";
    if (!CreateCharacter(separator, 0, attribute, box)) return false;
    if (partSet[1] && !writePart(parts[1], true)) return false;
    if (type == "complex-cartesian" && !CreateCharacter("i", 0, attribute, box)) return false;
  }
  return true;
}

bool CMlMathML::ReadCI(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const std::string type = element.GetAttrValue("type");
  const MathMLChildren children(element);
  bool elementsRead = false;
  for (int i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.GetItem(i);
    const int nodeType = child.GetNodeType();
    if (nodeType == kXmlNodeElement) {
      // One call writes all the child elements at the place of the first one; later elements in
      // the loop are only passed over.
      if (!elementsRead && !ReadNodeList(children, attribute, target, 0, false)) return false;
      elementsRead = true;
      continue;
    }
    if (nodeType == kXmlNodeEntityReference) {
      const int symbol = CMlEntities::GetSymbolId(child.GetNodeName());
      if (symbol != -1 && !CreateSymbol(symbol, 0, attribute, target)) return false;
      // A name the symbol table lacks is read as the characters it stands for.
      const MathMLChildren expansion(child);
      // The test of symbol in the loop condition keeps a reference already written as a symbol
      // from being written again through its expansion.
      for (int k = 0; symbol == -1 && k < expansion.GetLength(); ++k)
        if (expansion.GetItem(k).GetNodeType() == kXmlNodeText &&
            !ReadTextNode(expansion.GetItem(k), attribute, target, nullptr, nullptr, ""))
          return false;
      continue;
    }
    TokenPart part;
    if (nodeType != kXmlNodeText || !PartOfText(child, part)) continue;
    if (type == "set") {
      CMlXMLNode first;
      const CMlXMLNode parent = element.GetParentNode();
      // An identifier of type set gets the extra symbol in front unless its parent's first element
      // is a set operator. Under an apply that begins with union, A is written alone; under one
      // that begins with plus, the symbol comes first.
      const bool underSetOperator = parent.GetNodeType() == kXmlNodeElement &&
                                    MathMLChildren(parent).ElementFrom(1, 0, first) &&
                                    IsSetOperatorName(first.GetNodeName());
      if (!underSetOperator && !CreateSymbol(kContentElementOfSymbol, 0, attribute, target)) return false;
    }
    // The face is changed on a copy, so the entity references and child elements of the same
    // identifier keep the caller's attribute.
    CMlAttribute copy = attribute;
    if (type == "vector" || type == "list") copy.m_iFace = kMlFaceItalic;
    const bool ok = part.isSymbol
                        ? CreateSymbol(part.symbol, 0, copy, target)
                        : CreateCharacter(part.text.empty() ? kContentUnknownCharacter : part.text, 0, copy, target);
    if (!ok) return false;
  }
  return true;
}

bool CMlMathML::ReadFN(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const MathMLChildren children(element);
  const int count = GetNumOfElement(children, 0);
  CMlXMLNode first;
  CMlTemplate* box = target;
  // Parentheses are needed only when the function is itself an expression: two or more elements,
  // or a single apply. A wrapper around one ci stays bare.
  if (count >= 2 || (count == 1 && children.ElementFrom(1, 0, first) && first.GetNodeName() == "apply")) {
    CMlFence* fence = CreateFence("(", ")", 0, 0, attribute, target);
    if (!fence) return false;
    box = fence->m_pContentBox;
  }
  return ReadNodeList(children, attribute, box, 0, false);
}

bool CMlMathML::ReadCSymbol(const CMlXMLNode& op, const MathMLChildren& list, const CMlAttribute& attribute,
                            CMlTemplate* target, const std::string& name, int start) {
  // A csymbol goes through ReadNode and so reaches the csymbol branch of the dispatch; any other
  // name is read as an identifier.
  const bool written =
      name == "csymbol" ? ReadNode(op, attribute, target, nullptr, nullptr, false) : ReadCI(op, attribute, target);
  if (!written) return false;
  const int count = GetNumOfElement(list, start);
  // An operator without arguments is written alone, with no empty parentheses after it.
  if (count == 0) return true;
  CMlFence* fence = CreateFence("(", ")", 0, 0, attribute, target);
  if (!fence) return false;
  return ReadSeparated(list, attribute, fence->m_pContentBox, 1, count, start, ",");
}

bool CMlMathML::ReadCIFunction(const CMlXMLNode& op, const MathMLChildren& list, const CMlAttribute& attribute,
                               CMlTemplate* target, const std::string& name, int start) {
  return ReadCSymbol(op, list, attribute, target, name, start);
}

bool CMlMathML::ReadFNInApply(const CMlXMLNode&, const MathMLChildren& list, const CMlAttribute& attribute,
                              CMlTemplate* target, const std::string& name, int) {
  // Counts from index 0, so the function itself is element 1 and its argument element 2. Only a
  // count of exactly two gives the form f(x); with more, just the function is written and a
  // warning names element 2. An empty list fails in ReadChildNode.
  const int count = GetNumOfElement(list, 0);
  if (!ReadChildNode(list, attribute, target, 1, 0)) return false;
  if (count != 2) {
    WarnUnreadArguments(list, 0, 1, name);
    return true;
  }
  CMlFence* fence = CreateFence("(", ")", 0, 0, attribute, target);
  return fence && ReadChildNode(list, attribute, fence->m_pContentBox, 2, 0);
}

bool CMlMathML::ReadSeparated(const MathMLChildren& list, const CMlAttribute& attribute, CMlTemplate* target, int from,
                              int to, int start, const std::string& separator) {
  // Both ends are included and counted from 1, so 2 to 4 writes three elements with two
  // separators. With from greater than to, nothing is written and the call succeeds.
  for (int n = from; n <= to; ++n) {
    if (n > from && !CreateCharacter(separator, 0, attribute, target)) return false;
    if (!ReadChildNode(list, attribute, target, n, start)) return false;
  }
  return true;
}

CMlMultiScript* CMlMathML::AppendScriptColumn(CMlTemplate* target, const CMlAttribute& attribute, int templateNumber) {
  auto* column = Append(new CMlMultiScript(0, 1), target, attribute);
  // Index 0 is the right script that ReadCN then fills through GetRightDownScriptBox(0).
  column->SetRightTemplateNumber(0, templateNumber);
  return column;
}
