// The plain TeX dialect's command table and function names, shared by the
// TeX writer and reader, and the name lookups over them and over the
// equation's symbol table.
#pragma once

#include <cstdint>

namespace vorne::tex {

struct TexCommand {
  const char* text;  // with its backslash
  int32_t token;
};

constexpr int kCommandCount = 196;
constexpr int kCommandRowBytes = 8;  // the stored row: a text pointer and a 32-bit token
constexpr int kFunctionCount = 49;

// Tokens of a function name: limits above and below, or scripts beside it.
constexpr int32_t kTokenLimits = 305;
constexpr int32_t kTokenNoLimits = 306;

struct TexFunction {
  int32_t token;
  const char* name;  // without backslash
};

// Rows in byte order of their texts.
const TexCommand* CommandTbl();
// The 49 function names in the order of the equation's function table,
// then a row with token 0.
const TexFunction* FunctionTbl();
// First row of each byte after the backslash, or -1.
const int32_t* CommandTblOffset();

// Rebuilds the first-letter index of the command table.
void initial_command_table();
long get_command_table_count();
long get_symbol_table_count();

// The command-table row of a text (backslash included), or -1.
long yy_is_tex_command(const char* text);
// The symbol-table row of a text (backslash included), or -1.
long yy_is_symbol(const char* text);

}  // namespace vorne::tex
