#include "export/svg/OpenTypeFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

namespace svg {

namespace {

// Big-endian writers of the font's binary fields.
void PutU8(std::string& out, unsigned value) { out.push_back(static_cast<char>(value & 0xFF)); }
void PutU16(std::string& out, unsigned value) {
  PutU8(out, value >> 8);
  PutU8(out, value);
}
void PutI16(std::string& out, long value) {
  const long clamped =
      std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
  PutU16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped))));
}
void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value >> 16);
  PutU16(out, value & 0xFFFF);
}
void PutTag(std::string& out, const char* tag) { out.append(tag, 4); }

// Table fields of fixed meaning.
constexpr std::uint32_t kVersionOne = 0x00010000;
constexpr std::uint32_t kCffFontTag = 0x4F54544F;  // 'OTTO': CFF outlines
constexpr std::uint32_t kHeadMagic = 0x5F0F3CF5;
constexpr std::uint32_t kChecksumBase = 0xB1B0AFBA;
constexpr std::uint32_t kMaxpCffVersion = 0x00005000;
constexpr std::uint32_t kPostNoNamesVersion = 0x00030000;
constexpr unsigned kWindowsPlatform = 3, kUnicodeBmpEncoding = 1, kEnglishUs = 0x0409;
constexpr unsigned kWeightRegular = 400, kWidthNormal = 5;
constexpr unsigned kSelectionRegular = 0x40;
constexpr unsigned kOs2Version = 4;
constexpr unsigned kCmapFormat = 4;
constexpr unsigned kLastCode = 0xFFFF;
// head.flags: baseline at y 0, left side bearing at x 0, sizes as asked.
constexpr unsigned kHeadFlags = 0x000B;
constexpr unsigned kLowestReadableSize = 3;
constexpr unsigned kDirectionMixed = 2;
// CFF operators and number forms.
constexpr unsigned kOpCharset = 15, kOpCharStrings = 17, kOpPrivate = 18, kOpDefaultWidth = 20;
constexpr unsigned kOpRMoveTo = 21, kOpRLineTo = 5, kOpRRCurveTo = 8, kOpEndChar = 14;
constexpr unsigned kDictInt32 = 29, kCharstringFixed = 255, kCharstringInt16 = 28;
constexpr int kFirstCustomString = 391;  // CFF's standard strings come before

struct Box {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty = true;
  void Add(double x, double y) {
    if (empty) {
      xMin = xMax = x, yMin = yMax = y, empty = false;
      return;
    }
    xMin = std::min(xMin, x), yMin = std::min(yMin, y), xMax = std::max(xMax, x), yMax = std::max(yMax, y);
  }
};

long Steps(double v) { return std::lround(v * kOpenTypeCoordinateSteps); }

// A charstring number given in tenths of a unit: whole numbers in their
// short forms, any other as 16.16 fixed point.
void PutCharstringNumber(std::string& out, long tenths) {
  if (tenths % static_cast<long>(kOpenTypeCoordinateSteps) != 0) {
    PutU8(out, kCharstringFixed);
    PutU32(out, static_cast<std::uint32_t>(
                    static_cast<std::int32_t>(std::lround(tenths * 65536.0 / kOpenTypeCoordinateSteps))));
    return;
  }
  const long v = tenths / static_cast<long>(kOpenTypeCoordinateSteps);
  if (v >= -107 && v <= 107) {
    PutU8(out, static_cast<unsigned>(v + 139));
  } else if (v >= 108 && v <= 1131) {
    PutU8(out, static_cast<unsigned>((v - 108) / 256 + 247));
    PutU8(out, static_cast<unsigned>((v - 108) % 256));
  } else if (v >= -1131 && v <= -108) {
    PutU8(out, static_cast<unsigned>((-v - 108) / 256 + 251));
    PutU8(out, static_cast<unsigned>((-v - 108) % 256));
  } else {
    PutU8(out, kCharstringInt16);
    PutI16(out, v);
  }
}

