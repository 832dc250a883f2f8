/*
 * Translates between the texts of the colour fields and a COLOR_UNIT, whose values are 16-bit
 * levels from 0 to 65535. Typed text passes through a parser and a clamping reader, then is scaled
 * to levels; showing a colour runs the other way. Each change of values also sets the red, green
 * and blue that the screen uses, so the two stay in step. Names are checked and encoded here too,
 * as length-prefixed bytes in Mac OS Roman or Mac Japanese, and colours are converted between
 * models and looked up among the web colours.
 */
#include "app/toolwindows/ColorFields.h"

#include "foundation/ColorConversions.h"
#include "foundation/UtilStrings.h"
#include "platform/fonts/NameEncoding.h"
#include "platform/text/MacJapanese.h"
#include "platform/text/MacRoman.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace vorne::toolwindows {

namespace {

constexpr double kFull = 65535.0;
constexpr float kFullF = 65535.0f;
constexpr int kByteMax = 255;          // RGB fields count 0 to 255
constexpr float kPercentMax = 100.0f;  // CMYK and grey fields count percent

// Strips blanks only, not tabs; a text of blanks alone becomes empty.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A field's number, or nothing when the text is no number.
std::optional<double> NumberOf(const std::string& text) {
  const std::string t = Trimmed(text);
  if (const auto whole = ParseInt(t)) return static_cast<double>(*whole);
  return ParseDouble(t);
}

std::optional<long> HexOf(const std::string& text) {
  const std::string t = Trimmed(text);
  // More than eight characters count as a huge number before the digits are even looked at, so
  // HexByte clamps the field to 255. An empty text is no number and ends up as 0.
  if (t.empty() || t.size() > 8) return t.empty() ? std::optional<long>{} : std::optional<long>{0x7FFFFFFF};
  long value = 0;
  for (char c : t) {
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    // "1F" is built up as 1, then 1 * 16 + 15 = 31.
    value = value * 16 + digit;
  }
  return value;
}

// Expects 0 to 255, which the callers ensure; 5 becomes "05", so the digits of a web colour keep
// their places.
std::string Hex2(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// Gives no decimals only by default: corrected percentages are written back with two places.
std::string NoDecimals(double value, unsigned places = 0) {
  char text[64];
  float2str(static_cast<float>(value), places, text, false);
  return text;
}

// One field read within its limits: the number and whether the text had
// to be corrected to show it.
struct FieldNumber {
  double value = 0;
  bool corrected = false;
};

// A fraction counts as corrected as well as a number out of range: "12.4" gives 12 and "300" gives
// 255, both marked, so the field is rewritten to show what was taken.
FieldNumber Whole(const std::string& text) {
  const auto n = NumberOf(text);
  if (!n) return {0, true};
  const double v = std::clamp(std::round(*n), 0.0, static_cast<double>(kByteMax));
  return {v, v != *n};
}

FieldNumber Percent(const std::string& text) {
  const auto n = NumberOf(text);
  if (!n) return {0, true};
  // The comparison below is made in float on both sides, so the loss from double to float alone
  // never marks a field as corrected. Fractions stay: 12.5 is taken as it is, 120 becomes 100.
  const float p = static_cast<float>(*n);
  const float v = std::clamp(p, 0.0f, kPercentMax);
  return {v, v != p};
}

// Needs no lower limit, as a minus sign is no hex digit: "-1" is refused by HexOf and comes back
// as 0, marked corrected.
FieldNumber HexByte(const std::string& text) {
  const auto n = HexOf(text);
  if (!n) return {0, true};
  const long v = std::min<long>(*n, kByteMax);
  return {static_cast<double>(v), v != *n};
}

// One byte step is exactly 257 levels (65535 / 255), so bytes survive the way there and back: 128
// becomes 32896, and ToByte returns 128.
std::uint16_t FromByte(double v) { return static_cast<std::uint16_t>(std::lround(v / kByteMax * kFull)); }
// 50 percent is 32767.5 levels and rounds up to 32768.
std::uint16_t FromPercent(float p) { return static_cast<std::uint16_t>(std::roundf(p / kPercentMax * kFullF)); }
long ToByte(std::uint16_t value) { return std::lround(value * static_cast<double>(kByteMax) / kFull); }
double ToPercent(std::uint16_t value) { return value * 100.0 / kFull; }

void SetScreen(COLOR_UNIT& c, std::uint16_t r, std::uint16_t g, std::uint16_t b) {
  c.red = r;
  c.green = g;
  c.blue = b;
}

// The level counts white, with 65535 the lightest, and so can serve directly as all three screen
// colours. The other values are zeroed so that nothing of an earlier model stays behind.
void SetGray(COLOR_UNIT& c, std::uint16_t level) {
  c.value[0] = level;
  c.value[1] = c.value[2] = c.value[3] = 0;
  SetScreen(c, level, level, level);
}

void SetRgbValues(COLOR_UNIT& c, std::uint16_t r, std::uint16_t g, std::uint16_t b) {
  c.value[0] = r;
  c.value[1] = g;
  c.value[2] = b;
  c.value[3] = 0;
  SetScreen(c, r, g, b);
}

// Characters a colour name may not hold: they delimit the equation text's
// colour rows.
bool IsForbidden(char32_t c) {
  return c < 32 || c == '(' || c == ')' || c == ',' || c == '[' || c == '\\' || c == ']' || c == '{' || c == '}';
}

// Decodes UTF-8 and puts '?' for bytes that form no sequence, so bad input still gives a name.
std::u32string CodePoints(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The top bits of the first byte tell how many bytes follow; -1 marks a byte that cannot start
    // a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut off by the end of the text is refused here, before its missing bytes would be
    // read.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((t >> 6) != 2) ok = false;
      // Each following byte adds six bits: 0xC3 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
      c = (c << 6) | (t & 0x3F);
    }
    out.push_back(ok ? c : U'?');
    // After a bad sequence only one byte is skipped, so a good character right behind it is kept:
    // 0xC3 0x41 reads as '?' and 'A'.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

// The bytes of one character: Mac OS Roman, or Mac Japanese for a name that
// needs it; '?' when neither has the character.
std::string CharacterBytes(char32_t c, bool japanese) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (!japanese) {
    const std::uint8_t b = UnicodeToMacRoman(c);
    return std::string(1, b ? static_cast<char>(b) : '?');
  }
  const std::uint16_t code = UnicodeToMacJapanese(c);
  if (!code) return "?";
  // The high byte goes first, the order in which NameCharacters puts a pair together again.
  return code > 0xFF ? std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}
                     : std::string(1, static_cast<char>(code));
}

}  // namespace

