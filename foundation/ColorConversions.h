#pragma once
// The program's conversions between its colour models, on 16-bit values
// (65535 is full scale). The colour dialog, the equation text reader and the
// EPS writer all convert through these, so one colour never becomes two.
#include <cstdint>

// Values of one colour record: R, G, B (and one unused) or C, M, Y, K.
inline constexpr int kColorValueCount = 4;

// RGB (first three values of `in`) to C, M, Y, K in `out`. A null pointer
// does nothing; `in` and `out` may be the same record.
void ConvertRGBtoCMYK(const std::uint16_t* in, std::uint16_t* out);
// C, M, Y, K to R, G, B in `out`, whose fourth value becomes 0. A null
// pointer does nothing; `in` and `out` may be the same record.
void ConvertCMYKtoRGB(const std::uint16_t* in, std::uint16_t* out);

// The grey level (0 black, 65535 white) of an RGB colour, with the luminance
// weights of ITU-R BT.601 (0.299, 0.587, 0.114): wherever RGB becomes grey.
std::uint16_t GrayOfRGB(std::uint16_t red, std::uint16_t green, std::uint16_t blue);
