#include "MathMLConvert/mathml/MathTextWriter.h"

#include <array>
#include <cstdint>

#include "MathMLConvert/mathml/XmlForbiddenCharacters.h"
#include "MathMLConvert/xml/XmlByteEscapes.h"
#include "MathMLConvert/xml/XmlWrittenText.h"

namespace vorne::mathml {

namespace {

using vorne::xml::kNoXmlAttribute;
using vorne::xml::kNoXmlNode;
using vorne::xml::XmlNodeIndex;
using vorne::xml::XmlNodeStore;
using vorne::xml::XmlStoreAttribute;
using vorne::xml::XmlStoreNode;

using vorne::xml::ByteEscape;
using vorne::xml::ByteEscapes;
using vorne::xml::EscapeKind;

// The XML writer's escapes, an ampersand marked apart: before the annotations
// it may be a reference's start again.
constexpr ByteEscapes kTextEscapes = vorne::xml::WithAmpersandMarked(vorne::xml::kTextEscapes);
constexpr ByteEscapes kAttributeEscapes = vorne::xml::WithAmpersandMarked(vorne::xml::kAttributeEscapes);

// The first annotation's start tag: the text pass restores no reference
// from where it is found on ("<annotation encoding=", or with the "m:" prefix).
bool StartsAnnotations(std::string_view name, std::string_view firstAttribute) {
  return (name == "annotation" || name == "m:annotation") && firstAttribute == "encoding";
}

class MathTextWriter {
 public:
  MathTextWriter(const XmlNodeStore& store, std::string& room)
      : m_store(store), m_out(room, store.NodeCount() * vorne::xml::kBytesReservedPerNode) {}

  // The store's nodes are walked by their links, each element's end tag
  // written when the walk climbs out of it. The store is read through a view
  // of its own, which stays in registers while the text is written.
  bool Write(XmlNodeIndex top) {
    const vorne::xml::XmlStoreView store = m_store.View();
    XmlNodeIndex at = top;
    for (;;) {
      const XmlStoreNode& node = store.Node(at);
      if (node.type == kXmlNodeElement) {
        const bool holdsChildren = node.firstChild != kNoXmlNode;
        if (!WriteStartTag(store, node, holdsChildren)) return false;
        if (holdsChildren) {
          at = node.firstChild;
          continue;
        }
      } else if (node.type == kXmlNodeText) {
        if (node.next != kNoXmlNode && store.Node(node.next).type == kXmlNodeText) return false;
        if (!WriteValue(store.Text(node.value), kTextEscapes)) return false;
      } else {
        return false;
      }
      for (;;) {
        if (at == top) return true;
        const XmlStoreNode& done = store.Node(at);
        if (done.next != kNoXmlNode) {
          at = done.next;
          break;
        }
        at = done.parent;
        m_out.AddAll('<', '/', vorne::xml::StoredText{store.Text(store.Node(at).name)}, '>');
      }
    }
  }

  std::string_view Written() const { return m_out.Text(); }
  const ForbiddenReferences& Forbidden() const { return m_forbidden; }

 private:
  // The start tag with its closing mark: ">" before children, "/>" for none.
  bool WriteStartTag(const vorne::xml::XmlStoreView& store, const XmlStoreNode& node, bool holdsChildren) {
    // A name in a namespace may need a declaration, which the XML writer makes.
    if (!node.namespaceUri.empty() || !node.prefix.empty()) return false;
    const vorne::xml::StoredText name{store.Text(node.name)};
    // Most elements have no attributes: their tag is written in one piece.
    if (node.firstAttribute == kNoXmlAttribute) {
      if (holdsChildren)
        m_out.AddAll('<', name, '>');
      else
        m_out.AddAll('<', name, '/', '>');
      return true;
    }
    if (m_restoring && StartsAnnotations(name.text, store.Text(store.Attribute(node.firstAttribute).name)))
      m_restoring = false;
    m_out.AddAll('<', name);
    for (auto at = node.firstAttribute; at != kNoXmlAttribute; at = store.Attribute(at).next) {
      const XmlStoreAttribute& attribute = store.Attribute(at);
      if (!attribute.namespaceUri.empty()) return false;
      m_out.AddAll(' ', vorne::xml::StoredText{store.Text(attribute.name)}, '=', '"');
      if (!WriteValue(store.Text(attribute.value), kAttributeEscapes)) return false;
      m_out.Add('"');
    }
    if (holdsChildren)
      m_out.Add('>');
    else
      m_out.AddAll('/', '>');
    return true;
  }

