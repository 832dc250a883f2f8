#pragma once
// Characters of the engine's UTF-8 texts, and the two-byte codes that the
// editor's word runs hold for the characters it keeps that way.
#include <cstddef>
#include <cstdint>
#include <string>

// Length of the UTF-8 character at i: 1 for ASCII and for any byte that does
// not begin a well-formed sequence, so every step moves on inside the text.
std::size_t Utf8CharacterLength(const std::string& text, std::size_t i);
// Whether a well-formed character of more than one byte starts at i.
bool IsWellFormedMultibyte(const std::string& text, std::size_t i);
// The code point of one well-formed UTF-8 character.
std::uint32_t Utf8CodePoint(const std::string& character);
// The editor's two-byte runs hold CP932 codes: the two bytes of a UTF-8
// character there, or empty when CP932 has no two-byte code that reads back
// as that character.
std::string TwoByteCode(const std::string& character);
// Whether one UTF-8 character is of General Punctuation (U+2000 to
// U+206F): the quotes, dashes and spaces of text, which text keeps as
// Unicode characters, since a two-byte run would set them apart from the
// words around them.
bool IsGeneralPunctuation(const std::string& character);
// The characters of a two-byte run (CP932 codes) as UTF-8; a code without a
// character becomes "?".
std::string Cp932ToUtf8(const std::string& text);
// Whether the text holds a character of more than one byte and every byte
// from 0x80 up belongs to a well-formed UTF-8 character.
bool IsUtf8WithMultibyte(const std::string& text);
// How a character that has no two-byte code is spelled instead: appended to
// `out`; false when it cannot be.
using MissingTwoByteSpelling = bool (*)(std::uint32_t codePoint, std::string& out);
// The text with every character of more than one byte replaced by its
// two-byte code, single bytes as they are, and one without a code by its
// spelling where one is given. False, with the code point of the first
// character that has no two-byte code (and no spelling) in `missing`, when
// one has none.
bool Utf8ToTwoByteCodes(const std::string& text, std::string& codes, std::uint32_t& missing,
                        MissingTwoByteSpelling spelling = nullptr);
