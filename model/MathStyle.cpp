// Automatic math styles: function names upright, letters as variables,
// digits as numbers, Greek symbols in their Greek styles.
#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "foundation/HStrMgr.h"
#include "foundation/HString.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/FunctionNameStarts.h"
#include "model/UnicodeCharacter.h"

HStrMgr* CEqn::m_EqFunctionMgr = nullptr;
int32_t CEqn::m_FunctionTblHash[128] = {};
int32_t CEqn::m_Max_FuncLen = 0;
CEqCodeArray CEqn::m_LGreek_Tbl;
CEqCodeArray CEqn::m_UGreek_Tbl;

namespace {

// Names are looked up by their ASCII letters only.
constexpr unsigned kAsciiLimit = 128;

bool is_upper(int32_t code) { return code >= 'A' && code <= 'Z'; }
bool is_lower(int32_t code) { return code >= 'a' && code <= 'z'; }
bool is_letter(int32_t code) { return is_upper(code) || is_lower(code); }
bool is_digit(int32_t code) { return code >= '0' && code <= '9'; }

bool has_own_attributes(const CEq* node) { return (node->m_Flags & EQF_OWN_ATTRIBUTES) != 0; }

bool is_single_byte_char(const CEq* node) {
  return node && node->m_Type == EQ_CHAR && node->m_SubType == EQCHAR_SINGLE;
}

bool is_letter_char(const CEq* node) { return is_single_byte_char(node) && is_letter(node->m_Code); }

// A letter the automatic styles may change.
bool is_eligible_letter(const CEq* node) { return is_letter_char(node) && !has_own_attributes(node); }

void mark_for_relayout(CEq* node) { node->m_Flags = (node->m_Flags & ~EQF_DRAWN) | EQF_RECALC; }

// Whether the node's size lets automatic styles apply.
bool size_gate_permits(const CEq* node) {
  const int16_t bits = CEqPref::sAutoApplyStyle;
  switch (node->m_Size) {
    case EQSIZE_SUB: return (bits & kAutoStyleSize1) != 0;
    case EQSIZE_SUBSUB: return (bits & kAutoStyleSize2) != 0;
    case EQSIZE_SYMBOL: return (bits & kAutoStyleSize3) != 0;
    default: return true;
  }
}

bool is_protected(const CEq* node) { return node->m_Style >= kStyleProtected; }

// An upper-case letter directly in the slot of an over-arrow template is a vector.
bool vector_rule_applies(const CEq* node) {
  if (!is_single_byte_char(node) || !is_upper(node->m_Code) || !node->m_Parent) return false;
  const CEq* holder = node->m_Parent->m_Parent;
  return holder && holder->m_Type == EQ_TEMPLATE && holder->m_SubType == EQTEMP_overarrow;
}

void apply_vector_rule(CEq* node) {
  node->m_Flags |= EQF_STYLE;
  node->m_Style = EQSTYLE_VECTOR;
}

int32_t digit_rule_style(const CEq* node) {
  if ((CEqPref::sAutoApplyStyle & kAutoStyleDigits) && is_digit(node->m_Code))
    return size_gate_permits(node) ? EQSTYLE_NUMBER : EQSTYLE_DEFAULT;
  return EQSTYLE_DEFAULT;
}

bool is_text_dash(int32_t code) {
  // clang-format off
    switch (code) {
    case 45: case 208: case 209: case 301: case 464: case 465:
        return true;
    default:
        return false;
    }
  // clang-format on
}

// Style of a character that is not a letter or digit of class 0.
void apply_other_char_rule(CEq* node) {
  switch (node->m_SubType) {
    case EQCHAR_SYMBOL: {
      const auto row = static_cast<unsigned>(node->m_Code);
      if (node->m_Code == kRowEqual || node->m_Code == kRowMinus || node->m_Code == kRowPlus)
        node->m_Style = EQSTYLE_OPERATOR;
      else if (CEqn::eq_is_lower_greek(row))
        node->m_Style = EQSTYLE_LCGREEK;
      else if (CEqn::eq_is_upper_greek(row))
        node->m_Style = EQSTYLE_UCGREEK;
      else
        node->m_Style = EQSTYLE_DEFAULT;
      break;
    }
    case EQCHAR_DOUBLE:
    case EQCHAR_UNICODE: node->m_Style = EQSTYLE_TEXT; break;
    case EQCHAR_SINGLE:
      if (is_text_dash(node->m_Code))
        node->m_Style = EQSTYLE_TEXT;
      else if (node->m_Code == '<' || node->m_Code == '>')
        node->m_Style = EQSTYLE_OPERATOR;
      else if (!is_protected(node))
        node->m_Style = EQSTYLE_DEFAULT;
      break;
    default:
      if (!is_protected(node)) node->m_Style = EQSTYLE_DEFAULT;
      break;
  }
}

// The function name at position i of the sorted list.
const HString* function_name_at(long i) {
  HString* name = nullptr;
  if (!CEqn::m_EqFunctionMgr || i < 0 || !CEqn::m_EqFunctionMgr->Get(i, &name)) return nullptr;
  return name;
}

long function_count() { return CEqn::m_EqFunctionMgr ? static_cast<long>(CEqn::m_EqFunctionMgr->Count()) : 0; }

// The sorted names with their lengths, made once with the list: a reader
// asks at every letter of a run, where fetching each name from the list and
// measuring it again cost more than the comparison itself.
struct FunctionNameEntry {
  const char* text;  // null where the list holds no text
  std::size_t length;
};

std::vector<FunctionNameEntry>& FunctionNameEntries() {
  static std::vector<FunctionNameEntry> entries;
  return entries;
}

// Whether a Greek table holds `row`. The tables are shared by every thread
// and never change once made, so they are only read here: a search through
// the array's lock would count locks on the shared array from several
// threads at once, and a search that finds the array unlocked meanwhile
// takes every row for a member.
// The tables are sorted once made, and a symbol run asks for every symbol it
// makes: a sorted table is searched by halves.
bool HoldsRow(const CEqCodeArray& table, unsigned row) {
  char** block = table.Block();
  if (table.IsSorted() && block && *block) {
    const auto* rows = reinterpret_cast<const unsigned*>(*block);
    return std::binary_search(rows, rows + table.Count(), row);
  }
  return table.Holds(row);
}

// The rows of each Greek table, a bit per symbol row, set as the tables are
// made (and, like them, empty before): a symbol run asks both tables for
// every symbol it makes, which a bit answers at once.
constexpr unsigned kGreekBitRows = kSymbolCount;
std::bitset<kGreekBitRows> gLowerGreekRows;
std::bitset<kGreekBitRows> gUpperGreekRows;

}  // namespace

