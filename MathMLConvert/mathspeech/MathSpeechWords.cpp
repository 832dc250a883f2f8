#include "MathMLConvert/mathspeech/MathSpeechWords.h"

#include <array>
#include <string_view>

namespace {

struct WordRow {
  std::string_view text;
  std::string_view words;
};

constexpr std::array<WordRow, 20> kFunctionWords = {{
    {"sin", "sine"},
    {"cos", "cosine"},
    {"tan", "tangent"},
    {"sinh", "hyperbolic sine"},
    {"cosh", "hyperbolic cosine"},
    {"tanh", "hyperbolic tangent"},
    {"cot", "cotangent"},
    {"coth", "hyperbolic cotangent"},
    {"csc", "cosecant"},
    {"csch", "hyperbolic cosecant"},
    {"sec", "secant"},
    {"sech", "hyperbolic secant"},
    {"exp", "exponential"},
    {"grad", "gradient"},
    {"de", "determinant"},
    {"lim", "limit"},
    {"ln", "natural logarithm"},
    {"log", "logarithm"},
    {"max", "maximum"},
    {"min", "minimum"},
}};

constexpr std::array<WordRow, 29> kCharacterWords = {{
    {"!", "exclamation mark"},  {"\"", "quotation mark"}, {"#", "number sign"},   {"$", "dollar sign"},
    {"%", "percent sign"},      {"&", "ampersand"},       {"'", "apostrophe"},    {"(", "left parenthesis"},
    {")", "right parenthesis"}, {"*", "asterisk"},        {",", "comma"},         {".", "period"},
    {"/", "solidus"},           {"\\", "backslash"},      {":", "colon"},         {";", "semicolon"},
    {"?", "question mark"},     {"{", "left brace"},      {"|", "vertical line"}, {"}", "right brace"},
    {"[", "left bracket"},      {"]", "right bracket"},   {"~", "tilde"},         {"@", "at"},
    {"^", "circumflex accent"}, {"_", "low line"},        {"<", "less than"},     {">", "greater than"},
    {"-", "negative"},
}};

template <std::size_t N>
std::string WordsOf(const std::array<WordRow, N>& table, const std::string& text) {
  for (const WordRow& row : table)
    if (text == row.text) return std::string(row.words);
  return "";
}

template <std::size_t N>
std::string TextAt(const std::array<WordRow, N>& table, const std::string& text, std::size_t& pos) {
  for (const WordRow& row : table) {
    if (pos > text.size() || text.size() - pos < row.words.size()) continue;
    if (text.compare(pos, row.words.size(), row.words) != 0) continue;
    const std::size_t end = pos + row.words.size();
    if (end != text.size() && text[end] != ' ') continue;
    pos = end;
    return std::string(row.text);
  }
  return "";
}

template <std::size_t N>
std::vector<std::string> TableTextsInOrder(const std::array<WordRow, N>& table) {
  std::vector<std::string> texts;
  for (const WordRow& row : table) texts.emplace_back(row.text);
  return texts;
}

}  // namespace

std::string GetMathSpeechTranslation(const std::string& name) { return WordsOf(kFunctionWords, name); }
std::string GetMathSpeechTranslationChar(const std::string& character) { return WordsOf(kCharacterWords, character); }
std::string GetQxfFromMathSpeech(const std::string& text, std::size_t& pos) {
  return TextAt(kFunctionWords, text, pos);
}
std::string GetQxfCharFromMathSpeech(const std::string& text, std::size_t& pos) {
  return TextAt(kCharacterWords, text, pos);
}
std::vector<std::string> MathSpeechFunctionNames() { return TableTextsInOrder(kFunctionWords); }
std::vector<std::string> MathSpeechCharacters() { return TableTextsInOrder(kCharacterWords); }
