#pragma once
// The text form every exporter uses to carry bytes (usually the compressed
// equation text) inside text: three bytes become four printable characters
// '0' (value 0) to 'o' (value 63), most significant bits first, with no
// padding, no length prefix and no line breaks. The plain form is the
// characters alone; the web form wraps them in "QXF." and ".qxf" and
// replaces the four mark-up characters < > @ \ by ( ) * | so that the text
// can sit in XML, HTML and image metadata untouched.
#include "foundation/CompressedBlock.h"
#include "foundation/HString.h"

#include <string>
#include <string_view>

inline constexpr char kSixBitFirstCharacter = '0';
inline constexpr char kSixBitLastCharacter = 'o';
inline constexpr std::string_view kSixBitWebPrefix = "QXF.";
inline constexpr std::string_view kSixBitWebSuffix = ".qxf";

// Characters the plain form of `byteCount` bytes takes: ceil(4n / 3).
long SixBitPlainLength(long byteCount);

// Encodes `count` bytes in the plain form into `destination` (room for
// SixBitPlainLength(count) characters); returns the characters written, 0
// for a count below 1 or a missing pointer.
long make6BitData(const unsigned char* source, char* destination, long count);

// Encodes `count` bytes in the web form into `destination` (room for
// 9 + SixBitPlainLength(count) characters) and ends it with a NUL that is not
// counted; returns the characters written, 0 for a missing pointer.
long make6BitWebData(const unsigned char* source, char* destination, long count);

// Decodes `count` characters of either form into `destination` (room for
// 3 * count / 4 + 1 bytes) and ends it with a NUL that is not counted;
// returns the bytes written. The web form may be broken into lines, indented
// or carry the '%' marks of comment lines. Characters outside the alphabet
// decode by the same arithmetic; callers that take text from outside check
// it with IsSixBitEncoderOutput first.
long make8BitData(const char* text, unsigned char* destination, long count);

// Whether `count` characters of either form could have been written by the
// encoder: every character (after the web form's wrapping, breaks and
// substitutes are undone) lies in the alphabet and the number of values is
// not one more than a multiple of four.
bool IsSixBitEncoderOutput(const char* text, long count);

// A new handle holding exactly the web form of `count` bytes; null for
// missing bytes, a count below 2 or refused memory.
char** Encode8bitTo6bit(const void* bytes, long count);

// A new handle holding exactly the bytes `count` characters of either form
// decode to; null for missing text, a count below 2, text the encoder cannot
// have written, or refused memory.
char** Decode6bitTo8bit(const char* text, long count);

// Compresses the equation text and returns a new handle holding exactly the
// web form of the compressed bytes; null when compression or memory fails.
char** MakeQXFWebData(const HString& equationText, BlockCompression compression = BlockCompression::kStandard);

// Decodes `count` characters of either form and expands the compressed block
// they hold; returns the expanded handle (the equation text followed by the
// block's padding), or null for missing text, a count of 0 or less, text the
// encoder cannot have written, refused memory or a block that does not
// expand.
char** Convert6bitWeb2QXFData(const char* text, long count);

// The same two forms as strings, for writers that build their text in memory.
std::string SixBitPlainText(std::string_view bytes);
std::string SixBitWebText(std::string_view bytes);
