#pragma once
// The nodes of a document built in memory (the export documents): one flat
// array of nodes linked by index, each element's attributes linked in the
// order of their names, and every name and text held in one character array
// of the store, so that building a node allocates nothing of its own and the
// store is emptied without visiting its nodes. Texts are held as UTF-8,
// already cleaned the way text crossing into the XML library is (a malformed
// byte becomes U+FFFD). The tree rules are the DOM's: only elements take
// children, a node never goes under itself, and a node moved elsewhere leaves
// its old place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MathMLConvert/xml/XmlRecordArray.h"
#include "MathMLConvert/xml/XmlTextArena.h"

// DOM node types as the store holds them and the node wrappers report them;
// 0 for anything else.
// clang-format off
enum CMlXMLNodeType : int {
    kXmlNodeNone = 0,
    kXmlNodeElement = 1,
    kXmlNodeAttribute = 2,
    kXmlNodeText = 3,
    kXmlNodeCDataSection = 4,
    kXmlNodeEntityReference = 5,
    kXmlNodeEntity = 6,
    kXmlNodeProcessingInstruction = 7,
    kXmlNodeComment = 8,
    kXmlNodeDocument = 9,
    kXmlNodeDocumentType = 10,
    kXmlNodeDocumentFragment = 11,
    kXmlNodeNotation = 12,
};
// clang-format on

namespace vorne::xml {

using XmlNodeIndex = std::uint32_t;
inline constexpr XmlNodeIndex kNoXmlNode = UINT32_MAX;
// The document node: the parent of the document element.
inline constexpr XmlNodeIndex kXmlDocumentNode = 0;

using XmlAttributeIndex = std::uint32_t;
inline constexpr XmlAttributeIndex kNoXmlAttribute = UINT32_MAX;

// A text of the store: where it starts among the store's characters, and its
// length. The characters a span names never change; a replaced text is
// written anew.
struct XmlTextSpan {
  std::uint32_t at = 0;
  std::uint32_t size = 0;
  bool empty() const { return size == 0; }
};

struct XmlStoreAttribute {
  XmlTextSpan name;
  XmlTextSpan value;
  // Empty for an attribute set by name only; a namespace declaration made
  // by a parsed document carries the XML namespace namespace.
  XmlTextSpan namespaceUri;
  XmlAttributeIndex next = kNoXmlAttribute;  // the element's next one by name
};

struct XmlStoreNode {
  int type = 0;  // the DOM node type numbers
  XmlNodeIndex parent = kNoXmlNode;
  XmlNodeIndex firstChild = kNoXmlNode;
  XmlNodeIndex lastChild = kNoXmlNode;
  XmlNodeIndex previous = kNoXmlNode;
  XmlNodeIndex next = kNoXmlNode;
  XmlTextSpan name;   // element or entity name, processing-instruction target
  XmlTextSpan value;  // text, comment, CDATA or instruction data
  // Elements made with a namespace (the document element, parsed ones):
  // their namespace and the prefix of their name. Empty for the others.
  XmlTextSpan namespaceUri;
  XmlTextSpan prefix;
  XmlAttributeIndex firstAttribute = kNoXmlAttribute;  // the first by name
};

// A store's arrays as plain pointers, for a walk that only reads a store
// while writing bytes elsewhere: copied into the walk's own variables, they
// stay in registers, where the store's accessors would be read from memory
// again after every byte written (a byte may lie anywhere, for all the
// compiler knows). Valid until the store next changes.
struct XmlStoreView {
  const XmlStoreNode* nodes;
  const XmlStoreAttribute* attributes;
  const char* text;

  const XmlStoreNode& Node(XmlNodeIndex index) const { return nodes[index]; }
  const XmlStoreAttribute& Attribute(XmlAttributeIndex index) const { return attributes[index]; }
  std::string_view Text(XmlTextSpan span) const { return std::string_view(text + span.at, span.size); }
};

class XmlNodeStore {
 public:
  // A store holding only the document node.
  XmlNodeStore();
  // Hands the room of its arrays on to the thread's next store.
  ~XmlNodeStore();
  XmlNodeStore(const XmlNodeStore&) = delete;
  XmlNodeStore& operator=(const XmlNodeStore&) = delete;

  // New nodes outside the tree; kNoXmlNode when the name is not an XML name.
  XmlNodeIndex AddElement(std::string_view name);
  XmlNodeIndex AddNamespaceElement(const std::string& name, const std::string& namespaceUri, const std::string& prefix);
  XmlNodeIndex AddText(std::string_view text);
  XmlNodeIndex AddComment(std::string_view text);
  XmlNodeIndex AddEntityReference(const std::string& name);
  // A node of a kind that only a copy from a parsed document makes.
  XmlNodeIndex AddRaw(int type, std::string_view name, std::string_view value);

  // Appends child under parent (or puts it first); false when the DOM
  // refuses the move.
  bool Append(XmlNodeIndex parent, XmlNodeIndex child);
  bool InsertFirst(XmlNodeIndex parent, XmlNodeIndex child);
  // AddElement or AddText and Append in one step (how the writers build
  // every node): the new node, in the tree or outside it as those leave it.
  XmlNodeIndex AppendElement(XmlNodeIndex parent, std::string_view name);
  XmlNodeIndex AppendText(XmlNodeIndex parent, std::string_view text);
  // The same for a writer's own element names, which it knows are XML
  // names, and for texts it knows are ASCII: made without looking at them.
  XmlNodeIndex AppendNamedElement(XmlNodeIndex parent, std::string_view name) {
    return AppendLeaf(parent, kXmlNodeElement, name);
  }
  XmlNodeIndex AppendAsciiText(XmlNodeIndex parent, std::string_view text) {
    return AppendLeaf(parent, kXmlNodeText, text);
  }
  // AppendNamedElement and AppendAsciiText under it in one step (a token
  // and its text, the writers' most frequent pair): the element.
  XmlNodeIndex AppendTextElement(XmlNodeIndex parent, std::string_view name, std::string_view text);