std::string GrayLevelText(std::uint16_t level, int decimals) {
  return NoDecimals(ToPercent(level), static_cast<unsigned>(decimals));
}

// Fields the model does not use stay empty, and an unknown model leaves all four empty.
ColorFieldTexts FieldTextsOf(const COLOR_UNIT& c) {
  ColorFieldTexts t;
  switch (c.model) {
    case kColorModelRGB:
      for (int i = 0; i < 3; ++i) t[i] = std::to_string(ToByte(c.value[i]));
      break;
    case kColorModelCMYK:
      for (int i = 0; i < 4; ++i) t[i] = NoDecimals(ToPercent(c.value[i]));
      break;
    case kColorModelGray:
      // Grey is stored as white but typed as black, so this field is the complement: level 65535
      // shows 0 here and 100 in the second field.
      t[0] = NoDecimals(100.0 - ToPercent(c.value[0]));
      t[1] = GrayLevelText(c.value[0], 0);
      break;
    case kColorModelHexRGB:
      for (int i = 0; i < 3; ++i) t[i] = Hex2(static_cast<int>(ToByte(c.value[i])));
      break;
    default: break;
  }
  return t;
}

// Each field goes through the reader for its model, which always yields a usable number, so bad
// text never stops the reading. For an unknown model the model and kind are already set on return,
// while values, screen colour and overprint stay as they were.
bool ReadColorControls(ColorControls& k, COLOR_UNIT& c) {
  bool clamped = false;
  c.model = k.model;
  if (k.model != kColorModelGray) c.kind = k.spot ? kColorKindSpot : kColorKindProcess;
  switch (k.model) {
    case kColorModelRGB:
    case kColorModelHexRGB: {
      std::uint16_t v[3];
      for (int i = 0; i < 3; ++i) {
        const FieldNumber n = k.model == kColorModelRGB ? Whole(k.fields[i]) : HexByte(k.fields[i]);
        if (n.corrected) {
          clamped = true;
          // Only corrected fields are rewritten; the others keep the text as it was typed.
          k.fields[i] =
              k.model == kColorModelRGB ? std::to_string(static_cast<long>(n.value)) : Hex2(static_cast<int>(n.value));
        }
        v[i] = FromByte(n.value);
      }
      SetRgbValues(c, v[0], v[1], v[2]);
      break;
    }
    case kColorModelCMYK: {
      for (int i = 0; i < 4; ++i) {
        const FieldNumber n = Percent(k.fields[i]);
        if (n.corrected) {
          clamped = true;
          k.fields[i] = NoDecimals(n.value, 2);
        }
        c.value[i] = FromPercent(static_cast<float>(n.value));
      }
      std::uint16_t rgb[kColorValueCount];
      // Stored values stay CMYK; only the screen colour comes from the conversion.
      ConvertCMYKtoRGB(c.value, rgb);
      SetScreen(c, rgb[0], rgb[1], rgb[2]);
      break;
    }
    case kColorModelGray: {
      const FieldNumber n = Percent(k.fields[0]);
      if (n.corrected) {
        clamped = true;
        k.fields[0] = NoDecimals(n.value, 2);
      }
      // Turns percent of black into a level of white: 25 gives 0.75 * 65535, rounded to 49151.
      SetGray(c, static_cast<std::uint16_t>(std::roundf((1.0f - static_cast<float>(n.value) / kPercentMax) * kFullF)));
      c.kind = kColorKindNone;
      c.entryMode = kOverprintAutomatic;
      // Returns before the overprint setting below, so a grey is always automatic and of no kind,
      // whatever the other controls say.
      return clamped;
    }
    default: return clamped;
  }
  c.entryMode = k.overprint == kOverprintOn || k.overprint == kOverprintOff ? k.overprint : kOverprintAutomatic;
  return clamped;
}

