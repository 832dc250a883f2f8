#pragma once
// Conversions between length-prefixed and zero-terminated strings, and the
// number formatting of the user interface. Callers keep lengths within 255.

extern "C" {
void c2pas(char* text);
void convertToPascalString(char* text);
char* pas2c(char* text);
char* convertToCString(char* text);
unsigned char* PStrCopy(unsigned char* dst, const unsigned char* src);
void PStrCat(unsigned char* dst, const unsigned char* src);
void removeLeadingAndTrailingSpaces(unsigned char* text);
void __str_rev(char* text);
}

// Writes `value` with at most `places` decimals (trailing zeros dropped) into
// `out`, which must hold the digits of a 32-bit integer, the sign, the point
// and `places` digits; returns the length written. `plus` writes '+' before
// a positive value.
int float2str(float value, unsigned places, char* out, bool plus);
