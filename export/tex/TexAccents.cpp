/*
 * Writes the accents of one character as TeX commands around it, in two calls:
 * tex_save_accent_lbrace before the character and tex_save_accent_rbrace after it. Both must be
 * given the same chain, since the first call opens a brace for each accent beyond the first and
 * the second call closes them. An accent's position, not its kind, decides which call writes its
 * command. A hat followed in the chain by a bar, both upper, frames x as \bar{\hat x}.
 */
#include "export/tex/TexWriter.h"

namespace vorne::tex {
namespace {

// Commands of accents written before what they mark (left, upper, through).
const char* PrefixAccentText(int32_t kind) {
  switch (kind) {
    case 0: return "\\not";
    case 1:
    case 22:
    case 23:
    case 24: return "\\midbar";
    case 2: return "\\bar";
    case 3: return "\\vec";
    case 4: return "\\tilde";
    case 8: return "\\dot";
    case 9: return "\\ddot";
    case 10: return "\\dddot";
    case 11: return "\\check";
    case 12: return "\\hat";
    case 13: return "\\breve";
    case 14: return "\\acute";
    case 15: return "\\grave";
    case 16: return "\\bprime";
    case 19: return "\\H";
    case 20: return "\\circdot";
    default: return "";
  }
}

// Commands of accents written after what they mark (right).
const char* PostfixAccentText(int32_t kind) {
  // A kind without a command here gives an empty text, so the accent vanishes while the braces
  // around it are still written.
  switch (kind) {
    case 4: return "\\sptilde";
    case 5: return "'";
    case 6: return "''";
    case 7: return "'''";
    case 8: return "\\spdot";
    case 9: return "\\spddot";
    case 10: return "\\spdddot";
    case 11: return "\\spcheck";
    case 12: return "\\sphat";
    case 14: return "\\spacute";
    case 21: return "\\spdegree";
    default: return "";
  }
}

bool IsPrefixPosition(int32_t position) {
  return position == EQACCENT_LEFT || position == EQACCENT_UPPER || position == EQACCENT_THROUGH;
}

}  // namespace

void TexWriter::tex_save_type_accent(CEq* accent) {
  const int32_t kind = accent->m_Data.m_AccentKind;
  if (IsPrefixPosition(accent->m_SubType))
    Append(PrefixAccentText(kind));
  else if (accent->m_SubType == EQACCENT_RIGHT)
    Append(PostfixAccentText(kind));
}

void TexWriter::tex_save_accent_lbrace(CEq* /*character*/, CEq* first) {
  // Outermost accent first: the chain is walked from its last member back.
  CEq* chain[kAccentChainLimit] = {};
  int count = 0;
  for (CEq* accent = first; accent && count < kAccentChainLimit; accent = accent->m_NextAccent) chain[count++] = accent;
  for (int i = count - 1; i >= 0; --i) {
    if (IsPrefixPosition(chain[i]->m_SubType)) tex_save_type_accent(chain[i]);
    if (i > 0) Append('{');
  }
}

void TexWriter::tex_save_accent_rbrace(CEq* /*character*/, CEq* first) {
  int i = 0;
  for (CEq* accent = first; accent && i < kAccentChainLimit; accent = accent->m_NextAccent, ++i) {
    // The brace closes before this accent's own command, so the mark applies to the whole inner
    // group: kind 5 then kind 21, both right, give {x'}\spdegree.
    if (i > 0) Append('}');
    if (accent->m_SubType == EQACCENT_RIGHT) tex_save_type_accent(accent);
  }
}

}  // namespace vorne::tex
