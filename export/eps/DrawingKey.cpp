/*
 * Records the drawing state of an item and ranks two such records field by field, the first
 * difference deciding. DrawingKeyOf reads the node and the equation and puts the node's full-name
 * flag back; CompareDrawingKeys later writes that flag itself once a comparison gets as far as the
 * names. A key points to its name inside a DrawingFontNames, which therefore has to outlive the
 * key.
 */
#include "export/eps/DrawingKey.h"

#include "export/eps/EpsDrawingList.h"
#include "model/CEqn.h"

#include <cstring>

namespace eps {

namespace {

template <typename T>
short KeyOrder(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The edges count as inside, so two equal frames lie within each other.
bool FrameWithin(const HRect& a, const HRect& b) {
  return a.left >= b.left && a.left <= b.right && a.right >= b.left && a.right <= b.right && a.top >= b.top &&
         a.top <= b.bottom && a.bottom >= b.top && a.bottom <= b.bottom;
}

// Names compare by their bytes, a name that begins another first.
short NameOrder(const std::string* a, const std::string* b) {
  // Equal names from one DrawingFontNames share a pointer, which spares reading their bytes.
  if (a == b) return 0;
  const std::size_t common = a->size() < b->size() ? a->size() : b->size();
  const int bytes = common > 0 ? std::memcmp(a->data(), b->data(), common) : 0;
  if (bytes != 0) return bytes < 0 ? -1 : 1;
  return KeyOrder(a->size(), b->size());
}

bool ComparesByFrame(std::int32_t type) { return type == EQ_BOX || type == EQ_TEMPLATE || type == EQ_VARIABLE; }

// The face to compare by changes once the key is named, so a key can rank differently before and
// after SettleName.
std::int32_t FaceNow(const DrawingKey& key) { return key.named ? key.faceNamed : key.faceAsFound; }

// The node's full-name flag as asking for its name leaves it; once only, so
// that later comparisons read no node.
void SettleName(DrawingKey& key) {
  if (key.named) return;
  key.named = true;
  key.node->m_Flags = (key.node->m_Flags & ~EQF_FULLNAME) | (key.fullName ? EQF_FULLNAME : 0u);
}

}  // namespace

const std::string* DrawingFontNames::Intern(std::string_view name) {
  auto found = m_Names.find(name);
  if (found == m_Names.end()) found = m_Names.emplace(name).first;
  return &*found;
}

DrawingKey DrawingKeyOf(CEqn& eqn, const EPSF& item, DrawingFontNames& names) {
  DrawingKey key;
  key.frame = item.frame;
  key.backColor = item.backColor;
  CEq* node = item.node;
  // Such a key keeps a null fontName, so CompareDrawingKeys has to turn it away before it reaches
  // the names.
  if (!node) return key;
  key.node = node;
  key.type = node->m_Type;
  key.nudgeX = node->m_Nudge.x;
  key.nudgeY = node->m_Nudge.y;
  key.subType = node->m_SubType;
  key.sizeClass = DrawingSizeClass(node);
  key.style = static_cast<std::uint8_t>(node->m_Style);
  const std::uint32_t flagAsFound = node->m_Flags & EQF_FULLNAME;
  key.faceAsFound = static_cast<std::uint16_t>(eqn.eq_get_font_face(node));
  const HString name = eqn.eq_get_font_name(node);
  // The face is asked for a second time because asking for the name may have changed the flag it
  // depends on. The flag is read next and only then restored.
  key.faceNamed = static_cast<std::uint16_t>(eqn.eq_get_font_face(node));
  key.fullName = (node->m_Flags & EQF_FULLNAME) != 0;
  node->m_Flags = (node->m_Flags & ~EQF_FULLNAME) | flagAsFound;
  key.fontName = names.Intern(name.text() ? std::string_view(name.text(), static_cast<std::size_t>(name.length()))
                                          : std::string_view());
  key.pointSize = node->m_CharInfo.m_PointSize;
  key.ownFace = node->m_CharInfo.m_Face;
  key.color = node->m_Color;
  return key;
}

short CompareDrawingKeys(DrawingKey& a, DrawingKey& b) {
  if (!a.node || !b.node) return -1;
  if (short c = KeyOrder(a.type, b.type)) return c;
  if (short c = KeyOrder(a.nudgeX, b.nudgeX)) return c;
  if (short c = KeyOrder(a.nudgeY, b.nudgeY)) return c;
  if (short c = KeyOrder(a.subType, b.subType)) return c;
  if (short c = KeyOrder(a.sizeClass, b.sizeClass)) return c;
  if (short c = KeyOrder(a.style, b.style)) return c;
  if (short c = KeyOrder(FaceNow(a), FaceNow(b))) return c;
  SettleName(a);
  SettleName(b);
  if (short c = NameOrder(a.fontName, b.fontName)) return c;
  if (short c = KeyOrder(a.pointSize, b.pointSize)) return c;
  if (short c = KeyOrder(a.ownFace, b.ownFace)) return c;
  if (short c = KeyOrder(static_cast<std::uint32_t>(a.color), static_cast<std::uint32_t>(b.color))) return c;
  if (ComparesByFrame(a.type)) {
    // An enclosing item is drawn before what it encloses.
    if (FrameWithin(a.frame, b.frame)) return 1;
    if (FrameWithin(b.frame, a.frame)) return -1;
    if (short c = KeyOrder(a.frame.left, b.frame.left)) return c;
    if (short c = KeyOrder(a.frame.top, b.frame.top)) return c;
    // The arguments are swapped, so the larger background value, taken as unsigned, is drawn
    // first.
    if (short c = KeyOrder(static_cast<std::uint32_t>(b.backColor), static_cast<std::uint32_t>(a.backColor)))
      return c;
  }
  return 0;
}

}  // namespace eps