// Reads the fields with the same readers as ReadColorControls, so the name tells the clamped
// numbers even if the texts still show others: "300" is named R=255.
std::string GenerateColorName(const ColorControls& k) {
  char text[128];
  switch (k.model) {
    case kColorModelRGB:
      std::snprintf(text, sizeof text, "%sR=%ld G=%ld B=%ld", k.spot ? "Spot " : "",
                    static_cast<long>(Whole(k.fields[0]).value), static_cast<long>(Whole(k.fields[1]).value),
                    static_cast<long>(Whole(k.fields[2]).value));
      return text;
    case kColorModelCMYK:
      return std::string(k.spot ? "Spot " : "") + "C=" + NoDecimals(Percent(k.fields[0]).value) +
             " M=" + NoDecimals(Percent(k.fields[1]).value) + " Y=" + NoDecimals(Percent(k.fields[2]).value) +
             " K=" + NoDecimals(Percent(k.fields[3]).value);
    case kColorModelGray: return "Gray=" + NoDecimals(Percent(k.fields[0]).value);
    case kColorModelHexRGB: {
      std::snprintf(text, sizeof text, "Web #%02X%02X%02X%s", static_cast<int>(HexByte(k.fields[0]).value),
                    static_cast<int>(HexByte(k.fields[1]).value), static_cast<int>(HexByte(k.fields[2]).value),
                    k.spot ? "-Spot" : "");
      // The two fixed items at the top of the pop-up give a negative index and add no web name.
      const int index = k.webItem - kFirstWebColorItem;
      if (index >= 0 && index < kWebColorCount) return std::string(text) + " " + WebColorTable[index].name;
      return text;
    }
    default: return {};
  }
}

