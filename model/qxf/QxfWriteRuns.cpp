// Character runs and the accents of characters as written.
#include "foundation/HStringAppender.h"
#include "model/qxf/QxfLexer.h"
#include "model/qxf/QxfRunEnds.h"
#include "model/qxf/QxfWriter.h"
#include "platform/text/MacRoman.h"
#include "model/UnicodeCharacter.h"

#include <vector>

namespace qxf {
namespace {

using runends::CodeOf;
using runends::EndsRun;
using runends::InRun;
using runends::IsHighSingleByte;
using runends::IsUnicodeKind;
using runends::kFirstWideCode;

// The bytes of one single-byte character in a "\C" run. A wide code's low
// byte is escaped when it is reserved, so that it neither ends the run nor
// splits its field.
void AddEnglishBytes(HStringAppender& out, const CEq* node) {
  unsigned code = CodeOf(node);
  if (code >= kFirstWideCode) {
    // The high byte goes first and is not escaped; only the low byte is tested.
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
  // The cast makes the code unsigned, so a value with the top bit set is not written as negative.
  if (IsUnicodeKind(node)) return static_cast<std::uint32_t>(node->m_Code);
  const unsigned code = CodeOf(node);
  // A narrow code is Mac Roman and has to be converted: 0x8E is written as 233. A wide code is
  // written as it stands.
  return code < kFirstWideCode ? vorne::MacRomanToUnicode(static_cast<std::uint8_t>(code)) : code;
}

}  // namespace

// The predicate accepts every node, so the walk stops only where the shared run rules stop it.
CEq* QxfWriter::LastOfRun(CEq* node) {
  return runends::WalkRun(node, [](const CEq*) { return true; });
}

CEq* QxfWriter::eq_save_type_char(HStringAppender& out, CEq* node, CEq* end) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_CHAR);
  std::vector<CEq*> accents;
  for (CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent) accents.push_back(a);
  // The list is walked backwards, so its last accent becomes the outermost: accents a, b around x
  // nest as b{a{x}}. One brace per accent is closed after the run.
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
      // A high single byte goes out as a Unicode number rather than as a raw byte in a "\C" run.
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

// Writes one run command and returns the node to go on with, or null once `end` has been written
// or the list is finished.
CEq* QxfWriter::SaveRun(HStringAppender& out, CEq* node, CEq* end, RunKind kind) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_CHAR);
  Require(InRun(kind, node));
  // Indexed by the value of RunKind, so the names must stay in the order of its enumerators.
  static const char* const kNames[] = {"\\C", "\\u", "\\W", "\\S"};
  out.put(kNames[static_cast<int>(kind)]);
  // The first character's attributes stand for the whole run.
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
  // Numbers need commas between them to stay apart; byte runs are written without a break.
  const bool separated = kind == RunKind::Unicode || kind == RunKind::Symbol;

  out.byte('(');
  encode(node);
  CEq* next = node->m_Next;
  const CEq* last = node;
  for (; next; next = next->m_Next) {
    if (!InRun(kind, next)) break;
    // `end` is the last node to include, so the run stops when its successor comes up.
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
  // Catches the case where the successor of `end` is of another kind: the InRun test then breaks
  // the loop before the check inside it is reached.
  if (end && next && next == end->m_Next) return nullptr;
  return next;
}

}  // namespace qxf
