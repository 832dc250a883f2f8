// Symbols by code; one without a MathML spelling becomes "?" with a warning.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/EntityLeaf.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlSymbol.h"

namespace {

// Room for "#x" and the eight hex digits a code point takes at most.
constexpr std::size_t kSymbolSpellingRoom = 16;

// The numeric spelling vorne::convert_tables::NumericEntity gives ("#x2212",
// "?" for no character), put together in `room` instead of a string: a
// symbol is written in nearly every equation.
std::string_view SpellSymbolNumerically(std::uint32_t code, char (&room)[kSymbolSpellingRoom]) {
  if (code == 0) return "?";
  room[0] = '#';
  room[1] = 'x';
  const auto [end, error] = std::to_chars(room + 2, room + kSymbolSpellingRoom, code, 16);
  (void)error;  // eight hex digits always fit
  return std::string_view(room, static_cast<std::size_t>(end - room));
}

}  // namespace

bool CMlSymbol::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  // 0 for a symbol without a character, whose numeric spelling is "?".
  const std::uint32_t code = CMlEntities::GetSymbolCodePoint(m_iSymbolId);
  // Numeric references (the default) are spelled from the code point
  // itself, without a second look-up of the row.
  char room[kSymbolSpellingRoom];
  std::string named;
  std::string_view entity;
  if (param.entityStyle == kEntityStyleNumeric) {
    entity = SpellSymbolNumerically(code, room);
  } else {
    named = CMlEntities::GetSymbolEntity(m_iSymbolId, param.entityStyle);
    entity = named;
  }
  vorne::mathml::WriteEntityLeaf(
      *this, entity, code, kMlWarnSymbolToQuestion,
      [this] { return CMlEntities::GetSymbolNameForMessage(m_iSymbolId); }, m_iStrutKind,
      CMlEntities::IsLowerGreek(m_iSymbolId), content, document, parent, param);
  return true;
}