// One glyph's Type 2 charstring, its advance first; the box of its points is added to `box`.
std::string Charstring(const OpenTypeGlyph& glyph, Box& box) {
  std::string cs;
  long x = 0, y = 0;  // the current point, tenths of a unit
  bool widthWritten = false;
  auto width = [&] {
    if (widthWritten) return;
    PutCharstringNumber(cs, Steps(std::round(glyph.advance)));
    widthWritten = true;
  };
  auto to = [&](double px, double py) {
    const long nx = Steps(px), ny = Steps(py);
    PutCharstringNumber(cs, nx - x);
    PutCharstringNumber(cs, ny - y);
    x = nx, y = ny;
    box.Add(nx / kOpenTypeCoordinateSteps, ny / kOpenTypeCoordinateSteps);
  };
  double lastX = 0, lastY = 0;  // the outline's own current point
  for (const vorne::PathCommand& c : glyph.outline) {
    switch (c.kind) {
      case vorne::PathCommand::kMove:
        width();
        to(c.x[0], c.y[0]);
        PutU8(cs, kOpRMoveTo);
        lastX = c.x[0], lastY = c.y[0];
        break;
      case vorne::PathCommand::kLine:
        to(c.x[0], c.y[0]);
        PutU8(cs, kOpRLineTo);
        lastX = c.x[0], lastY = c.y[0];
        break;
      case vorne::PathCommand::kQuad: {
        // The quadratic piece as the cubic of the same curve.
        to(lastX + 2.0 / 3 * (c.x[0] - lastX), lastY + 2.0 / 3 * (c.y[0] - lastY));
        to(c.x[1] + 2.0 / 3 * (c.x[0] - c.x[1]), c.y[1] + 2.0 / 3 * (c.y[0] - c.y[1]));
        to(c.x[1], c.y[1]);
        PutU8(cs, kOpRRCurveTo);
        lastX = c.x[1], lastY = c.y[1];
        break;
      }
      case vorne::PathCommand::kCubic:
        for (int i = 0; i < 3; ++i) to(c.x[i], c.y[i]);
        PutU8(cs, kOpRRCurveTo);
        lastX = c.x[2], lastY = c.y[2];
        break;
      case vorne::PathCommand::kClose: break;  // every contour is closed by the format
    }
  }
  width();
  PutU8(cs, kOpEndChar);
  return cs;
}

// A CFF INDEX of the items.
std::string CffIndex(const std::vector<std::string>& items) {
  std::string out;
  PutU16(out, static_cast<unsigned>(items.size()));
  if (items.empty()) return out;
  std::size_t total = 1;
  for (const std::string& item : items) total += item.size();
  const unsigned offSize = total <= 0xFF ? 1 : total <= 0xFFFF ? 2 : total <= 0xFFFFFF ? 3 : 4;
  PutU8(out, offSize);
  std::size_t offset = 1;
  auto putOffset = [&](std::size_t value) {
    for (int shift = static_cast<int>(offSize - 1) * 8; shift >= 0; shift -= 8) PutU8(out, (value >> shift) & 0xFF);
  };
  putOffset(offset);
  for (const std::string& item : items) putOffset(offset += item.size());
  for (const std::string& item : items) out += item;
  return out;
}

void PutDictInt32(std::string& out, std::uint32_t value) {
  PutU8(out, kDictInt32);
  PutU32(out, value);
}

