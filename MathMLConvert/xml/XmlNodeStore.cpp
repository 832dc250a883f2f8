#include "MathMLConvert/xml/XmlNodeStore.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "MathMLConvert/xml/CMlXMLNode.h"
#include "MathMLConvert/xml/XmlText.h"

namespace vorne::xml {

namespace {

const char* const kDocumentNodeName = "#document";
// Room for the nodes of an ordinary equation's document, so that building
// one seldom moves the nodes made so far.
constexpr std::size_t kNodesReserved = 64;
// Elements of the export documents carry at most a few attributes.
constexpr std::size_t kAttributesReserved = 4;
// The largest node array a thread keeps for its next store: room for big
// equations' documents, while a huge parsed document's is given back.
constexpr std::size_t kSpareNodesKept = 4096;
// The largest text and attribute room a node handed on keeps: an export
// element's name and short text, and its few attributes; a parsed
// document's long texts are given back.
constexpr std::size_t kSpareTextBytesKept = 64;
constexpr std::size_t kSpareAttributesKept = 8;

// The node array of the thread's last store, its nodes emptied but kept
// with their room, so that a run of exports builds its documents without
// growing a new array, or making and freeing each node's parts, each time.
struct SpareNodes {
  std::vector<XmlStoreNode> nodes;
  ~SpareNodes();
};
// Plain data, so it stays readable while the thread's objects are destroyed:
// a store outliving its thread's spare array (a process-wide one destroyed at
// exit) then keeps its array to itself.
thread_local bool tSpareNodesGone = false;

SpareNodes::~SpareNodes() { tSpareNodesGone = true; }

std::vector<XmlStoreNode>* ThreadSpareNodes() {
  thread_local SpareNodes spare;
  return tSpareNodesGone ? nullptr : &spare.nodes;
}

// Empties a node for the next store, keeping its room where that is small.
template <typename Room>
void EmptyKeepingSmallRoom(Room& room, std::size_t kept) {
  if (room.capacity() > kept)
    Room().swap(room);
  else
    room.clear();
}

void EmptyForReuse(XmlStoreNode& node) {
  // A short name stays: the next store most often gives the node a name of
  // the same length (the export's "mi", "mo", "mn"), written over in place.
  if (node.name.capacity() > kSpareTextBytesKept) std::string().swap(node.name);
  EmptyKeepingSmallRoom(node.value, kSpareTextBytesKept);
  EmptyKeepingSmallRoom(node.namespaceUri, kSpareTextBytesKept);
  EmptyKeepingSmallRoom(node.prefix, kSpareTextBytesKept);
  EmptyKeepingSmallRoom(node.attributes, kSpareAttributesKept);
}

// Cleans the text as CleanUtf8InPlace does. A text of ASCII bytes (nearly
// every text of an export) is clean UTF-8 as it stands, told here without
// the call.
void CleanInPlace(std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) {
      CleanUtf8InPlace(text);
      return;
    }
}

}  // namespace

XmlNodeStore::XmlNodeStore() {
  if (std::vector<XmlStoreNode>* spare = ThreadSpareNodes()) m_nodes.swap(*spare);
  m_nodes.reserve(kNodesReserved);
  XmlStoreNode& document = AddNode(kXmlNodeDocument);
  document.name = kDocumentNodeName;
}

XmlNodeStore::~XmlNodeStore() {
  std::vector<XmlStoreNode>* spare = ThreadSpareNodes();
  if (spare == nullptr || m_nodes.capacity() > kSpareNodesKept || m_nodes.capacity() <= spare->capacity()) return;
  for (std::size_t i = 0; i < m_used; ++i) EmptyForReuse(m_nodes[i]);
  m_nodes.swap(*spare);
}

XmlNodeIndex XmlNodeStore::Add(XmlStoreNode node) {
  if (m_used < m_nodes.size())
    m_nodes[m_used] = std::move(node);
  else
    m_nodes.push_back(std::move(node));
  return static_cast<XmlNodeIndex>(m_used++);
}

XmlStoreNode& XmlNodeStore::AddNode(int type) {
  // A node left empty by an earlier store is taken as it stands: only its
  // kind and places are set, and its name, which it may still hold, is the
  // caller's to set.
  if (m_used == m_nodes.size()) return AddGrownNode(type);
  XmlStoreNode& node = m_nodes[m_used++];
  node.type = type;
  node.parent = node.firstChild = node.lastChild = node.previous = node.next = kNoXmlNode;
  return node;
}

XmlStoreNode& XmlNodeStore::AddGrownNode(int type) {
  ++m_used;
  XmlStoreNode& node = m_nodes.emplace_back();
  node.type = type;
  return node;
}

