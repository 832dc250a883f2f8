#include "model/DefaultTablesEdits.h"

#include <atomic>

namespace {

// Written by whichever thread edits the defaults, read by every thread that
// opens equations: the edit's writes are published with the count.
std::atomic<std::uint64_t> g_defaultTablesEdits{0};

}  // namespace

std::uint64_t eq_default_tables_edits() { return g_defaultTablesEdits.load(std::memory_order_acquire); }

void eq_note_default_tables_edited() { g_defaultTablesEdits.fetch_add(1, std::memory_order_acq_rel); }
