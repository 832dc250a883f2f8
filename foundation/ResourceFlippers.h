#pragma once
// Byte-order flippers of the program's own resource types, and the SwapByte
// functions that convert single stored records. Stored resources are
// big-endian in the fields listed here; every other byte keeps its order.
#include "foundation/HUnit.h"
#include "platform/core/FourCharCode.h"
#include "platform/core/GraphicsTypes.h"
#include "platform/res/Flippers.h"

#include <cstdint>

struct COLOR_UNIT;  // a 92-byte named-colour record, defined with the colour table

// The first 12 bytes of a stored array header.
struct array_head_t {
  std::int32_t capacity;
  std::int32_t count;
  std::int32_t step;
};

// One stored table entry: an HUnit's six bytes.
using Measurement = HUnit;

inline constexpr long kColorUnitBytes = 92;

class SwapByte {
 public:
  static void Swap_BtoN(vorne::Rect& r);
  static void Swap_NtoB(vorne::Rect& r) { Swap_BtoN(r); }
  static void Swap_BtoN(COLOR_UNIT& c);
  static void Swap_NtoB(COLOR_UNIT& c) { Swap_BtoN(c); }
  static void Swap_BtoN(array_head_t& h);
  static void Swap_NtoB(array_head_t& h) { Swap_BtoN(h); }
  static void Swap_BtoN(Measurement& m);
  static void Swap_NtoB(Measurement& m) { Swap_BtoN(m); }
};

// Registers the flippers in the resource-manager domain. A process-wide
// instance does so during static initialisation; Ensure() does it on demand
// for programs that link the foundation statically.
class ResourceFlippersInstaller {
 public:
  ResourceFlippersInstaller();
  static void Ensure();
};

// The flipper shared by every type above (exposed for tests).
vorne::OSStatus ProgramResourceFlipper(vorne::FourCharCode dataDomain, vorne::FourCharCode type, std::int16_t id,
                                       void* data, std::size_t length, bool currentlyNative, void* refCon);
