// The symbol table: one row per symbol, ordered by name. Its rows come from
// the program fonts' glyph layout, generated with the fonts.
#include "model/CEqn.h"

#include <mutex>

EQ_SYMBOL CEqn::m_EqSymbolTbl[kSymbolCount] = {
#include "fonts/SymbolTableRows.inc"
};

int16_t CEqn::m_EqSymbolIndexTbl[kSymbolCount] = {};
int32_t CEqn::m_EqSymbolTblOffset[256] = {};

long CEqn::get_symbol_table_size() {
  // The size the stored form of the table has: sixteen bytes a row.
  constexpr long kStoredRowBytes = 16;
  return kSymbolCount * kStoredRowBytes;
}

EQ_SYMBOL* CEqn::eq_get_symbol(long row) {
  if (row < 0 || row >= kSymbolCount) return nullptr;
  return &m_EqSymbolTbl[row];
}

int CEqn::eqn_get_part_relation_tbl(unsigned long code) {
  if (code >= 256) return 0;
  return m_EqPartRelationTbl[code];
}

int CEqn::eqn_get_part_symbol_tbl(unsigned long row) {
  if (row >= kSymbolCount) return 0;
  return static_cast<int16_t>(m_EqSymbolTbl[row].m_Class);
}

void CEqn::Initial_SymbolTbl_Hash() {
  // The indexes depend on the table alone: made once, and only read
  // afterwards by conversions on any thread.
  static std::once_flag made;
  std::call_once(made, [] { IndexSymbolTable(); });
}

void CEqn::IndexSymbolTable() {
  for (int32_t& offset : m_EqSymbolTblOffset) offset = -1;
  // The first row for each character after the backslash. A few rows stand
  // beside their base symbol ("\medcirc" among the "\c" rows), so a later
  // run of the same character must not replace the first one.
  for (int row = 0; row < kSymbolCount; ++row) {
    const char* name = m_EqSymbolTbl[row].m_Name;
    const int second = (name && name[0]) ? static_cast<unsigned char>(name[1]) : 0;
    if (m_EqSymbolTblOffset[second] < 0) m_EqSymbolTblOffset[second] = row;
  }
  // The row of every symbol number; numbers outside the table are ignored.
  for (int16_t& entry : m_EqSymbolIndexTbl) entry = -1;
  for (int row = 0; row < kSymbolCount; ++row) {
    const uint32_t number = m_EqSymbolTbl[row].m_Number;
    if (number < static_cast<uint32_t>(kSymbolCount)) m_EqSymbolIndexTbl[number] = static_cast<int16_t>(row);
  }
}
