#include "MathMLConvert/xml/XmlStoreWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MathMLConvert/xml/CMlXMLNode.h"
#include "MathMLConvert/xml/XmlByteEscapes.h"
#include "MathMLConvert/xml/XmlText.h"
#include "MathMLConvert/xml/XmlWrittenText.h"

namespace vorne::xml {

namespace {

constexpr std::string_view kXmlNamespacesNamespace = "http://www.w3.org/2000/xmlns/";
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
const char* const kIndentStep = "  ";
// An indent step is two spaces wide: the spaces a whitespace text ends with
// count as that many steps already written.
constexpr unsigned kSpacesPerIndentStep = 2;
struct InvalidCharacter {};

// A namespace declaration's value is escaped as an attribute's, but not checked.
constexpr ByteEscapes kDeclarationEscapes = WithEscapes(ByteEscapes{}, kAttributeReferences);

// One namespace binding of an element; an unbound prefix (a declaration of
// no namespace) is held without a namespace.
struct Binding {
  std::string prefix;
  std::optional<std::string> namespaceUri;
};

// The bindings one element declares, and how deep it stands.
struct BindingLevel {
  unsigned depth;
  std::vector<Binding> bindings;
};

// The pretty printer and the compact writer are one template: the compact
// one (every export) is left without a branch of the line breaking.
template <bool kPretty>
class StoreWriter {
 public:
  explicit StoreWriter(const XmlNodeStore& store)
      : m_out(m_text, store.NodeCount() * kBytesReservedPerNode), m_store(store) {}

  std::string Take() {
    m_text.resize(m_out.Size());
    return std::move(m_text);
  }

  void WriteNode(XmlNodeIndex index, unsigned level) {
    const XmlStoreNode& node = m_store.Node(index);
    switch (node.type) {
      case kXmlNodeText: WriteText(node); break;
      case kXmlNodeElement: WriteElement(index, level); break;
      case kXmlNodeComment: WriteComment(index, level); break;
      case kXmlNodeEntityReference:
        m_out.Add('&');
        m_out.Add(Text(node.name));
        m_out.Add(';');
        break;
      case kXmlNodeCDataSection: WriteCData(Text(node.value)); break;
      case kXmlNodeProcessingInstruction:
        Check(Text(node.name));
        Check(Text(node.value));
        if (level == 1) NewLine();
        NewLine();
        Indent(level);
        m_out.Add("<?");
        m_out.Add(Text(node.name));
        if (!node.value.empty()) {
          m_out.Add(' ');
          m_out.Add(Text(node.value));
        }
        m_out.Add("?>");
        break;
      default: break;
    }
  }

 private:
  std::string_view Text(XmlTextSpan span) const { return m_store.Text(span); }

  static void Check(std::string_view text) {
    if (!HoldsOnlyXmlCharacters(text)) throw InvalidCharacter();
  }

  void NewLine() {
    if constexpr (!kPretty) return;
    ++m_line;
    m_out.Add('\n');
  }

  void Indent(unsigned level) {
    if constexpr (!kPretty) return;
    if (m_spacesAfterTextBreak != 0) {
      const unsigned written = m_spacesAfterTextBreak / kSpacesPerIndentStep;
      m_spacesAfterTextBreak = 0;
      level = written < level ? level - written : 0;
    }
    for (unsigned i = 0; i < level; ++i) m_out.Add(kIndentStep);
  }

  // Writes the text with each byte its table escapes replaced, copying the
  // runs between them whole; a character XML does not allow ends the writing.
  void WriteEscaped(std::string_view text, const ByteEscapes& escapes) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t copied = 0;
    for (std::size_t at = 0; at < size; ++at) {
      const ByteEscape& escape = escapes[static_cast<unsigned char>(data[at])];
      if (escape.kind == EscapeKind::kPlain) continue;
      if (escape.kind == EscapeKind::kNotAllowed) throw InvalidCharacter();
      if (escape.kind == EscapeKind::kMaybeNonCharacter) {
        // U+FFFE and U+FFFF: EF BF BE and EF BF BF
        if (at + 2 < size && static_cast<unsigned char>(data[at + 1]) == 0xBF &&
            (static_cast<unsigned char>(data[at + 2]) & 0xFE) == 0xBE)
          throw InvalidCharacter();
        continue;
      }
      m_out.Add(std::string_view(data + copied, at - copied));
      m_out.Add(escape.text);
      copied = at + 1;
    }
    m_out.Add(std::string_view(data + copied, size - copied));
  }

