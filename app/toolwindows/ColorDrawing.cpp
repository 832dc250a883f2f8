/*
 * Paints colour swatches and draws stored colour names on a Canvas. A name is first split into
 * characters of one or two bytes, and measuring, cutting and drawing all work on that list, so a
 * cut never falls inside a two-byte character. Single bytes use the face already set in the port;
 * a two-byte character switches to a Japanese face and back. The widths decide where a long name
 * is cut, so the measuring and drawing helpers have to change together.
 */
#include "app/toolwindows/ColorDrawing.h"

#include "app/toolwindows/ColorFields.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/text/MacRoman.h"

#include <algorithm>

namespace vorne::toolwindows {

namespace {

constexpr char kColorDrawingEllipsis[] = "...";

// Bytes 0xA1 to 0xDF are left out because in Shift-JIS they are characters on their own
// (half-width katakana).
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// The range overlaps ASCII letters, so a byte can be judged as a trail byte only after the lead
// byte before it.
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Japanese faces for the two-byte characters of a name, the plain one first:
// the list's own face has no Japanese and would draw boxes.
constexpr const char* kJapaneseFaces[] = {"Noto Sans CJK JP", "Noto Serif CJK JP"};

// Takes the first face the registry knows; when it knows neither, the caller's own family comes
// back and drawing still goes on.
FontFamily JapaneseFace(FontFamily otherwise) {
  for (const char* name : kJapaneseFaces)
    if (FontFamily family = FontRegistry::Instance().FamilyFromName(name); family != kNoFontFamily) return family;
  return otherwise;
}

void DrawCharacter(Canvas& port, const std::string& c) {
  if (c.size() != 2) {
    port.DrawText(c.data(), 0, 1);
    return;
  }
  const FontFamily own = port.text.family;
  port.TextFont(JapaneseFace(own));
  // The lead byte goes into the high half: 0x82 and 0xA0 give 0x82A0. The casts to unsigned char
  // keep a signed char from spreading its sign bit over the code.
  port.DrawTwoByte(
      static_cast<std::uint16_t>(static_cast<unsigned char>(c[0]) << 8 | static_cast<unsigned char>(c[1])));
  port.TextFont(own);
}

short CharacterWidth(Canvas& port, const std::string& c) {
  // A two-byte character is as wide as the text is high.
  return c.size() == 2 ? port.text.size : port.TextWidth(c.data(), 0, 1);
}

}  // namespace

RGBColor ScreenColorOf(const COLOR_UNIT& colour) { return RGBColor{colour.red, colour.green, colour.blue}; }

void DrawSwatch(Canvas& port, const Rect& frame, const RGBColor& colour) {
  port.RGBForeColor(kBlackColor);
  port.FrameRect(frame);
  const Rect inside{static_cast<std::int16_t>(frame.top + 1), static_cast<std::int16_t>(frame.left + 1),
                    static_cast<std::int16_t>(frame.bottom - 1), static_cast<std::int16_t>(frame.right - 1)};
  port.RGBForeColor(colour);
  port.PaintRect(inside);
  // The port is left with black as its foreground, not with the colour it had before the call.
  port.RGBForeColor(kBlackColor);
}

std::vector<std::string> NameCharacters(const COLOR_UNIT& colour) {
  // The first byte of the name is its length; limiting it to the array keeps a too large length
  // from reading past the end.
  const std::size_t length = std::min<std::size_t>(colour.name[0], sizeof colour.name - 1);
  const std::string bytes(reinterpret_cast<const char*>(colour.name + 1), length);
  // The name is Mac Japanese when it reads as such to the screen.
  const bool japanese = ColorNameText(colour) != MacRomanToUtf8(bytes);
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // A lead byte at the very end, or without a valid trail byte, stays a character of its own. In
    // a Japanese name 0x82 0xA0 0x41 gives two characters, otherwise three.
    const bool twoByte =
        japanese && IsLeadByte(b) && i + 1 < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[i + 1]));
    characters.push_back(bytes.substr(i, twoByte ? 2 : 1));
    i += twoByte ? 2 : 1;
  }
  return characters;
}

void DrawNameInWidth(Canvas& port, const COLOR_UNIT& colour, short maxWidth) {
  std::vector<std::string> characters = NameCharacters(colour);
  int width = 0;
  for (const std::string& c : characters) width += CharacterWidth(port, c);
  if (width > maxWidth) {
    const short ellipsis = port.TextWidth(kColorDrawingEllipsis, 0, 3);
    // With a name 100 wide, an ellipsis of 12 and a limit of 90, characters go until at most 78 is
    // left. If none is left, the dots are drawn alone, even where they are wider than the limit.
    while (!characters.empty() && width + ellipsis > maxWidth) {
      width -= CharacterWidth(port, characters.back());
      characters.pop_back();
    }
    for (const std::string& c : characters) DrawCharacter(port, c);
    port.DrawText(kColorDrawingEllipsis, 0, 3);
    return;
  }
  for (const std::string& c : characters) DrawCharacter(port, c);
}

void DrawNameCut(Canvas& port, const COLOR_UNIT& colour, std::size_t count) {
  const std::vector<std::string> characters = NameCharacters(colour);
  for (std::size_t i = 0; i < characters.size() && i < count; ++i) DrawCharacter(port, characters[i]);
}

void DrawProgramText(Canvas& port, const std::string& text) {
  port.DrawText(text.data(), 0, static_cast<short>(std::min<std::size_t>(text.size(), 255)));
}

}  // namespace vorne::toolwindows
