#pragma once
// The per-kind rules of template parameters and members: how each of the 64
// template kinds writes and reads its parameter list and which members its
// braces hold, with the box kind and size of each.
#include <cstdint>

namespace qxf {

enum class WriteRule : std::uint8_t { Fence, Bracket, Optional, Always, Script, None, Matrix };
enum class ReadRule : std::uint8_t { Fence, Mid, Bracket, Exact, Required, Script, None, Matrix };

// The size a member is read at, from the size S of the template's surroundings.
enum class MemberSize : std::uint8_t { Surrounding, Script, Symbol, Full };

// clang-format off
enum class MemberKind : std::uint8_t {
  None,          // end of the row
  Slot,          // "\B" of the box kind, or "\M"
  OperatorSlot,  // "\B" box kind 4 at symbol size, or "\M" at S
  SymbolSlot,    // "\B" box kind 4 or "\M", both at symbol size
  Shape,         // "\V"
  IntegralSign,  // "\I" or "\V" at symbol size
  LargeOperator, // "\L" or "\V" at symbol size
  Accent,        // "\A" at S
  WideSymbol,    // "\VS" at S
};
// clang-format on

struct TemplateMember {
  MemberKind kind = MemberKind::None;
  std::int8_t boxKind = 0;
  MemberSize size = MemberSize::Surrounding;
};

inline constexpr int kMaxTemplateMembers = 4;

struct TemplateFormat {
  WriteRule write;
  ReadRule read;
  TemplateMember members[kMaxTemplateMembers];
};

// Row of a template kind 0 to 63.
const TemplateFormat& TemplateFormatOf(int kind);

}  // namespace qxf
