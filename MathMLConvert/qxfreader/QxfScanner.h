#pragma once
// The lexical layer of the QXF reader: commands, bracket groups, parameter
// lists. Every result is a view into the text it was cut from, so a nested
// body is never copied; the caller keeps that text alive.
//
// Two rules keep text written on a two-byte system script intact, as the
// editor's own reader does: a byte of 0x80 or more followed by a byte from
// 0x40 to 0x7F is one character whose second byte never acts as a backslash
// or a bracket, and escapes pair from left to right (in "\\\}" the first two
// backslashes are one escaped backslash and the brace stays escaped).
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

using QxfTextView = std::string_view;
using QxfTextList = std::vector<std::string_view>;

// Kinds of bracket group.
enum QxfGroupKind : int { kQxfParameters = 1, kQxfBody = 2, kQxfAttributes = 3 };

// Name with its backslash (or the one-character command), attribute list,
// parameter list, body.
struct QxfCommandParts {
  std::string_view name;
  std::string_view attributes;
  std::string_view parameters;
  std::string_view body;
};

// Length of the byte pair that starts at position i when it is a two-byte
// character (lead byte 0x80 or more, trail byte 0x40 to 0x7F), else 0.
std::size_t QxfTwoByteLength(QxfTextView text, std::size_t i);

// The letters from position on; the position moves past them.
QxfTextView QxfGetCommand(QxfTextView text, std::size_t& position);
void QxfSkipCommand(QxfTextView text, std::size_t& position);
// The text of the group of that kind opening at position (after blanks); the
// position moves past its closing bracket. Empty, position unchanged, when no
// such group opens there. An unclosed group runs to the end of the text.
QxfTextView QxfGetInside(int kind, QxfTextView text, std::size_t& position);
// As QxfGetInside; when no group opens, the position moves over the blanks.
void QxfSkipInside(int kind, QxfTextView text, std::size_t& position);
// False when a group opens at the position (after blanks) and the text ends
// before it closes.
bool QxfGroupCloses(int kind, QxfTextView text, std::size_t position);
// QxfGroupCloses and QxfGetInside in one scan: false when the group opening
// at the position never closes; otherwise true, with the inside (empty when
// no group opens there) and the position after the group.
bool QxfGetClosedInside(int kind, QxfTextView text, std::size_t& position, QxfTextView& inside);
// Items between unescaped commas; items keep their blanks and escapes.
QxfTextList QxfSplitString(QxfTextView text);
// The commands of a text in order; whatever stands between them is dropped.
QxfTextList QxfGetSubCommand(QxfTextView text);
// False when the text neither begins with a backslash nor is "&", "#" or "|".
bool QxfSplitCommand(QxfTextView command, QxfCommandParts& parts);

// Numbers of parameter and attribute lists, read as atoi and atof read them
// (leading white space, optional sign, digits; 0 without digits) but without
// the C locale and never past the view. Integers beyond the int range are
// held at its ends.
int QxfToInt(QxfTextView text);
double QxfToDouble(QxfTextView text);
