#pragma once
// The nodes of a document built in memory (the export documents): one flat
// array of nodes linked by index, with each element's attributes kept sorted
// by name. Texts are held as UTF-8, already cleaned the way text crossing
// into the XML library is (a malformed byte becomes U+FFFD). The tree rules
// are the DOM's: only elements take children, a node never goes under
// itself, and a node moved elsewhere leaves its old place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorne::xml {

using XmlNodeIndex = std::uint32_t;
inline constexpr XmlNodeIndex kNoXmlNode = UINT32_MAX;
// The document node: the parent of the document element.
inline constexpr XmlNodeIndex kXmlDocumentNode = 0;

struct XmlStoreAttribute {
  std::string name;
  std::string value;
  // Empty for an attribute set by name only; a namespace declaration made
  // by a parsed document carries the XML namespace namespace.
  std::string namespaceUri;
};

struct XmlStoreNode {
  int type = 0;  // the DOM node type numbers
  XmlNodeIndex parent = kNoXmlNode;
  XmlNodeIndex firstChild = kNoXmlNode;
  XmlNodeIndex lastChild = kNoXmlNode;
  XmlNodeIndex previous = kNoXmlNode;
  XmlNodeIndex next = kNoXmlNode;
  std::string name;   // element or entity name, processing-instruction target
  std::string value;  // text, comment, CDATA or instruction data
  // Elements made with a namespace (the document element, parsed ones):
  // their namespace and the prefix of their name. Empty for the others.
  std::string namespaceUri;
  std::string prefix;
  std::vector<XmlStoreAttribute> attributes;  // sorted by name
};

class XmlNodeStore {
 public:
  // A store holding only the document node.
  XmlNodeStore();
  // Hands the room of its node array on to the thread's next store.
  ~XmlNodeStore();
  XmlNodeStore(const XmlNodeStore&) = delete;
  XmlNodeStore& operator=(const XmlNodeStore&) = delete;

  // New nodes outside the tree; kNoXmlNode when the name is not an XML name.
  XmlNodeIndex AddElement(std::string_view name);
  XmlNodeIndex AddNamespaceElement(const std::string& name, const std::string& namespaceUri, const std::string& prefix);
  XmlNodeIndex AddText(const std::string& text);
  XmlNodeIndex AddText(std::string&& text);
  XmlNodeIndex AddComment(const std::string& text);
  XmlNodeIndex AddEntityReference(const std::string& name);
  // A node of a kind that only a copy from a parsed document makes.
  XmlNodeIndex AddRaw(int type, std::string name, std::string value);

  // Appends child under parent (or puts it first); false when the DOM
  // refuses the move.
  bool Append(XmlNodeIndex parent, XmlNodeIndex child);
  bool InsertFirst(XmlNodeIndex parent, XmlNodeIndex child);
  // AddElement or AddText and Append in one step (how the writers build
  // every node): the new node, in the tree or outside it as those leave it.
  XmlNodeIndex AppendElement(XmlNodeIndex parent, std::string_view name);
  XmlNodeIndex AppendText(XmlNodeIndex parent, std::string&& text);

  // Sets or replaces an attribute of an element; false for a name that is
  // not an XML name or a node that is not an element.
  bool SetAttribute(XmlNodeIndex element, std::string_view name, std::string_view value,
                    const std::string& namespaceUri = {});
  const XmlStoreAttribute* FindAttribute(XmlNodeIndex element, const std::string& name) const;

  // A copy of a node of another store (or of this one) outside the tree.
  XmlNodeIndex Copy(const XmlNodeStore& from, XmlNodeIndex node, bool deep);

  const XmlStoreNode& Node(XmlNodeIndex index) const { return m_nodes[index]; }
  bool Holds(XmlNodeIndex index) const { return index < m_used; }
  std::size_t NodeCount() const { return m_used; }
  XmlNodeIndex DocumentElement() const;

 private:
  XmlNodeIndex Add(XmlStoreNode node);
  // A new node of that type at the end of the array, outside the tree; its
  // name may be one an earlier store left, for the caller to set.
  XmlStoreNode& AddNode(int type);
  // The same when every node of the array is in use: the array grows by a
  // new node. Apart, so that taking a spare node stays a few steps.
  XmlStoreNode& AddGrownNode(int type);
  bool MayTake(XmlNodeIndex parent, XmlNodeIndex child) const;
  void Detach(XmlNodeIndex child);
  // Links a node outside the tree as the parent's last child.
  void LinkLast(XmlNodeIndex parent, XmlNodeIndex child);
  // Appends the node just made: one made after the parent, which is an
  // element, is linked straight away.
  void AppendMade(XmlNodeIndex parent, XmlNodeIndex child);

  // The nodes in use come first; those after them were left empty by an
  // earlier store and are taken before the array grows.
  std::vector<XmlStoreNode> m_nodes;
  std::size_t m_used = 0;
};

}  // namespace vorne::xml
