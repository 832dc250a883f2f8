#pragma once
// The two word tables spoken math shares in both directions: function names
// ("sin" reads "sine") and punctuation characters ("!" reads "exclamation
// mark").
#include <cstddef>
#include <string>
#include <vector>

// The words of a function name or of one character; empty when none.
std::string GetMathSpeechTranslation(const std::string& name);
std::string GetMathSpeechTranslationChar(const std::string& character);
// The reader's lookups: the name or character whose words stand at pos,
// followed by the end or a blank; pos moves past the words. Empty, with pos
// unchanged, when none does.
std::string GetQxfFromMathSpeech(const std::string& text, std::size_t& pos);
std::string GetQxfCharFromMathSpeech(const std::string& text, std::size_t& pos);
// Every function name and every character the tables give words, in table
// order.
std::vector<std::string> MathSpeechFunctionNames();
std::vector<std::string> MathSpeechCharacters();