  // Sets or replaces an attribute of an element; false for a name that is
  // not an XML name or a node that is not an element.
  bool SetAttribute(XmlNodeIndex element, std::string_view name, std::string_view value,
                    std::string_view namespaceUri = {});
  // The same for a writer's own attribute names, which it knows are XML
  // names: set without looking at the name.
  void SetNamedAttribute(XmlNodeIndex element, std::string_view name, std::string_view value);
  const XmlStoreAttribute* FindAttribute(XmlNodeIndex element, std::string_view name) const;

  // A copy of a node of another store (or of this one) outside the tree.
  XmlNodeIndex Copy(const XmlNodeStore& from, XmlNodeIndex node, bool deep);

  const XmlStoreNode& Node(XmlNodeIndex index) const { return m_nodes[index]; }
  const XmlStoreAttribute& Attribute(XmlAttributeIndex index) const { return m_attributes[index]; }
  std::string_view Text(XmlTextSpan span) const { return m_text.Text(span.at, span.size); }
  XmlStoreView View() const { return {m_nodes.data(), m_attributes.data(), m_text.Data()}; }
  bool Holds(XmlNodeIndex index) const { return index < m_nodes.size(); }
  std::size_t NodeCount() const { return m_nodes.size(); }
  XmlNodeIndex DocumentElement() const;

 private:
  // The text written among the store's characters, as it stands or cleaned.
  XmlTextSpan Keep(std::string_view text) {
    return XmlTextSpan{m_text.Add(text), static_cast<std::uint32_t>(text.size())};
  }
  XmlTextSpan KeepClean(std::string_view text) {
    // A text of ASCII bytes (nearly every text of an export) is clean UTF-8
    // as it stands, told here without the cleaning.
    for (const char c : text)
      if (static_cast<unsigned char>(c) >= 0x80) return KeepCleaned(text);
    return Keep(text);
  }
  // KeepClean for a text with a byte above ASCII, kept out of line.
  [[gnu::noinline]] XmlTextSpan KeepCleaned(std::string_view text);
  // A text of `from` as a text of this store.
  XmlTextSpan KeepCopy(const XmlNodeStore& from, XmlTextSpan span);
  // Sets or replaces the attribute of an element, its name taken as it is.
  void PlaceAttribute(XmlNodeIndex element, std::string_view name, std::string_view value,
                      std::string_view namespaceUri);
  // Adds the attribute to the store and links it after `previous` (or first
  // on `element` when there is none); gives the new attribute's index.
  XmlAttributeIndex LinkAttribute(XmlNodeIndex element, XmlAttributeIndex previous, const XmlStoreAttribute& attribute);
  bool MayTake(XmlNodeIndex parent, XmlNodeIndex child) const;
  void Detach(XmlNodeIndex child);
  // Links a node outside the tree as the parent's last child.
  void LinkLast(XmlNodeIndex parent, XmlNodeIndex child);
  // Appends the node just made: one made after the parent, which is an
  // element, is linked straight away.
  void AppendMade(XmlNodeIndex parent, XmlNodeIndex child);
  // A new node made and appended in one step: an element made before it
  // takes it without further checks.
  XmlNodeIndex AppendNew(XmlNodeIndex parent, int type, XmlTextSpan name, XmlTextSpan value);
  // A longer text is copied by a call, which the inline steps leave out.
  static constexpr std::size_t kInlineTextBytes = 16;
  // The writers' every node, an element by its name or a text by its value,
  // kept inline: where its parent is an element made before it and the
  // store has room for the node and its text (nearly always), it is made
  // and linked without a call.
  XmlNodeIndex AppendLeaf(XmlNodeIndex parent, int type, std::string_view text) {
    const auto child = static_cast<XmlNodeIndex>(m_nodes.size());
    // The document node is no element: the type's check sends it apart too.
    if (parent >= child || text.size() > kInlineTextBytes || !m_nodes.HasRoom() || !m_text.HasRoom(text.size()) ||
        m_nodes[parent].type != kXmlNodeElement)
      return AppendLeafApart(parent, type, text);
    const XmlTextSpan kept{m_text.AddInRoom(text), static_cast<std::uint32_t>(text.size())};
    // Linked as it is made: the parent's last child comes before it.
    XmlStoreNode node;
    node.type = type;
    if (type == kXmlNodeElement)
      node.name = kept;
    else
      node.value = kept;
    LinkAsLastChild(node, parent, child);
    m_nodes.PlaceInRoom(node);
    return child;
  }
  // Links `node`, to be placed at `index`, as the last child of `parent`.
  void LinkAsLastChild(XmlStoreNode& node, XmlNodeIndex parent, XmlNodeIndex index) {
    XmlStoreNode& holder = m_nodes[parent];
    node.parent = parent;
    node.previous = holder.lastChild;
    if (node.previous != kNoXmlNode)
      m_nodes[node.previous].next = index;
    else
      holder.firstChild = index;
    holder.lastChild = index;
  }
  // AppendLeaf where it needs more than the inline step.
  [[gnu::noinline]] XmlNodeIndex AppendLeafApart(XmlNodeIndex parent, int type, std::string_view text);

  XmlRecordArray<XmlStoreNode> m_nodes;
  std::vector<XmlStoreAttribute> m_attributes;
  XmlTextArena m_text;
};

}  // namespace vorne::xml
