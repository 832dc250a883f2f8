#pragma once
// What decides where an item of the drawing list goes: the drawing state its
// node asks for (kind, nudges, size, style, font, colour) and, for the kinds
// that may enclose others, its frame and background. Worked out once when the
// item is added and held in one small record, so that each comparison of the
// list's search reads a few adjacent numbers instead of walking to the node
// and asking the equation for the node's font, name copy included, again.
#include "foundation/HRect.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

class CEq;
class CEqn;

namespace eps {

struct EPSF;

// Font names held once each, so that a key holds a name as one pointer.
class DrawingFontNames {
 public:
  const std::string* Intern(std::string_view name);

 private:
  // A set's elements stay where they are while others are added.
  std::set<std::string, std::less<>> m_Names;
};

struct DrawingKey {
  CEq* node = nullptr;  // not owned; an item without one is drawn before all
  std::int32_t type = 0;
  std::int32_t nudgeX = 0;
  std::int32_t nudgeY = 0;
  std::int32_t subType = 0;
  std::int32_t sizeClass = 0;
  std::int32_t style = 0;
  // The face the equation gives the node depends on the node's full-name
  // flag, which asking for the node's name settles. Items compare by face
  // before name, and the name is asked for only where all before it is
  // equal, so a flag left from before decides the face until then.
  std::int32_t faceAsFound = 0;
  std::int32_t faceNamed = 0;
  const std::string* fontName = nullptr;
  float pointSize = 0;       // the node's own
  std::int32_t ownFace = 0;  // the node's own
  std::int32_t color = 0;
  std::int32_t backColor = 0;  // the item's
  HRect frame;
  bool named = false;     // a comparison has asked for the name
  bool fullName = false;  // the flag the name settles
};

// The key of `item`; the node's flags are left as they were.
DrawingKey DrawingKeyOf(CEqn& eqn, const EPSF& item, DrawingFontNames& names);

// Negative when `a`'s item is drawn first, positive when `b`'s is, 0 when the
// two share a chain. Not an order: frames compare by containment first. Where
// it comes to the names, it settles both nodes' full-name flags as asking for
// the names does.
short CompareDrawingKeys(DrawingKey& a, DrawingKey& b);

}  // namespace eps
