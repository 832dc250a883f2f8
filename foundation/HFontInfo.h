#pragma once
// One font as the equation engine uses it: a name, face bits and a point size,
// with the four font-wide metrics the platform reports for it. Operations that
// apply the font work on the current port; measuring puts the port's font back.
#include "foundation/HString.h"

#include <cstdint>

class HFontInfo {
 public:
  // Inline: every equation node holds a font record, made with the node.
  HFontInfo() = default;
  HFontInfo(const HFontInfo& src);
  ~HFontInfo() = default;

  void from_copy(const HFontInfo& src);
  HFontInfo operator=(const HFontInfo& src);

  void set_font();
  void set_font(const unsigned char* name, short face, float size);
  void set_font(short family, short face, float size);
  void set_font_name(short family);
  short get_font_num() const;
  void get_current_style();
  void get_font_info();
  void get_font_info(short family, short face, float size);
  bool is_OpenType_font() const;
  bool is_Type1PS_font() const;
  short get_font_face_from_OpenType_name() const;

  // The face may sit in the name's tail padding: every equation node holds a
  // font record, so its size is the node's.
  [[no_unique_address]] HString m_FontName;
  std::int16_t m_Face = 0;
  float m_PointSize = 0;
  std::int16_t m_Ascent = 0;
  std::int16_t m_Descent = 0;
  std::int16_t m_WidMax = 0;
  std::int16_t m_Leading = 0;

 protected:
  // Reads the current port's font metrics into the four fields.
  void read_port_font_info();
};

bool operator==(const HFontInfo& a, const HFontInfo& b);

// Face bits of the platform's text styles.
inline constexpr short kFaceBold = 0x01;
inline constexpr short kFaceItalic = 0x02;
// The engine's extra face bit, treated as bold when a face is chosen.
inline constexpr short kFaceHeavy = 0x80;
