#pragma once
// Where a character run ends: the characters the writer puts into one run
// command. The writer and the reader that takes runs straight from the
// nodes both walk runs through WalkRun, so that they end every run at the
// same node.
#include <cstdint>

#include "model/CEq.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfLexer.h"

namespace qxf::runends {

// The run commands, in the order of their names "\C", "\u", "\W", "\S".
enum class RunKind { English, Unicode, TwoByte, Symbol };

// Single-byte codes from the first high one are written in "\u" runs; codes
// from the first wide one take two bytes.
inline constexpr unsigned kFirstHighCode = 128;
inline constexpr unsigned kFirstWideCode = 256;

inline unsigned CodeOf(const CEq* node) { return static_cast<std::uint16_t>(node->m_Code); }
inline bool IsHighSingleByte(const CEq* node) {
  return CodeOf(node) >= kFirstHighCode && CodeOf(node) < kFirstWideCode;
}
inline bool IsUnicodeKind(const CEq* node) { return node->m_SubType == EQCHAR_UNICODE; }
// The record is looked at first: most characters have none, and the lists
// are read through a call.
inline bool HasAccents(const CEq* node) {
  return node->HasAccentRecord() && node->GetAccentInfo()->m_AllAccents != nullptr;
}

// Names compare as HString compares them: an empty name matches any. That
// case, the usual one, is told here without the call.
inline bool SameFontName(const HString& a, const HString& b) { return a.is_empty() || b.is_empty() || a == b; }

inline bool SameFont(const CEq* a, const CEq* b) {
  return SameFontName(a->m_CharInfo.m_FontName, b->m_CharInfo.m_FontName) &&
         a->m_CharInfo.m_Face == b->m_CharInfo.m_Face && a->m_CharInfo.m_PointSize == b->m_CharInfo.m_PointSize;
}

// Whether `next` may join the run that `first` begins (class and code range
// are checked by the caller).
inline bool JoinsRun(const CEq* first, const CEq* next) {
  bool firstSet = (first->m_Flags & kRunAttributeBits) != 0;
  bool nextSet = (next->m_Flags & kRunAttributeBits) != 0;
  return firstSet == nextSet && first->m_Nudge.x == next->m_Nudge.x && first->m_Nudge.y == next->m_Nudge.y &&
         first->m_Size == next->m_Size && first->m_Style == next->m_Style && first->m_Class == next->m_Class &&
         SameFont(first, next) && first->m_Color == next->m_Color && !HasAccents(next);
}

// Whether a character belongs in a run of this kind: a "\u" run holds the
// single-byte characters above ASCII and the characters of the Unicode kind.
inline bool InRun(RunKind kind, const CEq* n) {
  if (n->m_Type != EQ_CHAR) return false;
  switch (kind) {
    case RunKind::English: return n->m_SubType == EQCHAR_SINGLE && !IsHighSingleByte(n);
    case RunKind::Unicode: return (n->m_SubType == EQCHAR_SINGLE && IsHighSingleByte(n)) || IsUnicodeKind(n);
    case RunKind::TwoByte: return n->m_SubType == EQCHAR_DOUBLE;
    case RunKind::Symbol: return n->m_SubType == EQCHAR_SYMBOL;
  }
  return false;
}

inline bool RunKindOf(const CEq* node, RunKind& kind) {
  if (!node || node->m_Type != EQ_CHAR) return false;
  // clang-format off
  switch (node->m_SubType) {
    case EQCHAR_SYMBOL: kind = RunKind::Symbol; return true;
    case EQCHAR_DOUBLE: kind = RunKind::TwoByte; return true;
    case EQCHAR_UNICODE: kind = RunKind::Unicode; return true;
    case EQCHAR_SINGLE: kind = IsHighSingleByte(node) ? RunKind::Unicode : RunKind::English; return true;
    default: return false;
  }
  // clang-format on
}

// The last and the first byte a "\C" run writes for a character, without
// making its bytes: only these two decide where such a run ends.
inline unsigned char LastEnglishByte(const CEq* node) { return static_cast<unsigned char>(CodeOf(node) & 0xFF); }

inline unsigned char FirstEnglishByte(const CEq* node) {
  const unsigned code = CodeOf(node);
  if (code >= kFirstWideCode) return static_cast<unsigned char>(code >> 8);
  if (QxfLexer::eq_save_is_reserved_symbol(static_cast<short>(code))) return '\\';
  return static_cast<unsigned char>(code);
}

// Whether `next` ends the run of `kind` that `first` begins and whose last
// written character was `last`.
inline bool EndsRun(RunKind kind, const CEq* first, const CEq* last, const CEq* next) {
  if (!InRun(kind, next) || !JoinsRun(first, next)) return true;
  // A high byte followed by a backslash would read as one two-byte pair
  // and lose the escape: such a character starts a new run instead.
  if (kind != RunKind::English) return false;
  return LastEnglishByte(last) >= kFirstHighCode && FirstEnglishByte(next) == '\\';
}

// WalkRun once the kind of the run is known: the kind's tests on each
// following character are settled when the walk is compiled, not asked
// again at every character.
template <RunKind kKind, class Take>
CEq* WalkRunOfKind(CEq* first, Take&& take) {
  if (!take(first)) return nullptr;
  CEq* last = first;
  while (last->m_Next && !EndsRun(kKind, first, last, last->m_Next)) {
    last = last->m_Next;
    if (!take(last)) return nullptr;
  }
  return last;
}

// The last character of the run `first` begins, each of its characters
// handed in order to `take`; null when `first` is no character or `take`
// refuses one (a reader that takes only some runs stops at once).
template <class Take>
CEq* WalkRun(CEq* first, Take&& take) {
  RunKind kind{};
  if (!RunKindOf(first, kind)) return nullptr;
  switch (kind) {
    case RunKind::English: return WalkRunOfKind<RunKind::English>(first, take);
    case RunKind::Unicode: return WalkRunOfKind<RunKind::Unicode>(first, take);
    case RunKind::TwoByte: return WalkRunOfKind<RunKind::TwoByte>(first, take);
    case RunKind::Symbol: return WalkRunOfKind<RunKind::Symbol>(first, take);
  }
  return nullptr;
}

}  // namespace qxf::runends
