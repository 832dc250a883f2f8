#pragma once
// One glyph measured in one font: the font (inherited) plus the character
// code, its advance width, left side bearing and ink box. The en and em dash
// codes are measured as the hyphen stretched to the width of 'n' or 'M'.
#include "foundation/HFontInfo.h"
#include "foundation/HRect.h"
#include "platform/core/GraphicsTypes.h"

#include <cstdint>

namespace vorne {
struct TextScale;
struct GlyphInfo;
}  // namespace vorne

// Codes measured from the hyphen with the width of another glyph.
inline constexpr std::uint16_t kCodeEnDashWide = 464;  // width of 'n'
inline constexpr std::uint16_t kCodeEmDashWide = 465;  // width of 'M'
inline constexpr std::uint16_t kCodeFigureDash = 301;  // width of '0'
inline constexpr std::uint16_t kCodeMacEnDash = 0xD0;  // only in the program's "QX" fonts
inline constexpr std::uint16_t kCodeMacEmDash = 0xD1;

class HCharInfo : public HFontInfo {
 public:
  // Inline: every equation node holds one, made and ended with the node.
  HCharInfo() = default;
  HCharInfo(const HCharInfo& other) = default;
  // Not virtual: nothing derives from it, and every equation node holds one.
  ~HCharInfo() = default;

  void get_char_info();
  void get_char_info(short family, short face, short size, char ch);
  void get_char_info(const unsigned char* name, short face, short size, char ch);
  void get_twobyte_info(short family, short face, short size, unsigned short code);
  bool get_std_info(vorne::Point numer, vorne::Point denom, short family, short face, short size, char ch);
  HCharInfo operator=(const HFontInfo& font);

  // Sits in the font record's tail padding (after its four metrics).
  std::uint16_t m_CharCode = 0;
  std::int32_t m_Width = 0;
  std::int32_t m_LeftBearing = 0;
  // Ink box, x from the glyph origin, y upward: top holds the lowest ink, bottom the highest.
  HRect m_GlyphBox;

 private:
  void measure(const vorne::TextScale& scale, bool twoByte);
  // Keeps the font's line metrics of a measured glyph with its ink box and
  // left bearing (fixed-point pixels).
  void keepMetrics(const vorne::GlyphInfo& g, const HRect& box, std::int32_t bearingFixed);
};

// The font service's interface of the original design; nothing calls it.
class CVM {
 public:
  virtual ~CVM() = default;
  virtual int VMGetFontInfo(HFontInfo* info) = 0;
  virtual int VMGetCharInfo(HCharInfo* info) = 0;
  virtual int VMCharWidth(char c) = 0;
};

class CVM_Mac : public CVM {
 public:
  int VMGetFontInfo(HFontInfo*) override { return 0; }
  int VMGetCharInfo(HCharInfo*) override { return 0; }
  int VMCharWidth(char) override { return 0; }
};

extern CVM_Mac VM;
