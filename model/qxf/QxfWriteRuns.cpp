// Character runs and the accents of characters as written.
#include "foundation/HStringAppender.h"
#include "model/qxf/QxfLexer.h"
#include "model/qxf/QxfWriter.h"
#include "platform/text/MacRoman.h"
#include "model/UnicodeCharacter.h"

#include <vector>

namespace qxf {
namespace {

constexpr unsigned kFirstHighCode = 128;
constexpr unsigned kFirstWideCode = 256;

unsigned CodeOf(const CEq* node) { return static_cast<std::uint16_t>(node->m_Code); }
bool IsHighSingleByte(const CEq* node) { return CodeOf(node) >= kFirstHighCode && CodeOf(node) < kFirstWideCode; }
// The record is looked at first: most characters have none, and the lists
// are read through a call.
bool HasAccents(const CEq* node) { return node->HasAccentRecord() && node->GetAccentInfo()->m_AllAccents != nullptr; }
bool IsUnicodeKind(const CEq* node) { return node->m_SubType == EQCHAR_UNICODE; }

// Names compare as HString compares them: an empty name matches any. That
// case, the usual one, is told here without the call.
bool SameFontName(const HString& a, const HString& b) { return a.is_empty() || b.is_empty() || a == b; }

bool SameFont(const CEq* a, const CEq* b) {
  return SameFontName(a->m_CharInfo.m_FontName, b->m_CharInfo.m_FontName) &&
         a->m_CharInfo.m_Face == b->m_CharInfo.m_Face && a->m_CharInfo.m_PointSize == b->m_CharInfo.m_PointSize;
}

// Whether `next` may join the run that `first` begins (class and code range
// are checked by the caller).
bool JoinsRun(const CEq* first, const CEq* next) {
  bool firstSet = (first->m_Flags & kRunAttributeBits) != 0;
  bool nextSet = (next->m_Flags & kRunAttributeBits) != 0;
  return firstSet == nextSet && first->m_Nudge.x == next->m_Nudge.x && first->m_Nudge.y == next->m_Nudge.y &&
         first->m_Size == next->m_Size && first->m_Style == next->m_Style && first->m_Class == next->m_Class &&
         SameFont(first, next) && first->m_Color == next->m_Color && !HasAccents(next);
}

// The bytes of one single-byte character in a "\C" run. A wide code's low
// byte is escaped when it is reserved, so that it neither ends the run nor
// splits its field.
void AddEnglishBytes(HStringAppender& out, const CEq* node) {
  unsigned code = CodeOf(node);
  if (code >= kFirstWideCode) {
    out.byte(static_cast<char>(code >> 8));
    char low = static_cast<char>(code & 0xFF);
    if (QxfLexer::eq_save_is_reserved_symbol(static_cast<unsigned char>(low))) out.byte('\\');
    out.byte(low);
    return;
  }
  if (QxfLexer::eq_save_is_reserved_symbol(static_cast<short>(code))) out.byte('\\');
  out.byte(static_cast<char>(code));
}

// The number a "\u" run writes for a character: its Unicode value.
long long UnicodeNumber(const CEq* node) {
  if (IsUnicodeKind(node)) return static_cast<std::uint32_t>(node->m_Code);
  const unsigned code = CodeOf(node);
  return code < kFirstWideCode ? vorne::MacRomanToUnicode(static_cast<std::uint8_t>(code)) : code;
}

// The last and the first byte AddEnglishBytes writes for a character, without
// making its bytes: a run's end is asked about at every character the
// export reads, and only these two bytes decide it.
unsigned char LastEnglishByte(const CEq* node) { return static_cast<unsigned char>(CodeOf(node) & 0xFF); }

unsigned char FirstEnglishByte(const CEq* node) {
  const unsigned code = CodeOf(node);
  if (code >= kFirstWideCode) return static_cast<unsigned char>(code >> 8);
  if (QxfLexer::eq_save_is_reserved_symbol(static_cast<short>(code))) return '\\';
  return static_cast<unsigned char>(code);
}

}  // namespace

// Whether a character belongs in a run of this kind: a "\u" run holds the
// single-byte characters above ASCII and the characters of the Unicode kind.
bool QxfWriter::InRun(RunKind kind, const CEq* n) {
  if (n->m_Type != EQ_CHAR) return false;
  switch (kind) {
    case RunKind::English: return n->m_SubType == EQCHAR_SINGLE && !IsHighSingleByte(n);
    case RunKind::Unicode: return (n->m_SubType == EQCHAR_SINGLE && IsHighSingleByte(n)) || IsUnicodeKind(n);
    case RunKind::TwoByte: return n->m_SubType == EQCHAR_DOUBLE;
    case RunKind::Symbol: return n->m_SubType == EQCHAR_SYMBOL;
  }
  return false;
}

bool QxfWriter::RunKindOf(const CEq* node, RunKind& kind) {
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

// Whether `next` ends the run of `kind` that `first` begins and whose last
// written character was `last`.
bool QxfWriter::EndsRun(RunKind kind, const CEq* first, const CEq* last, const CEq* next) {
  if (!InRun(kind, next) || !JoinsRun(first, next)) return true;
  // A high byte followed by a backslash would read as one two-byte pair
  // and lose the escape: such a character starts a new run instead.
  if (kind != RunKind::English) return false;
  return LastEnglishByte(last) >= kFirstHighCode && FirstEnglishByte(next) == '\\';
}

// Flattened: the reader asks for every run of an equation, most runs are a
// character or two, and the calls for each test cost more than the tests.
[[gnu::flatten]] CEq* QxfWriter::LastOfRun(CEq* node) {
  RunKind kind{};
  if (!RunKindOf(node, kind)) return nullptr;
  CEq* last = node;
  while (last->m_Next && !EndsRun(kind, node, last, last->m_Next)) last = last->m_Next;
  return last;
}

CEq* QxfWriter::eq_save_type_char(HStringAppender& out, CEq* node, CEq* end) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_CHAR);
  std::vector<CEq*> accents;
  for (CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent) accents.push_back(a);
  for (auto it = accents.rbegin(); it != accents.rend(); ++it) {
    out.put("\\A");
    eq_save_attribute(out, *it, kMaskAccent);
    out.put('(', (*it)->m_SubType, ',', (*it)->m_Data.m_AccentKind, "){");
  }
  CEq* next = nullptr;
  // clang-format off
  switch (node->m_SubType) {
    case EQCHAR_SYMBOL: next = eq_save_symbols(out, node, end); break;
    case EQCHAR_DOUBLE: next = eq_save_twobytes(out, node, end); break;
    case EQCHAR_UNICODE: next = eq_save_unicodes(out, node, end); break;
    case EQCHAR_SINGLE:
      next = IsHighSingleByte(node) ? eq_save_unicodes(out, node, end) : eq_save_englishs(out, node, end);
      break;
    default: next = nullptr; break;
  }
  // clang-format on
  for (std::size_t i = 0; i < accents.size(); ++i) out.byte('}');
  return next;
}