bool CEqn::eq_is_lower_greek(unsigned row) {
  return row < kGreekBitRows ? gLowerGreekRows.test(row) : HoldsRow(m_LGreek_Tbl, row);
}

bool CEqn::eq_is_upper_greek(unsigned row) {
  return row < kGreekBitRows ? gUpperGreekRows.test(row) : HoldsRow(m_UGreek_Tbl, row);
}

bool CEqn::eq_prepare_function_table() {
  // The names, their longest length and the first-letter index are the same for
  // every equation: they are built once per process, so equations made on
  // several threads at once never rebuild a list another thread is reading.
  static const bool prepared = [] {
    static HStrMgr functionNames;
    m_EqFunctionMgr = &functionNames;
    m_Max_FuncLen = 0;
    try {
      for (int row = 0; row < kFunctionNameCount; ++row) {
        auto name = std::make_unique<HString>(m_FunctionTbl[row].m_Name);
        m_Max_FuncLen = std::max<int32_t>(m_Max_FuncLen, static_cast<int32_t>(name->length()));
        HString* owned = name.get();
        if (!m_EqFunctionMgr->Append(&owned, 1)) return false;
        name.release();
      }
    } catch (const std::bad_alloc&) {
      return false;
    }
    m_EqFunctionMgr->Sort();
    std::memset(m_FunctionTblHash, 0, sizeof m_FunctionTblHash);
    std::vector<FunctionNameEntry>& entries = FunctionNameEntries();
    entries.reserve(static_cast<std::size_t>(function_count()));
    int previous = -1;
    for (long i = 0; i < function_count(); ++i) {
      const HString* name = function_name_at(i);
      const char* text = name ? name->text() : nullptr;
      entries.push_back({text, text ? std::strlen(text) : 0});
      FunctionNameBeginnings().Add(entries.back().text, entries.back().length);
      const int first = text ? static_cast<unsigned char>(text[0]) : 0;
      if (first != previous && first < 128) m_FunctionTblHash[first] = static_cast<int32_t>(i);
      previous = first;
    }
    return true;
  }();
  return prepared;
}

bool CEqn::eq_prepare_greek_table() {
  m_LGreek_Tbl.Destroy();
  m_UGreek_Tbl.Destroy();
  for (uint32_t row : LC_GREEK_TBL) m_LGreek_Tbl.Append(&row, 1);
  for (uint32_t row : UC_GREEK_TBL) m_UGreek_Tbl.Append(&row, 1);
  m_LGreek_Tbl.Sort();
  m_UGreek_Tbl.Sort();
  gLowerGreekRows.reset();
  gUpperGreekRows.reset();
  for (uint32_t row : LC_GREEK_TBL)
    if (row < kGreekBitRows) gLowerGreekRows.set(row);
  for (uint32_t row : UC_GREEK_TBL)
    if (row < kGreekBitRows) gUpperGreekRows.set(row);
  return true;
}