std::string CffTable(const std::string& name, const std::vector<std::string>& charstrings) {
  std::vector<std::string> glyphNames;
  for (std::size_t i = 1; i < charstrings.size(); ++i) glyphNames.push_back("g" + std::to_string(i));
  std::string header;
  for (unsigned byte : {1u, 0u, 4u, 4u}) PutU8(header, byte);  // version 1.0, header and offset sizes
  const std::string nameIndex = CffIndex({name});
  const std::string stringIndex = CffIndex(glyphNames);
  const std::string globalSubrs = CffIndex({});
  std::string charset;
  PutU8(charset, 0);
  for (std::size_t i = 1; i < charstrings.size(); ++i)
    PutU16(charset, static_cast<unsigned>(kFirstCustomString + i - 1));
  const std::string charstringIndex = CffIndex(charstrings);
  std::string privateDict;
  PutU8(privateDict, 139);  // 0
  PutU8(privateDict, kOpDefaultWidth);

  // The top dictionary's numbers all take five bytes, so its size is known before the offsets.
  auto topDict = [&](std::uint32_t charsetAt, std::uint32_t charstringsAt, std::uint32_t privateAt) {
    std::string dict;
    PutDictInt32(dict, charsetAt);
    PutU8(dict, kOpCharset);
    PutDictInt32(dict, charstringsAt);
    PutU8(dict, kOpCharStrings);
    PutDictInt32(dict, static_cast<std::uint32_t>(privateDict.size()));
    PutDictInt32(dict, privateAt);
    PutU8(dict, kOpPrivate);
    return dict;
  };
  const std::size_t topIndexSize = CffIndex({topDict(0, 0, 0)}).size();
  const std::size_t charsetAt =
      header.size() + nameIndex.size() + topIndexSize + stringIndex.size() + globalSubrs.size();
  const std::size_t charstringsAt = charsetAt + charset.size();
  const std::size_t privateAt = charstringsAt + charstringIndex.size();
  const std::string topIndex =
      CffIndex({topDict(static_cast<std::uint32_t>(charsetAt), static_cast<std::uint32_t>(charstringsAt),
                        static_cast<std::uint32_t>(privateAt))});
  return header + nameIndex + topIndex + stringIndex + globalSubrs + charset + charstringIndex + privateDict;
}

std::string CmapTable(const std::vector<OpenTypeGlyph>& glyphs) {
  // Character to glyph number, in order of the characters.
  std::map<unsigned, unsigned> codes;
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    if (glyphs[i].character > 0 && glyphs[i].character < kLastCode)
      codes.emplace(static_cast<unsigned>(glyphs[i].character), static_cast<unsigned>(i + 1));
  const unsigned segments = static_cast<unsigned>(codes.size()) + 1;  // and the closing one at 0xFFFF
  unsigned power = 1, selector = 0;
  while (power * 2 <= segments) power *= 2, ++selector;
  std::string sub;
  PutU16(sub, kCmapFormat);
  PutU16(sub, 16 + 8 * segments);  // its length
  PutU16(sub, 0);                  // any language
  PutU16(sub, 2 * segments);
  PutU16(sub, 2 * power);
  PutU16(sub, selector);
  PutU16(sub, 2 * segments - 2 * power);
  for (const auto& [code, glyph] : codes) PutU16(sub, code);
  PutU16(sub, kLastCode);
  PutU16(sub, 0);  // reserved
  for (const auto& [code, glyph] : codes) PutU16(sub, code);
  PutU16(sub, kLastCode);
  for (const auto& [code, glyph] : codes) PutU16(sub, (glyph - code) & 0xFFFF);
  PutU16(sub, 1);
  for (unsigned i = 0; i < segments; ++i) PutU16(sub, 0);
  std::string out;
  PutU16(out, 0);
  PutU16(out, 1);
  PutU16(out, kWindowsPlatform);
  PutU16(out, kUnicodeBmpEncoding);
  PutU32(out, 12);
  return out + sub;
}