  void WriteText(const XmlStoreNode& node) {
    const std::string_view value = Text(node.value);
    if constexpr (kPretty) {
      m_lineBreakInText = false;
      m_spacesAfterTextBreak = 0;
      // A whitespace-only text is written as it stands; its last line
      // break stands for the break before the next element, and the
      // spaces after it for part of that element's indent.
      if (value.find_first_not_of(" \t\n\r") == std::string_view::npos) {
        std::size_t at = value.rfind('\n');
        if (at == std::string_view::npos) at = value.rfind('\r');
        if (at != std::string_view::npos) {
          m_lineBreakInText = true;
          m_spacesAfterTextBreak = static_cast<unsigned>(value.size() - at);
        }
      }
    }
    WriteEscaped(value, kTextEscapes);
  }

  bool HasElementSibling(XmlNodeIndex index) const {
    for (XmlNodeIndex s = m_store.Node(index).next; s != kNoXmlNode; s = m_store.Node(s).next)
      if (m_store.Node(s).type == kXmlNodeElement) return true;
    for (XmlNodeIndex s = m_store.Node(index).previous; s != kNoXmlNode; s = m_store.Node(s).previous)
      if (m_store.Node(s).type == kXmlNodeElement) return true;
    return false;
  }

  void WriteComment(XmlNodeIndex index, unsigned level) {
    const XmlStoreNode& node = m_store.Node(index);
    Check(Text(node.value));
    // A comment among text only keeps its place, so as not to change the text.
    if (level == 0 || HasElementSibling(index)) {
      if (level == 1) NewLine();
      NewLine();
      Indent(level);
    }
    m_out.Add("<!--");
    m_out.Add(Text(node.value));
    m_out.Add("-->");
  }

  void WriteCData(std::string_view value) {
    Check(value);
    // Split where the text holds the section's end mark.
    const std::string_view endMark = "]]>";
    std::size_t start = 0;
    do {
      const std::size_t end = value.find(endMark, start);
      const std::size_t stop = end == std::string_view::npos ? value.size() : end;
      m_out.Add("<![CDATA[");
      m_out.Add(value.substr(start, stop - start));
      m_out.Add("]]>");
      start = end == std::string_view::npos ? value.size() + 1 : end + endMark.size();
    } while (start <= value.size());
  }

  // The namespace the prefix is bound to, innermost element first; a
  // binding to no namespace lets the search go on outwards.
  const std::optional<std::string>* Lookup(std::string_view prefix) const {
    for (auto level = m_bindings.rbegin(); level != m_bindings.rend(); ++level)
      for (auto binding = level->bindings.rbegin(); binding != level->bindings.rend(); ++binding)
        if (binding->prefix == prefix) {
          if (binding->namespaceUri) return &binding->namespaceUri;
          break;
        }
    return nullptr;
  }

  bool IsBound(std::string_view prefix, std::string_view namespaceUri) const {
    const std::optional<std::string>* bound = Lookup(prefix);
    return bound != nullptr && **bound == namespaceUri;
  }

  // Whether the element being written declares the prefix itself.
  bool Declares(std::string_view prefix) const {
    if (m_bindings.empty() || m_bindings.back().depth != m_depth) return false;
    for (const Binding& binding : m_bindings.back().bindings)
      if (binding.prefix == prefix) return true;
    return false;
  }

  void Declare(Binding binding) {
    if (m_bindings.empty() || m_bindings.back().depth != m_depth) m_bindings.push_back({m_depth, {}});
    m_bindings.back().bindings.push_back(std::move(binding));
  }

  void WriteDeclaration(std::string_view prefix, std::string_view namespaceUri) {
    m_out.Add(" xmlns");
    if (!prefix.empty()) {
      m_out.Add(':');
      m_out.Add(prefix);
    }
    m_out.Add("=\"");
    WriteEscaped(namespaceUri, kDeclarationEscapes);
    m_out.Add('"');
  }

  // Declares the element's own namespace, or no namespace under a default
  // one, where that is not yet bound.
  void DeclareElementNamespace(const XmlStoreNode& node) {
    const std::string_view prefix = Text(node.prefix);
    const std::string_view namespaceUri = Text(node.namespaceUri);
    if (IsBound(prefix, namespaceUri)) return;
    Declare({std::string(prefix),
             namespaceUri.empty() ? std::optional<std::string>() : std::optional<std::string>(namespaceUri)});
    WriteDeclaration(prefix, namespaceUri);
  }