XmlNodeIndex XmlNodeStore::AddElement(std::string_view name) {
  if (!IsXmlName(name)) return kNoXmlNode;
  std::string& held = AddNode(kXmlNodeElement).name;
  // A name of the length the node holds is copied over it, without the
  // general replacement's checks (an element's name is never empty).
  if (held.size() == name.size())
    std::memcpy(held.data(), name.data(), name.size());
  else
    held.assign(name);
  return static_cast<XmlNodeIndex>(m_used - 1);
}

XmlNodeIndex XmlNodeStore::AddNamespaceElement(const std::string& name, const std::string& namespaceUri,
                                               const std::string& prefix) {
  const XmlNodeIndex index = AddElement(name);
  if (index != kNoXmlNode) {
    m_nodes[index].namespaceUri = CleanUtf8(namespaceUri);
    m_nodes[index].prefix = prefix;
  }
  return index;
}

XmlNodeIndex XmlNodeStore::AddText(const std::string& text) {
  XmlStoreNode& node = AddNode(kXmlNodeText);
  node.name.clear();
  node.value = CleanUtf8(text);
  return static_cast<XmlNodeIndex>(m_used - 1);
}

XmlNodeIndex XmlNodeStore::AddText(std::string&& text) {
  CleanInPlace(text);
  XmlStoreNode& node = AddNode(kXmlNodeText);
  node.name.clear();
  node.value = std::move(text);
  return static_cast<XmlNodeIndex>(m_used - 1);
}

XmlNodeIndex XmlNodeStore::AddComment(const std::string& text) {
  XmlStoreNode node;
  node.type = kXmlNodeComment;
  node.value = CleanUtf8(text);
  return Add(std::move(node));
}

XmlNodeIndex XmlNodeStore::AddEntityReference(const std::string& name) {
  if (!IsXmlName(name)) return kNoXmlNode;
  XmlStoreNode node;
  node.type = kXmlNodeEntityReference;
  node.name = name;
  return Add(std::move(node));
}

XmlNodeIndex XmlNodeStore::AddRaw(int type, std::string name, std::string value) {
  XmlStoreNode node;
  node.type = type;
  node.name = std::move(name);
  node.value = std::move(value);
  return Add(std::move(node));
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

XmlNodeIndex XmlNodeStore::AppendText(XmlNodeIndex parent, std::string&& text) {
  const XmlNodeIndex child = AddText(std::move(text));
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
                                const std::string& namespaceUri) {
  if (!Holds(element) || m_nodes[element].type != kXmlNodeElement || !IsXmlName(name)) return false;
  std::vector<XmlStoreAttribute>& attributes = m_nodes[element].attributes;
  // Kept in the order of their names' UTF-16 units, as the DOM keeps them;
  // for the names met here (ASCII) that is the order of their bytes.
  const auto at =
      std::lower_bound(attributes.begin(), attributes.end(), name,
                       [](const XmlStoreAttribute& attribute, std::string_view key) { return attribute.name < key; });
  XmlStoreAttribute* set = nullptr;
  if (at != attributes.end() && at->name == name) {
    set = &*at;
  } else {
    const auto place = at - attributes.begin();
    if (attributes.empty()) attributes.reserve(kAttributesReserved);
    set = &*attributes.emplace(attributes.begin() + place);
    set->name = name;
    set->namespaceUri = namespaceUri;
  }
  set->value = value;
  CleanInPlace(set->value);
  return true;
}

const XmlStoreAttribute* XmlNodeStore::FindAttribute(XmlNodeIndex element, const std::string& name) const {
  if (!Holds(element)) return nullptr;
  for (const XmlStoreAttribute& attribute : m_nodes[element].attributes)
    if (attribute.name == name) return &attribute;
  return nullptr;
}

XmlNodeIndex XmlNodeStore::Copy(const XmlNodeStore& from, XmlNodeIndex node, bool deep) {
  if (!from.Holds(node) || from.m_nodes[node].type == kXmlNodeDocument) return kNoXmlNode;
  XmlStoreNode copy = from.m_nodes[node];
  copy.parent = copy.firstChild = copy.lastChild = copy.previous = copy.next = kNoXmlNode;
  const XmlNodeIndex index = Add(std::move(copy));
  if (deep && from.m_nodes[node].type == kXmlNodeElement)
    for (XmlNodeIndex child = from.m_nodes[node].firstChild; child != kNoXmlNode; child = from.m_nodes[child].next)
      Append(index, Copy(from, child, true));
  return index;
}

}  // namespace vorne::xml
