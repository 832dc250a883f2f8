#pragma once
// A count of the edits of the application's default tables (CEqn's
// m_Default... tables and values). What a thread keeps made from the
// defaults is told to be still theirs by this count, instead of by
// comparing several thousand bytes of tables for every equation: so every
// writer of the defaults notes its edit once it has written.
#include <cstdint>

// How many edits of the defaults were noted so far in this process.
std::uint64_t eq_default_tables_edits();
void eq_note_default_tables_edited();

// Notes an edit of the defaults when the scope that writes them ends,
// however it ends.
class DefaultTablesEdit {
 public:
  DefaultTablesEdit() = default;
  ~DefaultTablesEdit() { eq_note_default_tables_edited(); }
  DefaultTablesEdit(const DefaultTablesEdit&) = delete;
  DefaultTablesEdit& operator=(const DefaultTablesEdit&) = delete;
};
