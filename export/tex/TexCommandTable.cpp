/*
 * Looks up TeX commands and symbols by their text. The command rows are copied from a list in
 * token order and sorted on first use, and a 256-entry index then gives the first row for each
 * byte after the backslash. yy_is_tex_command halves its way through the rows of that byte, while
 * yy_is_symbol goes through the symbol table of CEqn row by row. Command row numbers refer to the
 * sorted table that CommandTbl returns, not to the token list.
 */
#include "export/tex/TexCommandTable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/CEqn.h"
#include "model/EqTables.h"

namespace vorne::tex {
namespace {

// Listed by token; sorted into byte order once.
// clang-format off
constexpr TexCommand kCommandsByToken[kCommandCount] = {
    {"\\left", 257},
    {"\\right", 258},
    {"\\bleft", 259},
    {"\\bright", 260},
    {"\\cleft", 261},
    {"\\cright", 262},
    {"\\not", 263},
    {"\\midbar", 264},
    {"\\cr", 265},
    {"\\of", 266},
    {"\\matrix", 267},
    {"\\pmatrix", 268},
    {"\\bordermatrix", 269},
    {"\\operatorname", 270},
    {"\\operatornamewithlimits", 271},
    {"\\eqalign", 272},
    {"\\binom", 273},
    {"\\tbinom", 274},
    {"\\dbinom", 275},
    {"\\cases", 276},
    {"\\text", 277},
    {"\\mathstyle", 278},
    {"\\frac", 281},
    {"\\thickfrac", 282},
    {"\\tfrac", 283},
    {"\\dfrac", 284},
    {"\\over", 285},
    {"\\tover", 286},
    {"\\dover", 287},
    {"\\buildrel", 288},
    {"\\sqrt", 289},
    {"\\root", 290},
    {"\\csqrt", 291},
    {"\\croot", 292},
    {"\\above", 294},
    {"\\atop", 295},
    {"\\brace", 296},
    {"\\choose", 297},
    {"\\brack", 298},
    {"\\def", 299},
    {"\\gdef", 300},
    {"\\sb", 303},
    {"\\sp", 304},
    {"\\limits", 305},
    {"\\nolimits", 306},
    {"\\mathstrut", 309},
    {"\\vphantom", 310},
    {"\\mid", 311},
    {"\\parallel", 312},
    {"\\cmid", 313},
    {"\\cparallel", 314},
    {"\\bmid", 315},
    {"\\bparallel", 316},
    {"\\mathord", 323},
    {"\\mathop", 324},
    {"\\mathbin", 325},
    {"\\mathrel", 326},
    {"\\mathopen", 327},
    {"\\mathclose", 328},
    {"\\mathpunct", 329},
    {"\\overbrace", 330},
    {"\\underbrace", 331},
    {"\\overbracket", 332},
    {"\\underbracket", 333},
    {"\\overparen", 334},
    {"\\underparen", 335},
    {"\\halign", 336},
    {"\\noalign", 337},
    {"\\eqleft", 338},
    {"\\eqright", 339},
    {"\\eqcenter", 340},
    {"\\gather", 341},
    {"\\eqtop", 342},
    {"\\eqbase", 343},
    {"\\eqbottom", 344},
    {"\\font", 345},
    {"\\size", 347},
    {"\\rm", 348},
    {"\\bf", 349},
    {"\\it", 350},
    {"\\overleftarrow", 353},
    {"\\overrightarrow", 354},
    {"\\overleftrightarrow", 355},
    {"\\underleftarrow", 356},
    {"\\underrightarrow", 357},
    {"\\underleftrightarrow", 358},
    {"\\overline", 359},
    {"\\overeq", 360},
    {"\\underline", 361},
    {"\\undereq", 362},
    {"\\sum", 363},
    {"\\int", 364},
    {"\\iint", 365},
    {"\\iiint", 366},
    {"\\prod", 367},
    {"\\oint", 368},
    {"\\oiint", 369},
    {"\\oiiint", 370},
    {"\\coprod", 371},
    {"\\xint", 372},
    {"\\xiint", 373},
    {"\\xiiint", 374},
    {"\\xoint", 375},
    {"\\xoiint", 376},
    {"\\xoiiint", 377},
    {"\\bigcap", 378},
    {"\\bigcup", 379},
    {"\\bigsqcup", 380},
    {"\\bigvee", 381},
    {"\\bigwedge", 382},
    {"\\bigodot", 383},
    {"\\bigotimes", 384},
    {"\\bigoplus", 385},
    {"\\biguplus", 386},
    {"\\hfill", 388},
    {"\\thinspace", 391},
    {"\\medspace", 392},
    {"\\thickspace", 393},
    {"\\space", 394},
    {"\\quad", 395},
    {"\\qquad", 396},
    {"\\hat", 398},
    {"\\check", 399},
    {"\\tilde", 400},
    {"\\acute", 401},
    {"\\grave", 402},
    {"\\dot", 403},
    {"\\ddot", 404},
    {"\\dddot", 405},
    {"\\bar", 406},
    {"\\vec", 407},
    {"\\bprime", 416},
    {"\\breve", 417},
    {"\\lparen", 418},
    {"\\rparen", 419},
    {"\\lbracket", 420},
    {"\\rbracket", 421},
    {"\\lbrace", 422},
    {"\\rbrace", 423},
    {"\\slash", 424},
    {"\\langle", 425},
    {"\\rangle", 426},
    {"\\vert", 427},
    {"\\dvert", 428},
    {"\\lfloor", 429},
    {"\\rfloor", 430},
    {"\\lceil", 431},
    {"\\rceil", 432},
    {"\\diag", 433},
    {"\\tdiag", 434},
    {"\\lopenbracket", 435},
    {"\\ropenbracket", 436},
    {"\\fullstyle", 437},
    {"\\scriptstyle", 438},
    {"\\scriptscriptstyle", 439},
    {"\\symbolstyle", 440},
    {"\\scriptsymbolstyle", 441},
    {"\\longleftarrow", 442},
    {"\\longrightarrow", 443},
    {"\\longleftrightarrow", 444},
    {"\\big", 445},
    {"\\bigl", 446},
    {"\\bigr", 447},
    {"\\bigm", 448},
    {"\\Big", 449},
    {"\\Bigg", 449},
    {"\\Bigl", 450},
    {"\\Biggl", 450},
    {"\\Bigr", 451},
    {"\\Biggr", 451},
    {"\\Bigm", 452},
    {"\\Biggm", 452},
    {"\\bigg", 453},
    {"\\biggl", 454},
    {"\\biggr", 455},
    {"\\biggm", 456},
    {"\\atopwithdelims", 461},
    {"\\overwithdelims", 462},
    {"\\abovewithdelims", 463},
    {"\\division", 464},
    {"\\widehat", 465},
    {"\\widetriangle", 466},
    {"\\lbbracket", 467},
    {"\\rbbracket", 468},
    {"\\rdivision", 469},
    {"\\struct", 470},
    {"\\skew", 471},
    {"\\vfill", 472},
    {"\\textstyle", 474},
    {"\\displaylines", 475},
    {"\\displaystyle", 476},
    {"\\eqalignno", 477},
    {"\\leqalignno", 478},
    {"\\H", 484},
    {"\\circdot", 485},
    {"\\degree", 486},
};
// clang-format on

// clang-format off
constexpr TexFunction kFunctions[kFunctionCount + 1] = {
    {kTokenNoLimits, "Im"},       {kTokenLimits, "Pr"},
    {kTokenNoLimits, "Re"},       {kTokenNoLimits, "arccos"},
    {kTokenNoLimits, "arcsin"},   {kTokenNoLimits, "arctan"},
    {kTokenNoLimits, "arg"},      {kTokenNoLimits, "bmod"},
    {kTokenNoLimits, "cos"},      {kTokenNoLimits, "cosec"},
    {kTokenNoLimits, "cosh"},     {kTokenNoLimits, "cot"},
    {kTokenNoLimits, "coth"},     {kTokenNoLimits, "cov"},
    {kTokenNoLimits, "csc"},      {kTokenNoLimits, "deg"},
    {kTokenLimits, "det"},        {kTokenNoLimits, "dim"},
    {kTokenNoLimits, "exp"},      {kTokenLimits, "gcd"},
    {kTokenLimits, "glb"},        {kTokenNoLimits, "hom"},
    {kTokenNoLimits, "imz"},      {kTokenLimits, "inf"},
    {kTokenLimits, "injlim"},     {kTokenNoLimits, "int"},
    {kTokenNoLimits, "ker"},      {kTokenNoLimits, "lg"},
    {kTokenLimits, "lim"},        {kTokenLimits, "liminf"},
    {kTokenLimits, "limsup"},     {kTokenNoLimits, "ln"},
    {kTokenNoLimits, "log"},      {kTokenLimits, "max"},
    {kTokenLimits, "min"},        {kTokenNoLimits, "mod"},
    {kTokenNoLimits, "pmod"},     {kTokenLimits, "projlim"},
    {kTokenNoLimits, "rez"},      {kTokenNoLimits, "sec"},
    {kTokenNoLimits, "sin"},      {kTokenNoLimits, "sinh"},
    {kTokenLimits, "sup"},        {kTokenNoLimits, "tan"},
    {kTokenNoLimits, "tanh"},     {kTokenLimits, "varinjlim"},
    {kTokenLimits, "varliminf"},  {kTokenLimits, "varlimsup"},
    {kTokenLimits, "varprojlim"}, {0, ""},
};
// clang-format on

const std::array<TexCommand, kCommandCount>& SortedCommands() {
  // A local static is initialised once even when several threads arrive together, and it lasts
  // until the program ends, so pointers into it can be handed out.
  static const std::array<TexCommand, kCommandCount> sorted = [] {
    std::array<TexCommand, kCommandCount> rows{};
    std::copy(std::begin(kCommandsByToken), std::end(kCommandsByToken), rows.begin());
    // strcmp compares bytes as unsigned, which agrees with SecondByte and puts capitals before
    // small letters: "\Big" is row 0, "\H" row 8 and "\above" row 9. The search in
    // yy_is_tex_command relies on this same order, so both must change together. A row without
    // text would break the comparison.
    std::sort(rows.begin(), rows.end(),
              [](const TexCommand& a, const TexCommand& b) { return std::strcmp(a.text, b.text) < 0; });
    return rows;
  }();
  return sorted;
}

// Null and empty text give 0, and so does a lone backslash, whose second byte is the terminator.
// The cast keeps bytes from 128 up from turning into negative indexes.
unsigned char SecondByte(const char* text) { return text && text[0] ? static_cast<unsigned char>(text[1]) : 0; }

// For each byte after the backslash, the first sorted row that has it (-1
// when none). Made once, on first use, and only read afterwards, so that
// TeX conversions on several threads share it.
const std::array<int32_t, 256>& OffsetTable() {
  static const std::array<int32_t, 256> offsets = [] {
    std::array<int32_t, 256> first;
    // A byte that starts no command keeps -1, which cannot be a row number and lets BucketOf
    // refuse it without a search.
    first.fill(-1);
    const TexCommand* rows = SortedCommands().data();
    for (int row = 0; row < kCommandCount; ++row) {
      const unsigned char c = SecondByte(rows[row].text);
      // Row 0 has no row before it, so it is tested first. After that a change of the byte marks a
      // new bucket: the eight rows with 'B' fill 0 to 7, so 'H' gets 8 and 'a' gets 9.
      if (row == 0 || c != SecondByte(rows[row - 1].text)) first[c] = row;
    }
    return first;
  }();
  return offsets;
}

// The rows [first, end) whose text has `c` after the backslash, given a
// first-byte index: from c's entry to the entry of the next byte that has one.
bool BucketOf(const int32_t* index, unsigned char c, long rowCount, long& first, long& end) {
  first = index[c];
  if (first < 0) return false;
  // The highest byte in use has no later entry to end its bucket, so its rows run to the end of
  // the table.
  end = rowCount;
  // For 'B', first is 0; 'C' to 'G' hold -1 and are passed over, and 'H' sets end to 8. This works
  // only because sorting has put rows with the same byte side by side.
  for (int next = c + 1; next < 256; ++next) {
    if (index[next] >= 0) {
      end = index[next];
      break;
    }
  }
  return true;
}

}  // namespace

// The row number from yy_is_tex_command is an index into this array, which holds kCommandCount
// rows.
const TexCommand* CommandTbl() { return SortedCommands().data(); }
// The names carry no backslash here. A row with token 0 and an empty name closes the table, so a
// reader can stop there without knowing the count.
const TexFunction* FunctionTbl() { return kFunctions; }
// Has 256 entries, to be indexed with an unsigned byte; test for -1 before using one as a row.
const int32_t* CommandTblOffset() { return OffsetTable().data(); }

// OffsetTable calls SortedCommands itself, so this one call makes both tables, and further calls
// build nothing. The lookups would also build them on demand; calling this first only moves the
// work to a chosen moment.
void initial_command_table() { (void)OffsetTable(); }

// The result is the number of rows times kCommandRowBytes, so it must not be used as a loop limit
// over the rows. Widening to long comes before the multiplication.
long get_command_table_count() { return long{kCommandCount} * kCommandRowBytes; }

// Passes on the figure that CEqn reports; the search in yy_is_symbol is bounded by kSymbolCount
// instead.
long get_symbol_table_count() { return CEqn::get_symbol_table_size(); }

// Returns the row in CommandTbl, or -1 for null, for text without a leading backslash and for an
// unknown name. The whole text must match, case included, so the caller has to cut the name out
// first: "\Bigl" is found, "\Bigl(" is not.
long yy_is_tex_command(const char* text) {
  if (!text || text[0] != '\\') return -1;
  long low = 0, high = 0;
  if (!BucketOf(OffsetTable().data(), SecondByte(text), kCommandCount, low, high)) return -1;
  const TexCommand* rows = CommandTbl();
  // The range is half open: high is never read. For "\Bigl" it starts as 0 to 8; middle 3 is
  // "\Biggm", which sorts lower, so low becomes 4, and middle 5 is the match. Each pass drops at
  // least the middle row, so the loop ends.
  while (low < high) {
    const long middle = (low + high - 1) / 2;
    const int order = std::strcmp(text, rows[middle].text);
    if (order == 0) return middle;
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return -1;
}

// Returns a row number for eq_get_symbol, not for CommandTbl, and -1 when the text is null, lacks
// the backslash or names no symbol.
long yy_is_symbol(const char* text) {
  if (!text || text[0] != '\\') return -1;
  // A negative entry means that no search is made for this letter.
  const long first = CEqn::m_EqSymbolTblOffset[SecondByte(text)];
  if (first < 0) return -1;
  // A few rows stand beside their base symbol out of byte order ("\\medcirc"
  // among the "\\c" rows), so the next letter's first row does not end this
  // letter's rows: the search goes on from the letter's first row.
  for (long row = first; row < kSymbolCount; ++row) {
    // Rows without a symbol or a name are passed over and do not end the search. The first match
    // is returned, so of two rows with the same name the earlier would win.
    const EQ_SYMBOL* symbol = CEqn::eq_get_symbol(row);
    if (symbol && symbol->m_Name && std::strcmp(symbol->m_Name, text) == 0) return row;
  }
  return -1;
}

}  // namespace vorne::tex