bool CEqn::eq_is_function_str(const char* text, long& index, long& length) {
  index = 0;
  length = 0;
  if (!text || !text[0]) return false;
  const auto first = static_cast<unsigned char>(text[0]);
  if (first >= kAsciiLimit) return false;
  if (!FunctionNameBeginnings().MayBegin(first, static_cast<unsigned char>(text[1]))) return false;
  const std::vector<FunctionNameEntry>& entries = FunctionNameEntries();
  bool accepted = false;
  for (auto i = static_cast<std::size_t>(m_FunctionTblHash[first]); i < entries.size(); ++i) {
    const FunctionNameEntry& name = entries[i];
    if (!name.text || static_cast<unsigned char>(name.text[0]) != first) break;
    // The text is looked at no further than a name and one letter more: a
    // reader asks at every letter of a long run, which must not cost the
    // rest of the run each time. A name holds no NUL, so the text's end
    // stops the comparison.
    std::size_t matched = 1;
    while (matched < name.length && text[matched] == name.text[matched]) ++matched;
    if (matched < name.length) continue;
    const bool goesOn = text[name.length] != '\0';
    if (!accepted) {
      // A capitalised word that goes on in lower case is a word, not a function ("Imz").
      if (is_upper(first) && goesOn && is_lower(text[name.length])) continue;
      accepted = true;
      index = static_cast<long>(i);
      length = static_cast<long>(name.length);
    } else if (static_cast<long>(name.length) > length) {
      index = static_cast<long>(i);
      length = static_cast<long>(name.length);
    }
  }
  return accepted;
}

bool CEqn::eq_is_function(CEq* node, long& index, long& length) {
  if (!node) return false;
  index = 0;
  length = 0;
  char collected[64] = {};
  const int limit = std::min<int>(m_Max_FuncLen, static_cast<int>(sizeof collected) - 1);
  int count = 0;
  for (CEq* letter = node; letter && count < limit && is_eligible_letter(letter); letter = letter->m_Next) {
    collected[count++] = static_cast<char>(letter->m_Code & 0xFF);
    // An accented letter ends the name.
    if (letter->GetAccentInfo()->m_AllAccents) break;
  }
  if (count == 0) return false;
  return eq_is_function_str(collected, index, length);
}

bool CEqn::isFirstCharUpperForWord(CEq* node) {
  if (!node) return false;
  while (node->m_Prev && is_letter_char(node->m_Prev)) node = node->m_Prev;
  return is_upper(node->m_Code);
}

void CEqn::eq_apply_letter_rule(CEq* node) {
  if (!(CEqPref::sAutoApplyStyle & kAutoStyleLetters)) {
    node->m_Style = digit_rule_style(node);
    return;
  }
  if (!size_gate_permits(node))
    node->m_Style = EQSTYLE_DEFAULT;
  else if (m_noUCVariableForWord && isFirstCharUpperForWord(node))
    node->m_Style = EQSTYLE_DEFAULT;  // a word that begins with a capital stays upright
  else
    node->m_Style = EQSTYLE_VARIABLE;
}

void CEqn::eq_apply_function_word(CEq* node, long index, long length, bool keepIndexWhenGated) {
  for (long i = 0; i < length && node; ++i, node = node->m_Next) {
    if (size_gate_permits(node)) {
      node->m_Style = EQSTYLE_FUNCTION;
      node->m_Data.m_Char.m_FunctionIdx = static_cast<int32_t>(index);
      mark_for_relayout(node);
    } else {
      node->m_Style = EQSTYLE_DEFAULT;
      if (!keepIndexWhenGated) node->m_Data.m_Char.m_FunctionIdx = -1;
    }
  }
}

