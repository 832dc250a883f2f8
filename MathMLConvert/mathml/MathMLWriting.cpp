#include "MathMLConvert/mathml/MathMLWriting.h"

#include <cstdint>
#include <typeinfo>
#include <utility>

#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/tree/AlignCode.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/ByteLanes.h"

namespace vorne::mathml {

namespace {

void ReplaceNonXmlCharacters(std::string& text) {
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
    if (code == 0x7F) c = '?';
  }
}

constexpr unsigned kFirstPlainTextByte = 0x20;
constexpr unsigned kLastPlainTextByte = 0x7E;  // '~': DEL is not plain
constexpr unsigned kPlainTextBytes = kLastPlainTextByte + 1 - kFirstPlainTextByte;

// Whether all eight bytes are printable ASCII.
bool EightPrintableBytes(const char* bytes) {
  const std::uint64_t word = vorne::lanes::WordAt(bytes);
  return !vorne::lanes::HasLaneBelow(word, kFirstPlainTextByte) &&
         !vorne::lanes::HasLaneAbove(word, kLastPlainTextByte);
}

// Whether every byte is printable ASCII, tab, line feed or carriage return:
// a text XmlCharacters leaves as it is and the document need not clean. A
// reference the writers make ("&#x2061;") is one word of printable bytes,
// told at once; a word that is not is looked at byte by byte.
bool IsPlainAscii(std::string_view text) {
  std::size_t at = 0;
  while (at + sizeof(std::uint64_t) <= text.size() && EightPrintableBytes(text.data() + at))
    at += sizeof(std::uint64_t);
  for (; at < text.size(); ++at) {
    const char c = text[at];
    const auto code = static_cast<unsigned char>(c);
    if (code - kFirstPlainTextByte >= kPlainTextBytes && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

// AppendText for a text with a byte to look at: kept apart, so that the
// plain text's path (nearly every text) sets up no string of its own.
[[gnu::noinline]] void AppendCleanedText(CMlXMLDocument& document, const CMlXMLNode& parent, std::string_view text) {
  // A control character of the equation's text is written as '?' and said,
  // as every writer does.
  document.AppendTextNode(parent, WithoutControlCharacters(std::string(text)));
}

}  // namespace

void AppendText(CMlXMLDocument& document, const CMlXMLNode& parent, std::string_view text) {
  // Nearly every text a writer makes is plain ASCII, appended as it stands.
  if (IsPlainAscii(text)) {
    document.AppendAsciiText(parent, text);
    return;
  }
  AppendCleanedText(document, parent, text);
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
    op.SetNamedAttribute("separator", "true");
  } else {
    op.SetNamedAttribute("fence", "true");
  }
  op.SetNamedAttribute("stretchy", "true");
  if (side != FenceSide::kSeparator) op.SetNamedAttribute("form", side == FenceSide::kOpen ? "prefix" : "postfix");
  // An ampersand form goes through as text: the export's text pass turns the
  // escaped ampersand back into a reference.
  AppendText(document, op, text);
}

void SetCellAlignment(CMlXMLElement& cell, int horizontal, int vertical) {
  constexpr int kAlignTop = 1;
  constexpr int kAlignBottom = 2;
  // MathML Core readers draw no columnalign: the cell's CSS text-align says
  // the same to them. Chromium sets a cell's math flush right only for its
  // own keyword, which other readers pass over for the plain one before it.
  if (horizontal == kAlignLeft) {
    cell.SetNamedAttribute("columnalign", "left");
    cell.SetNamedAttribute("style", "text-align:left");
  }
  if (horizontal == kAlignRight) {
    cell.SetNamedAttribute("columnalign", "right");
    cell.SetNamedAttribute("style", "text-align:right;text-align:-webkit-right");
  }
  if (vertical == kAlignBottom) cell.SetNamedAttribute("rowalign", "bottom");
  if (vertical == kAlignTop) cell.SetNamedAttribute("rowalign", "top");
}

int DrawnFace(const CMlBase& node) {
  for (const CMlBase* at = &node; at; at = at->GetParent()) {
    const CMlAttribute& attribute = at->GetAttribute();
    if (attribute.m_bExist && attribute.m_iFace >= 0) return attribute.m_iFace;
  }
  return 0;
}

std::string FaceStyle(bool bold, bool italic) {
  std::string style;
  if (bold) style += "font-weight:bold";
  if (italic) style += std::string(style.empty() ? "" : ";") + "font-style:italic";
  return style;
}

namespace {

// Whether a reader draws the part `part` of the construct `construct` in the
// construct's own style: a row, a fence's content, a large operator's body,
// a radicand or the base of scripts; their other parts are smaller.
// Asked of every ancestor of every full-size construct: the constructs with a
// type number of their own are told by it, without a cast that searches the
// classes.
bool KeepsStyle(const CMlBase& construct, const CMlBase& part) {
  const int type = construct.GetType();
  if (type == kMlTypeBox || type == kMlTypeFence) return true;
  if (type == kMlTypeScript) return &part == static_cast<const CMlScript&>(construct).m_pBaseBox;
  if (type == kMlTypeMultiScript) return &part == static_cast<const CMlMultiScript&>(construct).GetBaseBox();
  // The constructs below have none: any other number (a fraction, an
  // accent, lines) shrinks its parts.
  if (type != kMlTypeOther) return false;
  if (typeid(construct) == typeid(CMlTemplate)) return true;
  if (const auto* sum = dynamic_cast<const CMlSum*>(&construct)) return &part == sum->m_pBodyBox;
  if (const auto* integral = dynamic_cast<const CMlIntegral*>(&construct)) return &part == integral->m_pBodyBox;
  if (const auto* root = dynamic_cast<const CMlRoot*>(&construct)) return &part == root->m_pRadicandBox;
  return false;
}

}  // namespace

bool DrawnInDisplayStyle(const CMlBase& node, const st_export_param& param) {
  const CMlBase* part = &node;
  for (const CMlBase* at = node.GetParent(); at; part = at, at = at->GetParent()) {
    if (at->GetType() == kMlTypeTopEquation) return param.display != 0;
    if (!KeepsStyle(*at, *part)) return false;
  }
  return false;
}

CMlXMLElement OpenDisplayStyle(const CMlBase& node, CMlXMLDocument& document, CMlXMLElement& parent,
                               const st_export_param& param) {
  if (DrawnInDisplayStyle(node, param)) return parent;
  CMlXMLElement style = AppendElement(document, parent, "mstyle");
  style.SetNamedAttribute("displaystyle", "true");
  return style;
}

}  // namespace vorne::mathml