// Works in two passes, because the encoding holds for the whole name and must be known before the
// first byte is written.
CheckedColorName CheckColorName(const std::string& utf8) {
  CheckedColorName out;
  std::u32string chars = CodePoints(utf8);
  bool japanese = false;
  for (char32_t& c : chars) {
    if (IsForbidden(c)) {
      c = U' ';
      out.replaced = true;
    }
    // One character that only Mac Japanese has is enough to encode the whole name that way.
    if (c >= 0x80 && !UnicodeToMacRoman(c) && UnicodeToMacJapanese(c)) japanese = true;
  }
  for (char32_t c : chars) {
    const std::string bytes = CharacterBytes(c, japanese);
    // Stops at the first character that does not fit: with 31 bytes filled, a two-byte character
    // is dropped whole and the name stays at 31.
    if (out.bytes.size() + bytes.size() > kColorNameMaxBytes) {
      out.shortened = true;
      break;
    }
    out.bytes += bytes;
  }
  return out;
}

// Writes the length byte and then the bytes; what lies behind the new length is left as it was and
// must not be read.
void SetColorName(COLOR_UNIT& colour, const std::string& bytes) {
  const std::size_t length = std::min(bytes.size(), sizeof colour.name - 1);
  colour.name[0] = static_cast<unsigned char>(length);
  std::memcpy(colour.name + 1, bytes.data(), length);
}

std::string ColorNameText(const COLOR_UNIT& colour) {
  const std::size_t length = std::min<std::size_t>(colour.name[0], sizeof colour.name - 1);
  return DisplayFontName(std::string_view(reinterpret_cast<const char*>(colour.name + 1), length));
}

// Conversions go by way of RGB where they can: a CMYK colour is first made RGB and, if grey is
// wanted, reduced from there. Between RGB and hex RGB only the model changes, as both hold the
// same values. Kind, overprint and name are not touched.
bool ChangeColorModel(COLOR_UNIT& c, std::int16_t to) {
  const std::int16_t from = c.model;
  const auto known = [](std::int16_t m) { return m >= kColorModelRGB && m <= kColorModelHexRGB; };
  if (!known(from) || !known(to)) return false;
  if (from == to) return true;
  if (from == kColorModelCMYK && to != kColorModelCMYK) {
    std::uint16_t rgb[kColorValueCount];
    ConvertCMYKtoRGB(c.value, rgb);
    SetRgbValues(c, rgb[0], rgb[1], rgb[2]);
  } else if (from == kColorModelGray && to != kColorModelCMYK) {
    const std::uint16_t level = c.value[0];
    SetRgbValues(c, level, level, level);
  }
  if (to == kColorModelGray) {
    if (from != kColorModelGray) SetGray(c, GrayOfRGB(c.value[0], c.value[1], c.value[2]));
  } else if (to == kColorModelCMYK) {
    if (from == kColorModelGray) {
      const std::uint16_t level = c.value[0];
      c.value[0] = c.value[1] = c.value[2] = 0;
      // Grey becomes black ink alone: level 49151 gives K = 16384 with the other three inks at 0.
      c.value[3] = static_cast<std::uint16_t>(65535 - level);
      SetScreen(c, level, level, level);
    } else {
      // Source and target are the same array. The screen colour is kept, so the colour looks the
      // same after the change.
      ConvertRGBtoCMYK(c.value, c.value);
    }
  }
  c.model = to;
  return true;
}

WebColorMatch MatchWebColor(const COLOR_UNIT& c) {
  // Divides without rounding, which is exact for levels made from bytes: 32896 gives 128 again.
  // The product stays below 2^24, so it cannot overflow.
  const auto byte = [](std::uint16_t v) { return static_cast<unsigned>(v * 255u / 65535u); };
  const unsigned rgb = byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
  WebColorMatch match;
  const int first = GetWebColorFirstIndexFromValue(rgb);
  if (first < 0) return match;
  match.shownItem = kFirstWebColorItem + first;
  // The search goes on behind the first hit, or it would find the same entry again.
  const int second = GetWebColorNextIndexFromValue(first + 1, rgb);
  if (second >= 0) match.secondItem = kFirstWebColorItem + second;
  return match;
}

}  // namespace vorne::toolwindows
