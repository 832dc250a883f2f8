#pragma once
// Layout states formed by the node flag bits, and the kinds that take no
// room. Node kinds, template kinds and flags are the model's own names.
#include <cstdint>

#include "model/EqTypes.h"

namespace vorne::layout {

// The three layout bits and the states they form.
inline constexpr std::uint32_t kLayoutBits = EQF_ADDED | EQF_CALCED | EQF_RECALC;  // 0x700
inline constexpr std::uint32_t kStateNew = EQF_ADDED | EQF_RECALC;                 // 0x500

inline bool IsClean(std::uint32_t flags) { return (flags & kLayoutBits) == EQF_CALCED; }
inline bool IsCalcedUnmarked(std::uint32_t flags) { return (flags & (EQF_CALCED | EQF_RECALC)) == EQF_CALCED; }

// Sizes of scripts and of scripts on scripts.
inline bool IsScriptSize(std::int32_t size) {
  return size == EQSIZE_SUB || size == EQSIZE_SUBSUB || size == EQSIZE_SUBSUB2;
}

// Kinds that take no horizontal room: neighbour searches pass over them.
inline bool HasNoWidth(std::int32_t kind) {
  return kind == EQ_MATHSTRUCT || kind == EQ_VPHANTOM || kind == EQ_ALIGN || kind == EQ_MATHSTRUCT_ASCENT ||
         kind == EQ_MATHSTRUCT_DESCENT;
}

}  // namespace vorne::layout
