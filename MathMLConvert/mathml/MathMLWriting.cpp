#include "MathMLConvert/mathml/MathMLWriting.h"

#include <utility>

#include "MathMLConvert/tree/CMlBase.h"

namespace vorne::mathml {

CMlXMLElement AppendElement(CMlXMLDocument& document, CMlXMLNode parent, const std::string& name) {
  CMlXMLElement element = document.CreateElement(name);
  parent.AppendChild(element);
  return element;
}

void AppendText(CMlXMLDocument& document, CMlXMLNode parent, const std::string& text) {
  CMlXMLText node = document.CreateTextNode(XmlCharacters(text));
  parent.AppendChild(node);
}

namespace {

void ReplaceNonXmlCharacters(std::string& text) {
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
    if (code == 0x7F) c = '?';
  }
}

}  // namespace

void AppendText(CMlXMLDocument& document, CMlXMLNode parent, std::string&& text) {
  ReplaceNonXmlCharacters(text);
  CMlXMLText node = document.CreateTextNode(std::move(text));
  parent.AppendChild(node);
}

std::string XmlCharacters(const std::string& text) {
  std::string out = text;
  ReplaceNonXmlCharacters(out);
  return out;
}

std::string CommentText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : XmlCharacters(text)) {
    if (c == '-' && !out.empty() && out.back() == '-') out += ' ';
    out += c;
  }
  if (!out.empty() && out.back() == '-') out += ' ';
  return out;
}

std::string AmpersandForm(const std::string& entity) {
  if (entity.empty() || entity == "?") return "?";
  return "&" + entity + ";";
}

bool WritePart(CMlBase* part, CMlXMLDocument& document, CMlXMLElement& parent, const st_export_param& param) {
  if (part == nullptr) return true;
  return part->GenerateMathML(document, parent, false, true, param);
}

void AppendFenceOperator(CMlXMLDocument& document, CMlXMLElement& row, const std::string& text, FenceSide side) {
  CMlXMLElement op = AppendElement(document, row, "mo");
  if (side == FenceSide::kSeparator) {
    op.SetAttribute("separator", "true");
  } else {
    op.SetAttribute("fence", "true");
  }
  op.SetAttribute("stretchy", "true");
  if (side != FenceSide::kSeparator) op.SetAttribute("form", side == FenceSide::kOpen ? "prefix" : "postfix");
  // An ampersand form goes through as text: the export's text pass turns the
  // escaped ampersand back into a reference.
  AppendText(document, op, text);
}

void SetCellAlignment(CMlXMLElement& cell, int horizontal, int vertical) {
  constexpr int kAlignLeft = 0;
  constexpr int kAlignRight = 2;
  constexpr int kAlignTop = 1;
  constexpr int kAlignBottom = 2;
  if (horizontal == kAlignLeft) cell.SetAttribute("columnalign", "left");
  if (horizontal == kAlignRight) cell.SetAttribute("columnalign", "right");
  if (vertical == kAlignBottom) cell.SetAttribute("rowalign", "bottom");
  if (vertical == kAlignTop) cell.SetAttribute("rowalign", "top");
}

}  // namespace vorne::mathml
