#include "MathMLConvert/xml/XmlNodeStore.h"

#include "MathMLConvert/xml/CMlXMLNode.h"
#include "MathMLConvert/xml/XmlText.h"

namespace vorne::xml {

namespace {

const char* const kDocumentNodeName = "#document";
// Room for the nodes of an ordinary equation's document, so that building
// one seldom moves the nodes made so far.
constexpr std::size_t kNodesReserved = 64;
// The largest arrays a thread keeps for its next store: room for big
// equations' documents, while a huge parsed document's room is given back.
constexpr std::size_t kSpareNodesKept = 4096;
constexpr std::size_t kSpareAttributesKept = 4096;
// An export element's name and short text take a few bytes each.
constexpr std::size_t kSpareTextBytesKept = 64 * 1024;

// The arrays of the thread's last store, emptied but kept with their room,
// so that a run of exports builds its documents without growing new ones
// each time.
struct SpareRoom {
  XmlRecordArray<XmlStoreNode> nodes;
  std::vector<XmlStoreAttribute> attributes;
  XmlTextArena text;
  ~SpareRoom();
};
// Plain data, so it stays readable while the thread's objects are destroyed:
// a store outliving its thread's spare room (a process-wide one destroyed at
// exit) then keeps its arrays to itself.
thread_local bool tSpareRoomGone = false;

SpareRoom::~SpareRoom() { tSpareRoomGone = true; }

SpareRoom* ThreadSpareRoom() {
  thread_local SpareRoom spare;
  return tSpareRoomGone ? nullptr : &spare;
}

// Gives the room on to the spare when the spare has less and it is not huge.
template <typename Room>
void HandOn(Room& room, Room& spare, std::size_t kept) {
  if (room.capacity() > kept || room.capacity() <= spare.capacity()) return;
  room.clear();
  room.swap(spare);
}

void HandOn(XmlTextArena& room, XmlTextArena& spare, std::size_t kept) {
  if (room.Capacity() > kept || room.Capacity() <= spare.Capacity()) return;
  room.Clear();
  room.Swap(spare);
}

// A new node outside the tree at the end of the array, made whole and
// copied in at once.
XmlNodeIndex PushNode(XmlRecordArray<XmlStoreNode>& nodes, int type, XmlTextSpan name, XmlTextSpan value) {
  XmlStoreNode node;
  node.type = type;
  node.name = name;
  node.value = value;
  nodes.push_back(node);
  return static_cast<XmlNodeIndex>(nodes.size() - 1);
}

}  // namespace

XmlNodeStore::XmlNodeStore() {
  if (SpareRoom* spare = ThreadSpareRoom()) {
    m_nodes.swap(spare->nodes);
    m_attributes.swap(spare->attributes);
    m_text.Swap(spare->text);
  }
  m_nodes.reserve(kNodesReserved);
  PushNode(m_nodes, kXmlNodeDocument, Keep(kDocumentNodeName), {});
}

XmlNodeStore::~XmlNodeStore() {
  SpareRoom* spare = ThreadSpareRoom();
  if (spare == nullptr) return;
  HandOn(m_nodes, spare->nodes, kSpareNodesKept);
  HandOn(m_attributes, spare->attributes, kSpareAttributesKept);
  HandOn(m_text, spare->text, kSpareTextBytesKept);
}

XmlTextSpan XmlNodeStore::KeepCleaned(std::string_view text) { return Keep(CleanUtf8(std::string(text))); }

XmlTextSpan XmlNodeStore::KeepCopy(const XmlNodeStore& from, XmlTextSpan span) {
  // The characters a span names never change: within one store it is kept as it is.
  if (&from == this) return span;
  return Keep(from.Text(span));
}

XmlNodeIndex XmlNodeStore::AddElement(std::string_view name) {
  if (!IsXmlName(name)) return kNoXmlNode;
  return PushNode(m_nodes, kXmlNodeElement, Keep(name), {});
}

XmlNodeIndex XmlNodeStore::AddNamespaceElement(const std::string& name, const std::string& namespaceUri,
                                               const std::string& prefix) {
  const XmlNodeIndex index = AddElement(name);
  if (index != kNoXmlNode) {
    m_nodes[index].namespaceUri = KeepClean(namespaceUri);
    m_nodes[index].prefix = Keep(prefix);
  }
  return index;
}

XmlNodeIndex XmlNodeStore::AddText(std::string_view text) {
  return PushNode(m_nodes, kXmlNodeText, {}, KeepClean(text));
}

XmlNodeIndex XmlNodeStore::AddComment(std::string_view text) {
  return PushNode(m_nodes, kXmlNodeComment, {}, KeepClean(text));
}

XmlNodeIndex XmlNodeStore::AddEntityReference(const std::string& name) {
  if (!IsXmlName(name)) return kNoXmlNode;
  return PushNode(m_nodes, kXmlNodeEntityReference, Keep(name), {});
}

XmlNodeIndex XmlNodeStore::AddRaw(int type, std::string_view name, std::string_view value) {
  return PushNode(m_nodes, type, Keep(name), Keep(value));
}

XmlNodeIndex XmlNodeStore::DocumentElement() const {
  for (XmlNodeIndex child = m_nodes[kXmlDocumentNode].firstChild; child != kNoXmlNode; child = m_nodes[child].next)
    if (m_nodes[child].type == kXmlNodeElement) return child;
  return kNoXmlNode;
}

bool XmlNodeStore::MayTake(XmlNodeIndex parent, XmlNodeIndex child) const {
  if (!Holds(parent) || !Holds(child) || child == kXmlDocumentNode) return false;
  // The document takes one element, its document element; other elements
  // take any node.
  if (parent == kXmlDocumentNode) {
    if (m_nodes[child].type != kXmlNodeElement || DocumentElement() != kNoXmlNode) return false;
  } else if (m_nodes[parent].type != kXmlNodeElement) {
    return false;
  }
  // A node never goes under itself. Only a node with children can be an
  // ancestor of another, so a new leaf (the usual case) needs no walk.
  if (child == parent) return false;
  if (m_nodes[child].firstChild == kNoXmlNode) return true;
  for (XmlNodeIndex up = parent; up != kNoXmlNode; up = m_nodes[up].parent)
    if (up == child) return false;
  return true;
}

void XmlNodeStore::Detach(XmlNodeIndex child) {
  XmlStoreNode& node = m_nodes[child];
  if (node.parent == kNoXmlNode) return;
  XmlStoreNode& parent = m_nodes[node.parent];
  if (node.previous != kNoXmlNode)
    m_nodes[node.previous].next = node.next;
  else
    parent.firstChild = node.next;
  if (node.next != kNoXmlNode)
    m_nodes[node.next].previous = node.previous;
  else
    parent.lastChild = node.previous;
  node.parent = node.previous = node.next = kNoXmlNode;
}

bool XmlNodeStore::Append(XmlNodeIndex parent, XmlNodeIndex child) {
  // A new leaf under an element (how the writers build every node) is
  // linked straight away: it is in no place yet and cannot hold its parent.
  const bool newLeafUnderElement = parent != kXmlDocumentNode && parent != child && Holds(parent) && Holds(child) &&
                                   m_nodes[parent].type == kXmlNodeElement && m_nodes[child].parent == kNoXmlNode &&
                                   m_nodes[child].firstChild == kNoXmlNode;
  if (!newLeafUnderElement) {
    if (!MayTake(parent, child)) return false;
    Detach(child);
  }
  LinkLast(parent, child);
  return true;
}

void XmlNodeStore::LinkLast(XmlNodeIndex parent, XmlNodeIndex child) {
  XmlStoreNode& holder = m_nodes[parent];
  m_nodes[child].parent = parent;
  m_nodes[child].previous = holder.lastChild;
  if (holder.lastChild != kNoXmlNode)
    m_nodes[holder.lastChild].next = child;
  else
    holder.firstChild = child;
  holder.lastChild = child;
}

void XmlNodeStore::AppendMade(XmlNodeIndex parent, XmlNodeIndex child) {
  // The new node is the last one made, in no place and without children: an
  // element made before it takes it without further checks.
  if (parent < child && parent != kXmlDocumentNode && m_nodes[parent].type == kXmlNodeElement)
    LinkLast(parent, child);
  else
    Append(parent, child);
}

XmlNodeIndex XmlNodeStore::AppendElement(XmlNodeIndex parent, std::string_view name) {
  const XmlNodeIndex child = AddElement(name);
  if (child != kNoXmlNode) AppendMade(parent, child);
  return child;
}

XmlNodeIndex XmlNodeStore::AppendNew(XmlNodeIndex parent, int type, XmlTextSpan name, XmlTextSpan value) {
  const XmlNodeIndex child = PushNode(m_nodes, type, name, value);
  AppendMade(parent, child);
  return child;
}

XmlNodeIndex XmlNodeStore::AppendLeafApart(XmlNodeIndex parent, int type, std::string_view text) {
  const XmlTextSpan kept = Keep(text);
  return type == kXmlNodeElement ? AppendNew(parent, type, kept, {}) : AppendNew(parent, type, {}, kept);
}

XmlNodeIndex XmlNodeStore::AppendTextElement(XmlNodeIndex parent, std::string_view name, std::string_view text) {
  const auto element = static_cast<XmlNodeIndex>(m_nodes.size());
  // Where AppendLeaf would take either node apart, both are made by it.
  if (parent >= element || name.size() > kInlineTextBytes || text.size() > kInlineTextBytes || !m_nodes.HasRoomFor(2) ||
      !m_text.HasRoom(name.size() + text.size()) || m_nodes[parent].type != kXmlNodeElement) {
    const XmlNodeIndex made = AppendLeaf(parent, kXmlNodeElement, name);
    AppendLeaf(made, kXmlNodeText, text);
    return made;
  }
  // The element, linked as AppendLeaf links it, holding the text node made
  // right after it.
  XmlStoreNode token;
  token.type = kXmlNodeElement;
  token.name = XmlTextSpan{m_text.AddInRoom(name), static_cast<std::uint32_t>(name.size())};
  token.firstChild = element + 1;
  token.lastChild = element + 1;
  LinkAsLastChild(token, parent, element);
  XmlStoreNode leaf;
  leaf.type = kXmlNodeText;
  leaf.value = XmlTextSpan{m_text.AddInRoom(text), static_cast<std::uint32_t>(text.size())};
  leaf.parent = element;
  m_nodes.PlaceInRoom(token);
  m_nodes.PlaceInRoom(leaf);
  return element;
}

XmlNodeIndex XmlNodeStore::AppendText(XmlNodeIndex parent, std::string_view text) {
  const XmlNodeIndex child = AddText(text);
  AppendMade(parent, child);
  return child;
}

bool XmlNodeStore::InsertFirst(XmlNodeIndex parent, XmlNodeIndex child) {
  if (!MayTake(parent, child)) return false;
  Detach(child);
  XmlStoreNode& holder = m_nodes[parent];
  m_nodes[child].parent = parent;
  m_nodes[child].next = holder.firstChild;
  if (holder.firstChild != kNoXmlNode)
    m_nodes[holder.firstChild].previous = child;
  else
    holder.lastChild = child;
  holder.firstChild = child;
  return true;
}

bool XmlNodeStore::SetAttribute(XmlNodeIndex element, std::string_view name, std::string_view value,
                                std::string_view namespaceUri) {
  if (!Holds(element) || m_nodes[element].type != kXmlNodeElement || !IsXmlName(name)) return false;
  PlaceAttribute(element, name, value, namespaceUri);
  return true;
}

void XmlNodeStore::SetNamedAttribute(XmlNodeIndex element, std::string_view name, std::string_view value) {
  if (Holds(element) && m_nodes[element].type == kXmlNodeElement) PlaceAttribute(element, name, value, {});
}

void XmlNodeStore::PlaceAttribute(XmlNodeIndex element, std::string_view name, std::string_view value,
                                  std::string_view namespaceUri) {
  // Kept in the order of their names' UTF-16 units, as the DOM keeps them;
  // for the names met here (ASCII) that is the order of their bytes.
  XmlAttributeIndex previous = kNoXmlAttribute;
  XmlAttributeIndex at = m_nodes[element].firstAttribute;
  for (; at != kNoXmlAttribute; previous = at, at = m_attributes[at].next) {
    const int order = Text(m_attributes[at].name).compare(name);
    if (order == 0) {
      const XmlTextSpan kept = KeepClean(value);
      m_attributes[at].value = kept;
      return;
    }
    if (order > 0) break;
  }
  XmlStoreAttribute added;
  added.name = Keep(name);
  added.value = KeepClean(value);
  // Most attributes are set by name only: no namespace to keep.
  if (!namespaceUri.empty()) added.namespaceUri = Keep(namespaceUri);
  added.next = at;
  LinkAttribute(element, previous, added);
}

XmlAttributeIndex XmlNodeStore::LinkAttribute(XmlNodeIndex element, XmlAttributeIndex previous,
                                              const XmlStoreAttribute& attribute) {
  const auto index = static_cast<XmlAttributeIndex>(m_attributes.size());
  m_attributes.push_back(attribute);
  if (previous == kNoXmlAttribute)
    m_nodes[element].firstAttribute = index;
  else
    m_attributes[previous].next = index;
  return index;
}

const XmlStoreAttribute* XmlNodeStore::FindAttribute(XmlNodeIndex element, std::string_view name) const {
  if (!Holds(element)) return nullptr;
  for (XmlAttributeIndex at = m_nodes[element].firstAttribute; at != kNoXmlAttribute; at = m_attributes[at].next)
    if (Text(m_attributes[at].name) == name) return &m_attributes[at];
  return nullptr;
}

XmlNodeIndex XmlNodeStore::Copy(const XmlNodeStore& from, XmlNodeIndex node, bool deep) {
  if (!from.Holds(node) || from.m_nodes[node].type == kXmlNodeDocument) return kNoXmlNode;
  // Copied by value: a copy within this store may move the nodes.
  const XmlStoreNode source = from.m_nodes[node];
  XmlStoreNode copy;
  copy.type = source.type;
  copy.name = KeepCopy(from, source.name);
  copy.value = KeepCopy(from, source.value);
  copy.namespaceUri = KeepCopy(from, source.namespaceUri);
  copy.prefix = KeepCopy(from, source.prefix);
  const auto index = static_cast<XmlNodeIndex>(m_nodes.size());
  m_nodes.push_back(copy);
  XmlAttributeIndex last = kNoXmlAttribute;
  for (XmlAttributeIndex at = source.firstAttribute; at != kNoXmlAttribute; at = from.m_attributes[at].next) {
    XmlStoreAttribute attribute = from.m_attributes[at];
    attribute.name = KeepCopy(from, attribute.name);
    attribute.value = KeepCopy(from, attribute.value);
    attribute.namespaceUri = KeepCopy(from, attribute.namespaceUri);
    attribute.next = kNoXmlAttribute;
    last = LinkAttribute(index, last, attribute);
  }
  if (deep && source.type == kXmlNodeElement)
    for (XmlNodeIndex child = source.firstChild; child != kNoXmlNode; child = from.m_nodes[child].next)
      Append(index, Copy(from, child, true));
  return index;
}

}  // namespace vorne::xml