  // The value escaped as the XML writer escapes it and, before the
  // annotations, with the text pass made: its first step makes "&amp;#x" a
  // reference's "&#x" again; its second makes any other "&amp;" an "&",
  // except one right after an "&amp;" it replaced, as its search goes on one
  // character past each replacement ("&&" is written "&&amp;"). Only an
  // ampersand so written can start a reference, which is then read for a
  // character XML forbids. A value stands between marks of the markup, never
  // beside a text of its own kind, so no step reaches across it. The value
  // is a text of the store, whose pieces are copied as stored texts.
  bool WriteValue(std::string_view value, const ByteEscapes& escapes) {
    // Most values (a token's character or two) hold no byte to look at:
    // copied whole, without the steps below.
    for (const char c : value)
      if (escapes[static_cast<unsigned char>(c)].kind != EscapeKind::kPlain) return WriteMarkedValue(value, escapes);
    m_out.Add(vorne::xml::StoredText{value});
    return true;
  }

  [[gnu::noinline]] bool WriteMarkedValue(std::string_view value, const ByteEscapes& escapes) {
    const char* const data = value.data();
    const std::size_t size = value.size();
    std::size_t copied = 0;
    std::size_t afterReplaced = std::string_view::npos;  // the byte after an "&amp;" the second step made "&"
    for (std::size_t at = 0; at < size; ++at) {
      const ByteEscape& escape = escapes[static_cast<unsigned char>(data[at])];
      if (escape.kind == EscapeKind::kPlain) continue;
      if (escape.kind == EscapeKind::kNotAllowed) return false;
      if (escape.kind == EscapeKind::kMaybeNonCharacter) {
        // U+FFFE and U+FFFF: EF BF BE and EF BF BF
        if (at + 2 < size && static_cast<unsigned char>(data[at + 1]) == 0xBF &&
            (static_cast<unsigned char>(data[at + 2]) & 0xFE) == 0xBE)
          return false;
        continue;
      }
      m_out.Add(vorne::xml::StoredText{std::string_view(data + copied, at - copied)});
      copied = at + 1;
      if (escape.kind == EscapeKind::kEscaped || !m_restoring) {
        m_out.Add(escape.text);
        continue;
      }
      const bool startsHexReference = at + 2 < size && data[at + 1] == '#' && data[at + 2] == 'x';
      if (!startsHexReference) {
        if (afterReplaced == at) {
          m_out.Add(escape.text);
          continue;
        }
        afterReplaced = at + 1;
      }
      std::uint32_t codePoint = 0;
      std::size_t length = 0;
      if (ReadCharacterReference(value, at, codePoint, length) && !IsXmlCharacter(codePoint)) {
        if (m_forbidden.count++ == 0) m_forbidden.first = CodePointName(codePoint);
        m_out.Add('?');
        copied = at + length;
        at += length - 1;
        continue;
      }
      m_out.Add('&');
    }
    m_out.Add(vorne::xml::StoredText{std::string_view(data + copied, size - copied)});
    return true;
  }

  const XmlNodeStore& m_store;
  vorne::xml::WrittenText m_out;
  bool m_restoring = true;  // before the first annotation
  ForbiddenReferences m_forbidden;
};

}  // namespace

bool WriteMathText(const XmlNodeStore& store, XmlNodeIndex element, std::string& room, std::string_view& text,
                   ForbiddenReferences& forbidden) {
  if (!store.Holds(element) || store.Node(element).type != kXmlNodeElement) return false;
  MathTextWriter writer(store, room);
  if (!writer.Write(element)) return false;
  text = writer.Written();
  forbidden = writer.Forbidden();
  return true;
}

}  // namespace vorne::mathml