CEq* QxfWriter::eq_save_englishs(HStringAppender& out, CEq* node, CEq* end) {
  return SaveRun(out, node, end, RunKind::English);
}
CEq* QxfWriter::eq_save_unicodes(HStringAppender& out, CEq* node, CEq* end) {
  return SaveRun(out, node, end, RunKind::Unicode);
}
CEq* QxfWriter::eq_save_twobytes(HStringAppender& out, CEq* node, CEq* end) {
  return SaveRun(out, node, end, RunKind::TwoByte);
}
CEq* QxfWriter::eq_save_symbols(HStringAppender& out, CEq* node, CEq* end) {
  return SaveRun(out, node, end, RunKind::Symbol);
}

CEq* QxfWriter::SaveRun(HStringAppender& out, CEq* node, CEq* end, RunKind kind) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_CHAR);
  Require(InRun(kind, node));
  static const char* const kNames[] = {"\\C", "\\u", "\\W", "\\S"};
  out.put(kNames[static_cast<int>(kind)]);
  eq_save_attribute(out, node, kind == RunKind::Symbol ? kMaskSymbolRun : kMaskRun);

  // The run's characters reach the string in large pieces, not one each.
  auto encode = [&](const CEq* ch) {
    unsigned code = CodeOf(ch);
    switch (kind) {
      case RunKind::English: AddEnglishBytes(out, ch); break;
      case RunKind::Unicode: out.number(UnicodeNumber(ch)); break;
      case RunKind::TwoByte: out.byte(static_cast<char>(code >> 8)).byte(static_cast<char>(code & 0xFF)); break;
      case RunKind::Symbol: out.number(SymbolIdentifier(static_cast<long>(code))); break;
    }
  };
  const bool separated = kind == RunKind::Unicode || kind == RunKind::Symbol;

  out.byte('(');
  encode(node);
  CEq* next = node->m_Next;
  const CEq* last = node;
  for (; next; next = next->m_Next) {
    if (!InRun(kind, next)) break;
    if (end && next == end->m_Next) {
      out.byte(')');
      return nullptr;
    }
    if (EndsRun(kind, node, last, next)) break;
    if (separated) out.byte(',');
    encode(next);
    last = next;
  }
  out.byte(')');
  if (end && next && next == end->m_Next) return nullptr;
  return next;
}

}  // namespace qxf
