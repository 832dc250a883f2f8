// Characters, symbols, large operators and wide symbols of the EPS body.
#include "export/eps/EpsItems.h"

#include "export/eps/EpsFontNames.h"
#include "export/eps/EpsQueries.h"
#include "export/eps/EpsText.h"
#include "export/eps/GlyphNames.h"
#include "foundation/HCharInfo.h"
#include "model/layout/LayoutTables.h"
#include "platform/fonts/UnicodeGlyphs.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/NameEncoding.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Beep.h"
#include "model/UnicodeCharacter.h"

#include <cctype>
#include <cstdio>
#include <set>

namespace eps {

namespace {

constexpr unsigned kLastPlainCode = 126;
constexpr unsigned kFirstHighCode = 128;
constexpr unsigned char kHyphen = '-';

bool HasAccent(CEq* node) { return node->m_Type == EQ_CHAR && node->GetAccentInfo()->m_AllAccents != nullptr; }

unsigned CodeOf(const CEq* node) { return static_cast<unsigned>(node->m_Code); }

// Codes drawn as a stretched hyphen: the wide dashes everywhere, the Mac
// dashes in the program's own fonts (whose dash glyphs are not drawn).
bool IsDrawnDash(CEqn& eqn, CEq* node) {
  const unsigned c = CodeOf(node);
  if (c == kCodeFigureDash || c == kCodeEnDashWide || c == kCodeEmDashWide) return true;
  if (c != kCodeMacEnDash && c != kCodeMacEmDash) return false;
  const HString name = eqn.eq_get_font_name(node);
  return name.text() && name.length() >= 2 && name.text()[0] == 'Q' && name.text()[1] == 'X';
}

bool IsPlainStringCode(unsigned c) {
  if (c > kLastPlainCode) return false;
  if (c == '+' || c == ',' || c == '-' || c == '.' || c == '=') return true;
  return std::isprint(static_cast<int>(c)) && !std::ispunct(static_cast<int>(c));
}

// Whether the run that `current` is in goes on with `next`.
bool RunGoesOn(EpsContext& context, CEq* current, CEq* next, bool plain) {
  if (context.settings.saveStringByChar || HasAccent(current) || !next || current->m_Next != next) return false;
  return plain ? CodeOf(next) <= kLastPlainCode : CodeOf(next) >= kFirstHighCode;
}

std::string PlainCharacter(unsigned c) {
  if (c == '(' || c == ')' || c == '\\') return std::string("\\") + static_cast<char>(c);
  if (c < 0x20) return "\\" + Octal(c);
  return std::string(1, static_cast<char>(c));
}

// The request the window measures and draws a character node with.
vorne::FontRequest DrawnRequest(EpsContext& context, CEq* node) {
  vorne::FontRequest request;
  request.family = context.eqn.eq_get_font_num(node);
  request.face = context.eqn.eq_get_font_face(node);
  request.size = context.eqn.eq_get_font_view_size(node);
  return request;
}

void WriteGlyphAt(EpsContext& context, std::string& out, CEq* node, unsigned glyph, GlyphOrigin at, bool fakeBold) {
  AddNodeGlyphInk(context, node, glyph & 0xFF, GlyphCodeKind::kSingleByte, at, fakeBold);
  const double x = at.x / kUnitsPerPoint, y = at.y / kUnitsPerPoint;
  out += "(\\" + Octal(glyph & 0xFF) + ") " + Fixed(x, 3) + " " + Fixed(y, 3);
  WriteShow(context, out, x, y, fakeBold);
}

// The name a glyph is shown by: the font's own name for it, else the
// standard name of the character.
const char* GlyphNameIn(EpsContext& context, std::int16_t family, unsigned code, std::string& keep) {
  if (code >= 1 && code <= 255 && family != vorne::kNoFontFamily && vorne::FontRegistry::Instance().Exists(family)) {
    const vorne::FontFace& face = vorne::FontRegistry::Instance().Face(family);
    if (auto name = context.glyphNames.NameOf(face.file, face.index, static_cast<std::uint8_t>(code))) {
      keep = *name;
      return keep.c_str();
    }
  }
  return PostScriptGlyphName(code);
}

PrinterFontChoice FontOfChain(EpsContext& context, CEq* node) {
  const HString name = context.eqn.eq_get_font_name(node);
  const std::string text = name.text() ? std::string(name.text(), static_cast<size_t>(name.length())) : std::string();
  return PrinterFontFor(context, text, context.eqn.eq_get_font_face(node));
}

// A glyph outline (y upward, internal units) filled with its origin at `at`.
void WriteFilledOutline(EpsContext& context, std::string& out, const vorne::GlyphOutline& outline, GlyphOrigin at) {
  if (outline.empty()) return;
  AddOutlineInk(context.ink, outline, at.x, at.y);
  // The page runs downward (the body is flipped), the outline upward.
  auto point = [&](double x, double y) { return Pt(at.x + x) + " " + Pt(at.y - y); };
  double lastX = 0, lastY = 0;
  out += std::string("newpath") + kLineEnd;
  for (const vorne::PathCommand& c : outline) {
    // clang-format off
    switch (c.kind) {
      case vorne::PathCommand::kMove: out += point(c.x[0], c.y[0]) + " moveto" + kLineEnd; break;
      case vorne::PathCommand::kLine: out += point(c.x[0], c.y[0]) + " lineto" + kLineEnd; break;
      case vorne::PathCommand::kQuad: {
        // A quadratic piece as the cubic PostScript draws.
        const double c1x = lastX + 2.0 / 3 * (c.x[0] - lastX), c1y = lastY + 2.0 / 3 * (c.y[0] - lastY);
        const double c2x = c.x[1] + 2.0 / 3 * (c.x[0] - c.x[1]), c2y = c.y[1] + 2.0 / 3 * (c.y[0] - c.y[1]);
        out += point(c1x, c1y) + " " + point(c2x, c2y) + " " + point(c.x[1], c.y[1]) + " curveto" + kLineEnd;
        lastX = c.x[1], lastY = c.y[1];
        continue;
      }
      case vorne::PathCommand::kCubic:
        out += point(c.x[0], c.y[0]) + " " + point(c.x[1], c.y[1]) + " " + point(c.x[2], c.y[2]) + " curveto" +
               kLineEnd;
        lastX = c.x[2], lastY = c.y[2];
        continue;
      case vorne::PathCommand::kClose: out += std::string("closepath") + kLineEnd; continue;
    }
    // clang-format on
    lastX = c.x[0], lastY = c.y[0];
  }
  out += std::string("fill") + kLineEnd;
}

// A character no installed font has a glyph for: the window draws a
// missing-glyph box, which a picture must not pass off as the equation.
void RequireGlyph(EpsContext& context, bool found, char32_t character) {
  if (found || !context.failure.empty()) return;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string text;
  vorne::AppendUtf8(text, character);
  context.failure = std::string("no installed font has a glyph for the character ") + code + " (" + text +
                    "), so the picture cannot be written whole";
}

// A two-byte character as the window's outline, from the font that lends it the glyph.
void WriteTwoByteOutline(EpsContext& context, std::string& out, const EPSF& item) {
  const vorne::FontRequest request = DrawnRequest(context, item.node);
  const auto code = static_cast<std::uint16_t>(CodeOf(item.node) & 0xFFFF);
  RequireGlyph(context, vorne::MeasureTwoByteGlyph(request, code).found, vorne::MacJapaneseToUnicode(code));
  WriteFilledOutline(context, out, vorne::GlyphOutlineOf(request, code, true), CharacterOrigin(item.frame, item.node));
}

// The codes the embedded composite font of that name could not carry.
const std::set<std::uint16_t>* CodesLeftOutOf(const EpsContext& context, const std::string& printerName) {
  for (const PRINTFONTNAME& record : context.fonts)
    if (record.embeddedComposite && record.printerName == printerName) return &record.codesLeftOut;
  return nullptr;
}

}  // namespace

void AddNodeGlyphInk(EpsContext& context, CEq* node, std::uint32_t code, GlyphCodeKind kind, GlyphOrigin at,
                     bool fakeBold) {
  vorne::FontRequest request = DrawnRequest(context, node);
  if (kind == GlyphCodeKind::kSingleByte) {
    // The glyph as the EPS shows it: in the face its font selection names,
    // slanted when the italic is made up; a made-up bold is thickened as the
    // window thickens it where the EPS carries such a font, else the second
    // impression.
    const DrawnFont& drawn = DrawnFontIn(context, NodeFontName(context.eqn, node), request.face);
    request.family = drawn.family;
    if (!CarriesMadeUpBold(drawn)) request.face = static_cast<std::int16_t>(request.face & kFaceItalicBit);
  }
  AddGlyphInk(context.ink, request, code, kind, at.x, at.y, fakeBold ? context.fakeBoldShift * kUnitsPerPoint : 0);
}

void epsf_save_english(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold) {
  std::int16_t family = vorne::kNoFontFamily;
  bool familyKnown = false, composite = false;
  for (size_t i = 0; i < chain.size(); ++i) {
    CEq* node = chain[i].node;
    if (!node) return;
    if (IsDrawnDash(context.eqn, node)) {
      HRect r{chain[i].frame.left + node->m_Bounds.left, chain[i].frame.top + node->m_Bounds.top,
              chain[i].frame.left + node->m_Bounds.right, chain[i].frame.top + node->m_Bounds.bottom};
      epsf_save_std_char(context, out, r, context.eqn.eq_get_font_num(node), 0,
                         static_cast<std::int16_t>(context.eqn.eq_get_font_view_size(node)), kHyphen, fakeBold);
      if (i + 1 < chain.size()) epsf_save_font_name(context, out, chain[i + 1].node);
      continue;
    }
    const unsigned c = CodeOf(node);
    const GlyphOrigin origin = CharacterOrigin(chain[i].frame, node);
    const double x = origin.x / kUnitsPerPoint, y = origin.y / kUnitsPerPoint;
    // Each glyph of a run lands where the window puts its node.
    auto addInk = [&](std::size_t at) {
      AddNodeGlyphInk(context, chain[at].node, CodeOf(chain[at].node), GlyphCodeKind::kSingleByte,
                      CharacterOrigin(chain[at].frame, chain[at].node), fakeBold);
    };
    if (IsPlainStringCode(c)) {
      out += "(" + PlainCharacter(c);
      addInk(i);
      while (i + 1 < chain.size() && RunGoesOn(context, chain[i].node, chain[i + 1].node, true)) {
        ++i;
        out += PlainCharacter(CodeOf(chain[i].node));
        addInk(i);
      }
      out += ") " + Fixed(x, 3) + " " + Fixed(y, 3);
      WriteShow(context, out, x, y, fakeBold);
    } else {
      if (!familyKnown) {
        const PrinterFontChoice font = FontOfChain(context, node);
        family = font.family;
        composite = font.composite;
        familyKnown = true;
      }
      if (composite && c >= kFirstHighCode) {
        // A Shift-JIS CMap reads these bytes as katakana or as lead bytes:
        // the window's letters (accented Latin) go as its outlines.
        WriteFilledOutline(context, out,
                           vorne::GlyphOutlineOf(DrawnRequest(context, node), static_cast<std::uint16_t>(c), false),
                           origin);
        continue;
      }
      if (composite) {
        // The embedded font's CMap takes the code itself (a run would go on
        // only with the high codes drawn as outlines above).
        addInk(i);
        out += "(\\" + Octal(c) + ") " + Fixed(x, 3) + " " + Fixed(y, 3);
        WriteShow(context, out, x, y, fakeBold);
        continue;
      }
      auto name = [&](unsigned code) {
        std::string keep;
        if (const char* glyphName = GlyphNameIn(context, family, code, keep)) {
          out += "/";
          out += glyphName;
        } else {
          vorne::SysBeep(1);
        }
      };
      out += "[";
      name(c);
      addInk(i);
      while (i + 1 < chain.size() && RunGoesOn(context, chain[i].node, chain[i + 1].node, false)) {
        ++i;
        name(CodeOf(chain[i].node));
        addInk(i);
      }
      out += "] " + Fixed(x, 3) + " " + Fixed(y, 3) + " BUZ0gsh" + kLineEnd;
      context.used.gsh = true;
    }
  }
}

void epsf_save_twobyte(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold) {
  // In a font the EPS carries no two-byte form of, the characters are drawn
  // as the window's outlines: a Latin font would show their bytes as letters.
  if (chain.empty() || !chain.front().node) return;
  const PrinterFontChoice font = FontOfChain(context, chain.front().node);
  if (!font.composite && !IsJapaneseFont(font.family)) {
    for (const EPSF& item : chain) {
      if (!item.node) return;
      WriteTwoByteOutline(context, out, item);
    }
    return;
  }
  const std::set<std::uint16_t>* leftOut = font.composite ? CodesLeftOutOf(context, font.name) : nullptr;
  auto carried = [&](const EPSF& item) { return !leftOut || !leftOut->count(CodeOf(item.node) & 0xFFFF); };
  for (size_t i = 0; i < chain.size(); ++i) {
    if (!chain[i].node) return;
    if (!carried(chain[i])) {
      // The embedded font has no glyph for it: the window's outline stands in.
      WriteTwoByteOutline(context, out, chain[i]);
      continue;
    }
    const HRect& first = chain[i].frame;
    std::string text = "(";
    auto add = [&](const EPSF& item) {
      const unsigned code = CodeOf(item.node) & 0xFFFF;
      text += "\\" + Octal(code >> 8) + "\\" + Octal(code & 0xFF);
      AddNodeGlyphInk(context, item.node, code, GlyphCodeKind::kTwoByte, CharacterOrigin(item.frame, item.node),
                      fakeBold);
    };
    add(chain[i]);
    while (i + 1 < chain.size() && chain[i + 1].node && !context.settings.saveStringByChar &&
           chain[i].node->m_Next == chain[i + 1].node && carried(chain[i + 1])) {
      ++i;
      add(chain[i]);
    }
    const GlyphOrigin origin = CharacterOrigin(first, chain[i].node);
    const double x = origin.x / kUnitsPerPoint, y = origin.y / kUnitsPerPoint;
    out += text + ") " + Fixed(x, 3) + " " + Fixed(y, 3);
    WriteShow(context, out, x, y, fakeBold);
  }
}

void epsf_save_unicode(EpsContext& context, std::string& out, const EpsChain& chain) {
  for (const EPSF& item : chain) {
    CEq* node = item.node;
    if (!node || node->m_Type != EQ_CHAR || node->m_SubType != EQCHAR_UNICODE) return;
    const vorne::FontRequest request = DrawnRequest(context, node);
    const auto character = static_cast<char32_t>(node->m_Code);
    RequireGlyph(context, vorne::MeasureUnicodeGlyph(request, character).found, character);
    const vorne::GlyphOutline outline = vorne::UnicodeGlyphOutline(request, character);
    WriteFilledOutline(context, out, outline, CharacterOrigin(item.frame, node));
  }
}

void epsf_save_symbol(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold) {
  for (const EPSF& item : chain) {
    CEq* node = item.node;
    if (!node) return;
    unsigned glyph =
        static_cast<unsigned>(get_fidx_from_sbtable_plug_in(&context.eqn, node->m_Code, SymbolField::GlyphCode));
    if ((node->m_Style == EQSTYLE_LCGREEK || node->m_Style == EQSTYLE_UCGREEK) && !context.eqn.isQXGreekCodedFont(node))
      glyph = vorne::layout::GreekCodeMap(glyph) & 0xFF;
    WriteGlyphAt(context, out, node, glyph, CharacterOrigin(item.frame, node), fakeBold);
  }
}

void epsf_save_large_symbol(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold) {
  for (const EPSF& item : chain) {
    if (!item.node) return;
    const unsigned glyph = static_cast<unsigned>(
        get_fidx_from_sbtable_plug_in(&context.eqn, item.node->m_SubType, SymbolField::GlyphCode));
    WriteGlyphAt(context, out, item.node, glyph, LargeGlyphOrigin(item.frame, item.node), fakeBold);
  }
}

void epsf_save_variable_symbol(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold) {
  for (const EPSF& item : chain) {
    if (!item.node) return;
    const unsigned glyph =
        static_cast<unsigned>(get_fidx_from_sbtable_plug_in(&context.eqn, item.node->m_Code, SymbolField::GlyphCode));
    WriteGlyphAt(context, out, item.node, glyph, LargeGlyphOrigin(item.frame, item.node), fakeBold);
  }
}

}  // namespace eps