  // Records or declares what an attribute in a namespace binds; false for a
  // declaration the element has already written.
  bool DeclareAttributeNamespace(const XmlStoreAttribute& attribute) {
    const std::string_view name = Text(attribute.name);
    const std::string_view namespaceUri = Text(attribute.namespaceUri);
    if (namespaceUri == kXmlNamespacesNamespace) {
      const std::size_t colon = name.find(':');
      const std::string_view localName = colon == std::string_view::npos ? name : name.substr(colon + 1);
      const std::string_view declaredPrefix = name == "xmlns" ? std::string_view() : localName;
      if (Declares(declaredPrefix)) return false;
      // Recorded under its local name, so "xmlns" itself binds no default.
      Declare({std::string(localName), std::string(Text(attribute.value))});
    } else if (namespaceUri != kXmlNamespace) {
      const std::size_t colon = name.find(':');
      const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
      if (!prefix.empty() && !IsBound(prefix, namespaceUri)) {
        Declare({std::string(prefix), std::string(namespaceUri)});
        WriteDeclaration(prefix, namespaceUri);
      }
    }
    return true;
  }

  void WriteStartTag(const XmlStoreNode& node) {
    m_out.AddAll('<', Text(node.name));
    if (!node.namespaceUri.empty() || (node.prefix.empty() && Lookup("") != nullptr)) DeclareElementNamespace(node);
    for (XmlAttributeIndex at = node.firstAttribute; at != kNoXmlAttribute; at = m_store.Attribute(at).next) {
      const XmlStoreAttribute& attribute = m_store.Attribute(at);
      // An attribute set by name only has nothing to declare.
      if (!attribute.namespaceUri.empty() && !DeclareAttributeNamespace(attribute)) continue;
      m_out.AddAll(' ', Text(attribute.name), "=\"");
      WriteEscaped(Text(attribute.value), kAttributeEscapes);
      m_out.Add('"');
    }
  }

  void WriteElement(XmlNodeIndex index, unsigned level) {
    const XmlStoreNode& node = m_store.Node(index);
    if constexpr (kPretty) {
      if (!m_lineBreakInText) {
        if (level == 1) NewLine();  // a blank line around the document element's children
        NewLine();
      } else {
        m_lineBreakInText = false;
      }
      Indent(level);
    }
    [[maybe_unused]] const unsigned startLine = m_line;
    ++m_depth;
    WriteStartTag(node);
    if (node.firstChild == kNoXmlNode) {
      m_out.Add("/>");
    } else {
      m_out.Add('>');
      for (XmlNodeIndex child = node.firstChild; child != kNoXmlNode; child = m_store.Node(child).next)
        WriteNode(child, level + 1);
      if constexpr (kPretty) {
        if (startLine != m_line) {
          if (!m_lineBreakInText)
            NewLine();
          else
            m_lineBreakInText = false;
          if (level == 0) NewLine();
          Indent(level);
        }
      }
      m_out.AddAll("</", Text(node.name), '>');
    }
    if (!m_bindings.empty() && m_bindings.back().depth == m_depth) m_bindings.pop_back();
    --m_depth;
  }

  std::string m_text;  // the written bytes, then room
  WrittenText m_out;
  const XmlNodeStore& m_store;
  unsigned m_line = 0;
  bool m_lineBreakInText = false;
  unsigned m_spacesAfterTextBreak = 0;
  // The bindings of the open elements that declare any, innermost last; a
  // document without namespaces (every export) keeps none.
  std::vector<BindingLevel> m_bindings;
  unsigned m_depth = 0;  // of the element being written
};

template <bool kPretty>
std::optional<std::string> Written(const XmlNodeStore& store, XmlNodeIndex element) {
  StoreWriter<kPretty> writer(store);
  try {
    writer.WriteNode(element, 0);
  } catch (const InvalidCharacter&) {
    return std::nullopt;
  }
  return writer.Take();
}

}  // namespace

std::optional<std::string> WriteXml(const XmlNodeStore& store, XmlNodeIndex element, bool prettyPrint) {
  return prettyPrint ? Written<true>(store, element) : Written<false>(store, element);
}

}  // namespace vorne::xml