std::string NameTable(const std::string& name) {
  const std::pair<unsigned, std::string> names[] = {
      {1, name}, {2, "Regular"}, {3, name}, {4, name}, {6, name},
  };
  std::string records, strings;
  for (const auto& [id, text] : names) {
    std::string utf16;
    for (char c : text) PutU16(utf16, static_cast<unsigned char>(c));
    PutU16(records, kWindowsPlatform);
    PutU16(records, kUnicodeBmpEncoding);
    PutU16(records, kEnglishUs);
    PutU16(records, id);
    PutU16(records, static_cast<unsigned>(utf16.size()));
    PutU16(records, static_cast<unsigned>(strings.size()));
    strings += utf16;
  }
  std::string out;
  PutU16(out, 0);
  PutU16(out, static_cast<unsigned>(std::size(names)));
  PutU16(out, static_cast<unsigned>(6 + records.size()));
  return out + records + strings;
}

std::uint32_t Checksum(const std::string& data) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < data.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t j = 0; j < 4; ++j)
      word = (word << 8) | (i + j < data.size() ? static_cast<unsigned char>(data[i + j]) : 0u);
    sum += word;
  }
  return sum;
}

}  // namespace

std::string OpenTypeFontData(const std::string& name, const std::vector<OpenTypeGlyph>& glyphs, int unitsPerEm) {
  Box fontBox;
  std::vector<std::string> charstrings{Charstring(OpenTypeGlyph{}, fontBox)};
  std::vector<Box> boxes(1);
  for (const OpenTypeGlyph& glyph : glyphs) {
    Box box;
    charstrings.push_back(Charstring(glyph, box));
    if (!box.empty) {
      fontBox.Add(box.xMin, box.yMin);
      fontBox.Add(box.xMax, box.yMax);
    }
    boxes.push_back(box);
  }
  const auto glyphCount = static_cast<unsigned>(charstrings.size());
  const long xMin = std::lround(std::floor(fontBox.xMin)), yMin = std::lround(std::floor(fontBox.yMin));
  const long xMax = std::lround(std::ceil(fontBox.xMax)), yMax = std::lround(std::ceil(fontBox.yMax));
  long widest = 0, minSideBearing = 0, minRightBearing = 0, maxExtent = 0;
  std::string hmtx;
  for (unsigned i = 0; i < glyphCount; ++i) {
    const long advance = i == 0 ? 0 : std::max(0L, std::lround(glyphs[i - 1].advance));
    const Box& box = boxes[i];
    const long lsb = box.empty ? 0 : std::lround(std::floor(box.xMin));
    const long right = box.empty ? 0 : std::lround(std::ceil(box.xMax));
    PutU16(hmtx, static_cast<unsigned>(std::min(advance, 0xFFFFL)));
    PutI16(hmtx, lsb);
    widest = std::max(widest, advance);
    if (!box.empty) {
      minSideBearing = std::min(minSideBearing, lsb);
      minRightBearing = std::min(minRightBearing, advance - right);
      maxExtent = std::max(maxExtent, right);
    }
  }
  unsigned firstChar = kLastCode, lastChar = 0;
  for (const OpenTypeGlyph& glyph : glyphs) {
    if (glyph.character == 0 || glyph.character >= kLastCode) continue;
    firstChar = std::min(firstChar, static_cast<unsigned>(glyph.character));
    lastChar = std::max(lastChar, static_cast<unsigned>(glyph.character));
  }
  if (lastChar == 0) firstChar = 0;

  std::string head;
  PutU32(head, kVersionOne);
  PutU32(head, kVersionOne);  // font revision
  PutU32(head, 0);            // the checksum adjustment, set once the file is whole
  PutU32(head, kHeadMagic);
  PutU16(head, kHeadFlags);
  PutU16(head, static_cast<unsigned>(unitsPerEm));
  for (int i = 0; i < 4; ++i) PutU32(head, 0);  // created and modified: no time, so every export is alike
  for (long v : {xMin, yMin, xMax, yMax}) PutI16(head, v);
  PutU16(head, 0);  // plain style
  PutU16(head, kLowestReadableSize);
  PutI16(head, kDirectionMixed);
  PutI16(head, 0);  // short glyph offsets (none: CFF outlines)
  PutI16(head, 0);

  std::string hhea;
  PutU32(hhea, kVersionOne);
  PutI16(hhea, yMax);
  PutI16(hhea, yMin);
  PutI16(hhea, 0);
  PutU16(hhea, static_cast<unsigned>(std::min(widest, 0xFFFFL)));
  PutI16(hhea, minSideBearing);
  PutI16(hhea, minRightBearing);
  PutI16(hhea, maxExtent);
  PutI16(hhea, 1);  // upright caret
  for (int i = 0; i < 7; ++i) PutI16(hhea, 0);
  PutU16(hhea, glyphCount);

  std::string maxp;
  PutU32(maxp, kMaxpCffVersion);
  PutU16(maxp, glyphCount);

  std::string os2;
  PutU16(os2, kOs2Version);
  PutI16(os2, widest / 2);
  PutU16(os2, kWeightRegular);
  PutU16(os2, kWidthNormal);
  PutU16(os2, 0);                               // installable: no embedding limits
  for (int i = 0; i < 11; ++i) PutI16(os2, 0);  // script and strikeout metrics, family class
  for (int i = 0; i < 10; ++i) PutU8(os2, 0);   // panose
  for (int i = 0; i < 4; ++i) PutU32(os2, 0);   // Unicode ranges
  PutTag(os2, "NONE");
  PutU16(os2, kSelectionRegular);
  PutU16(os2, firstChar);
  PutU16(os2, lastChar);
  PutI16(os2, yMax);
  PutI16(os2, yMin);
  PutI16(os2, 0);
  PutU16(os2, static_cast<unsigned>(std::max(0L, yMax)));
  PutU16(os2, static_cast<unsigned>(std::max(0L, -yMin)));
  PutU32(os2, 0);  // code pages
  PutU32(os2, 0);
  PutI16(os2, 0);  // x-height and cap height: not used
  PutI16(os2, 0);
  PutU16(os2, 0);  // default and break characters
  PutU16(os2, 0);
  PutU16(os2, 1);  // no glyph depends on more than one character

  std::string post;
  PutU32(post, kPostNoNamesVersion);
  for (int i = 0; i < 7; ++i) PutU32(post, 0);

  // The tables in the order of their tags.
  const std::pair<const char*, std::string> tables[] = {
      {"CFF ", CffTable(name, charstrings)},
      {"OS/2", os2},
      {"cmap", CmapTable(glyphs)},
      {"head", head},
      {"hhea", hhea},
      {"hmtx", hmtx},
      {"maxp", maxp},
      {"name", NameTable(name)},
      {"post", post},
  };
  const auto tableCount = static_cast<unsigned>(std::size(tables));
  unsigned power = 1, selector = 0;
  while (power * 2 <= tableCount) power *= 2, ++selector;
  std::string font;
  PutU32(font, kCffFontTag);
  PutU16(font, tableCount);
  PutU16(font, 16 * power);
  PutU16(font, selector);
  PutU16(font, 16 * tableCount - 16 * power);
  std::size_t at = 12 + 16 * tableCount;
  std::size_t headAt = 0;
  std::string bodies;
  for (const auto& [tag, data] : tables) {
    PutTag(font, tag);
    PutU32(font, Checksum(data));
    PutU32(font, static_cast<std::uint32_t>(at));
    PutU32(font, static_cast<std::uint32_t>(data.size()));
    if (std::string(tag) == "head") headAt = at;
    std::string padded = data;
    padded.resize((data.size() + 3) / 4 * 4, '\0');
    bodies += padded;
    at += padded.size();
  }
  font += bodies;
  const std::uint32_t adjustment = kChecksumBase - Checksum(font);
  for (int i = 0; i < 4; ++i) font[headAt + 8 + i] = static_cast<char>((adjustment >> (24 - 8 * i)) & 0xFF);
  return font;
}

}  // namespace svg
