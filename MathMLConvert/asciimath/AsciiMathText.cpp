// The operand and trimming steps of the AsciiMath and query-text writers.
#include "MathMLConvert/tree/CMlBase.h"

namespace {
// An operand this short (nothing, or one character) needs no parentheses.
constexpr std::size_t kBareOperandBytes = 2;
}  // namespace

std::string CMlBase::PutAsciiMathParenthesis(const std::string& text) {
  // Only the length decides: a text already in parentheses gets a second pair.
  return text.size() < kBareOperandBytes ? text : "(" + text + ")";
}

std::string CMlBase::TrimString(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string CMlBase::RemoveParenthesisAndTrim(const std::string& text) {
  // The two parentheses need not belong together: "(a)+(b)" gives "a)+(b".
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') return TrimString(text.substr(1, text.size() - 2));
  return TrimString(text);
}