CEq* CEqn::eq_check_all_math_style(CEq* box) {
  if (!box || !box->m_Child) return nullptr;
  const bool functions = (CEqPref::sAutoApplyStyle & kAutoStyleFunctions) != 0;
  CEq* node = box->m_Child;
  while (node) {
    CEq* next = node->m_Next;
    if (has_own_attributes(node)) {
      // The user's own attributes stay.
    } else if (is_single_byte_char(node) && (is_letter(node->m_Code) || is_digit(node->m_Code))) {
      long index = 0;
      long length = 0;
      if (is_protected(node)) {
      } else if (functions && eq_is_function(node, index, length)) {
        eq_apply_function_word(node, index, length, false);
        next = node;
        for (long i = 0; i < length && next; ++i) next = next->m_Next;
      } else if (vector_rule_applies(node)) {
        apply_vector_rule(node);
      } else {
        if (is_letter(node->m_Code))
          eq_apply_letter_rule(node);
        else
          node->m_Style = digit_rule_style(node);
        mark_for_relayout(node);
        node->m_Data.m_Char.m_FunctionIdx = -1;
      }
    } else if (node->m_Type == EQ_CHAR) {
      apply_other_char_rule(node);
    } else if (!is_protected(node)) {
      node->m_Style = EQSTYLE_DEFAULT;
    }
    node = next;
  }
  return box->m_Child;
}

CEq* CEqn::eq_check_math_style(CEq* box, CEq* node) {
  if (!box || !box->m_Child) return nullptr;
  CEq* start = node ? node : box->m_Child;
  if (is_eligible_letter(start)) return ___check_math_style(box, start);
  CEq* result = start;
  if (is_eligible_letter(start->m_Prev)) result = ___check_math_style(box, start->m_Prev);
  if (start->m_Next) ___check_math_style(box, start->m_Next);
  return result;
}

CEq* CEqn::eq_forward_style_pass(CEq* node, bool keepIndexWhenGated) {
  const bool functions = (CEqPref::sAutoApplyStyle & kAutoStyleFunctions) != 0;
  while (node && is_eligible_letter(node)) {
    long index = 0;
    long length = 0;
    if (functions && eq_is_function(node, index, length)) {
      // Already styled as this function and untouched since: the rest is as it was.
      if (node->m_Data.m_Char.m_FunctionIdx == index && !(node->m_Flags & EQF_RECALC)) break;
      eq_apply_function_word(node, index, length, keepIndexWhenGated);
      for (long i = 0; i < length && node; ++i) node = node->m_Next;
    } else if (vector_rule_applies(node)) {
      apply_vector_rule(node);
      node = node->m_Next;
    } else {
      eq_apply_letter_rule(node);
      mark_for_relayout(node);
      node->m_Data.m_Char.m_FunctionIdx = -1;
      node = node->m_Next;
    }
  }
  return node;
}

CEq* CEqn::___check_math_style(CEq* box, CEq* node) {
  CEq* p = node ? node : (box ? box->m_Child : nullptr);
  if (!p) return nullptr;

  constexpr uint32_t kOwnOrAdded = EQF_OWN_ATTRIBUTES | EQF_ADDED;
  if (p->m_Flags & EQF_ADDED) {
    // Letters typed together are styled together.
    while (is_letter_char(p->m_Prev) && (p->m_Prev->m_Flags & kOwnOrAdded) == EQF_ADDED) {
      p = p->m_Prev;
      mark_for_relayout(p);
    }
  } else if (has_own_attributes(p) && (p->m_Type != EQ_CHAR || p->m_Data.m_Char.m_FunctionIdx != -1)) {
    // A node that became the user's own may have split a function name.
    eq_forward_style_pass(p->m_Next, true);
  }
  if (p->m_Type != EQ_CHAR) return nullptr;

  CEq* start = p;
  auto isFunctionLetter = [](const CEq* n, int32_t index) {
    return is_eligible_letter(n) && n->m_Style == EQSTYLE_FUNCTION && n->m_Data.m_Char.m_FunctionIdx == index;
  };
  if (has_own_attributes(p) || p->m_Style != EQSTYLE_FUNCTION) {
    for (int steps = 0; steps < m_Max_FuncLen; ++steps) {
      CEq* previous = start->m_Prev;
      if (!is_eligible_letter(previous) || previous->m_Style == EQSTYLE_FUNCTION) break;
      start = previous;
      mark_for_relayout(start);
    }
    int32_t functionIndex = -1;
    CEq* before = start->m_Prev;
    if (is_letter_char(before) && before->m_Style == EQSTYLE_FUNCTION && !has_own_attributes(before))
      functionIndex = before->m_Data.m_Char.m_FunctionIdx;
    while (isFunctionLetter(start->m_Prev, functionIndex)) {
      start = start->m_Prev;
      mark_for_relayout(start);
    }
  } else {
    const int32_t functionIndex = p->m_Data.m_Char.m_FunctionIdx;
    while (isFunctionLetter(start->m_Prev, functionIndex)) {
      start = start->m_Prev;
      mark_for_relayout(start);
    }
  }
  eq_forward_style_pass(start, false);
  return start;
}
