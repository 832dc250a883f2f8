#include "MathMLConvert/qxfreader/QxfScanner.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/NumberText.h"

namespace {

constexpr unsigned char kFirstLeadByte = 0x80;
constexpr unsigned char kFirstTrailByte = 0x40;
constexpr unsigned char kLastTrailByte = 0x7F;

// The eight characters a backslash escapes inside a group.
bool IsReserved(char c) {
  // clang-format off
  switch (c) {
    case '(': case ')': case ',': case '[': case '\\': case ']': case '{': case '}': return true;
    default: return false;
  }
  // clang-format on
}

bool IsOneCharacterCommandByte(char c) { return c == '&' || c == '#' || c == '|'; }

void Brackets(int kind, char& open, char& close) {
  if (kind == kQxfParameters) {
    open = '(';
    close = ')';
  } else if (kind == kQxfBody) {
    open = '{';
    close = '}';
  } else {
    open = '[';
    close = ']';
  }
}

// Scans the group opening at the position (after blanks). Returns false, with
// first at the first byte that is not a blank, when none opens there. A group
// that the text ends inside takes the rest of the text; `closed` tells which.
bool ScanGroup(int kind, QxfTextView text, std::size_t position, std::size_t& first, std::size_t& inside,
               std::size_t& insideLength, std::size_t& end, bool& closed) {
  closed = true;
  char open, close;
  Brackets(kind, open, close);
  std::size_t i = position;
  while (i < text.size() && text[i] == ' ') ++i;
  first = i;
  if (i >= text.size() || text[i] != open) return false;
  inside = ++i;
  std::size_t depth = 0;
  while (i < text.size()) {
    if (const std::size_t pair = QxfTwoByteLength(text, i)) {
      i += pair;
      continue;
    }
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && IsReserved(text[i + 1])) {
      i += 2;  // an escape pair: neither byte counts
      continue;
    }
    if (c == open) {
      ++depth;
    } else if (c == close) {
      if (depth == 0) {
        insideLength = i - inside;
        end = i + 1;
        return true;
      }
      --depth;
    }
    ++i;
  }
  insideLength = text.size() - inside;
  end = text.size();
  closed = false;
  return true;
}

}  // namespace

std::size_t QxfTwoByteLength(QxfTextView text, std::size_t i) {
  if (i + 1 >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[i]);
  const auto trail = static_cast<unsigned char>(text[i + 1]);
  return lead >= kFirstLeadByte && trail >= kFirstTrailByte && trail <= kLastTrailByte ? 2 : 0;
}

QxfTextView QxfGetCommand(QxfTextView text, std::size_t& position) {
  const std::size_t start = position;
  QxfSkipCommand(text, position);
  return start < text.size() ? text.substr(start, position - start) : QxfTextView();
}

void QxfSkipCommand(QxfTextView text, std::size_t& position) {
  while (position < text.size() && vorne::IsAsciiLetter(text[position])) ++position;
}

QxfTextView QxfGetInside(int kind, QxfTextView text, std::size_t& position) {
  if (position >= text.size()) return {};
  std::size_t first = 0, inside = 0, length = 0, end = 0;
  bool closed = true;
  if (!ScanGroup(kind, text, position, first, inside, length, end, closed)) return {};
  position = end;
  return text.substr(inside, length);
}

void QxfSkipInside(int kind, QxfTextView text, std::size_t& position) {
  if (position >= text.size()) return;
  std::size_t first = 0, inside = 0, length = 0, end = 0;
  bool closed = true;
  position = ScanGroup(kind, text, position, first, inside, length, end, closed) ? end : first;
}

bool QxfGroupCloses(int kind, QxfTextView text, std::size_t position) {
  if (position >= text.size()) return true;
  std::size_t first = 0, inside = 0, length = 0, end = 0;
  bool closed = true;
  ScanGroup(kind, text, position, first, inside, length, end, closed);
  return closed;
}

bool QxfGetClosedInside(int kind, QxfTextView text, std::size_t& position, QxfTextView& inside) {
  inside = {};
  if (position >= text.size()) return true;
  std::size_t first = 0, start = 0, length = 0, end = 0;
  bool closed = true;
  if (!ScanGroup(kind, text, position, first, start, length, end, closed)) return true;
  if (!closed) return false;
  position = end;
  inside = text.substr(start, length);
  return true;
}

QxfTextList QxfSplitString(QxfTextView text) {
  QxfTextList items;
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t i = position;
    while (i < text.size()) {
      if (const std::size_t pair = QxfTwoByteLength(text, i)) {
        i += pair;
      } else if (text[i] == '\\' && i + 1 < text.size()) {
        i += 2;  // the backslash and whatever byte it escapes
      } else if (text[i] == ',') {
        break;
      } else {
        ++i;
      }
    }
    items.push_back(text.substr(position, i - position));
    position = i + 1;
  }
  return items;
}

QxfTextList QxfGetSubCommand(QxfTextView text) {
  QxfTextList commands;
  std::size_t position = 0;
  while (position < text.size()) {
    const char c = text[position];
    if (IsOneCharacterCommandByte(c)) {
      commands.push_back(text.substr(position, 1));
      ++position;
    } else if (c == '\\' && position + 1 < text.size() && text[position + 1] == '&') {
      // The alignment mark that sets the material before it flush right.
      commands.push_back(text.substr(position, 2));
      position += 2;
    } else if (c == '\\') {
      const std::size_t start = position++;
      QxfSkipCommand(text, position);
      QxfSkipInside(kQxfAttributes, text, position);
      QxfSkipInside(kQxfParameters, text, position);
      QxfSkipInside(kQxfBody, text, position);
      commands.push_back(text.substr(start, position - start));
    } else if (const std::size_t pair = QxfTwoByteLength(text, position)) {
      position += pair;  // a stray two-byte character; its trail byte starts nothing
    } else {
      ++position;
    }
  }
  return commands;
}

bool QxfSplitCommand(QxfTextView command, QxfCommandParts& parts) {
  if (command.empty() || command[0] != '\\') {
    if (command.size() != 1 || !IsOneCharacterCommandByte(command[0])) return false;
    parts = {command, {}, {}, {}};
    return true;
  }
  std::size_t position = 1;
  QxfSkipCommand(command, position);
  QxfCommandParts read;
  read.name = command.substr(0, position);
  // A group the text ends inside would swallow the rest of the equation.
  const std::pair<QxfGroupKind, QxfTextView*> groups[] = {
      {kQxfAttributes, &read.attributes}, {kQxfParameters, &read.parameters}, {kQxfBody, &read.body}};
  for (const auto& [kind, group] : groups) {
    if (!QxfGroupCloses(kind, command, position)) return false;
    *group = QxfGetInside(kind, command, position);
  }
  parts = read;
  return true;
}

int QxfToInt(QxfTextView text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(value >= kLimit ? kLimit - 1 : value);
}

double QxfToDouble(QxfTextView text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == '\v' || text[i] == '\f')) ++i;
  return ParseLeadingDouble(text.substr(i));
}
