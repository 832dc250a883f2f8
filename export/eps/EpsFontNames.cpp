#include "export/eps/EpsFontNames.h"

#include "export/eps/FontNameTable.h"
#include "foundation/OpenTypeFontNames.h"
#include "platform/core/PString.h"
#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/FontRegistry.h"
#include "model/UnicodeCharacter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace eps {

namespace {

// Default font-table entry of the circle-arrow glyph that contour integrals with an arrow draw.
constexpr int kCircleArrowFontSlot = 5;
constexpr std::int16_t kStyleBits = kFaceBoldBit | kFaceItalicBit;

// The full name of a family name in a face, and the face left after it.
std::optional<std::string> FullName(const std::string& name, std::int16_t& face) {
  unsigned char family[256];
  unsigned char full[256];
  if (!vorne::PStringFromText(name, family)) return std::nullopt;
  short expandedFace = face;
  if (!Expand_OTF_FamilyAndStyle_Into_Fullname(family, expandedFace, full)) return std::nullopt;
  face = expandedFace;
  return vorne::PStringToString(full);
}

// The style words of a face in a full name.
const char* StyleWords(std::int16_t face) {
  switch (face) {
    case 1: return " Bold";
    case 2: return " Italic";
    case 3: return " Bold Italic";
    case 129: return " ExtraBold";
    case 131: return " ExtraBold Italic";
    default: return " Roman";
  }
}

const char* StyleDescription(std::int16_t style) {
  switch (style & kStyleBits) {
    case 3: return " - Bold Italic";
    case 1: return " - Bold";
    case 2: return " - Italic";
    default: return " - Unknown style";
  }
}

// The style of the one face the registry keeps for a family: every name
// (a family's or a full name) stands for a plain instance of its own.
constexpr std::int16_t kInstanceStyle = 0;

}  // namespace

bool IsJapaneseFont(std::int16_t family) {
  // A font sets Japanese when it has the first hiragana (Shift-JIS 82A0).
  constexpr std::uint16_t kHiraganaA = 0x82A0;
  if (family == vorne::kNoFontFamily || !vorne::FontRegistry::Instance().Exists(family)) return false;
  vorne::FontRequest request;
  request.family = family;
  return vorne::MeasureTwoByteGlyph(request, kHiraganaA).found;
}

void CollectUniqueCharsForEachFont(CEqn& eqn, PRINTFONTNAME& record, CEq* node) {
  auto collect = [&](CEq* n) {
    if (n->m_Type != EQ_CHAR) return;
    std::int16_t face = eqn.eq_get_font_face(n);
    const std::string full = FullName(NodeFontName(eqn, n), face).value_or(NodeFontName(eqn, n));
    if (full != record.fullName || face != record.face) return;
    // Unicode characters are drawn as outlines and take nothing from the font.
    if (n->m_SubType == EQCHAR_UNICODE) return;
    if (n->m_SubType == EQCHAR_DOUBLE) {
      const char pair[2] = {static_cast<char>((n->m_Code >> 8) & 0xFF), static_cast<char>(n->m_Code & 0xFF)};
      for (size_t i = 0; i + 1 < record.twoByteChars.size(); i += 2)
        if (record.twoByteChars[i] == pair[0] && record.twoByteChars[i + 1] == pair[1]) return;
      record.twoByteChars.append(pair, 2);
    } else {
      const char byte = static_cast<char>(n->m_Code & 0xFF);
      if (record.oneByteChars.find(byte) == std::string::npos) record.oneByteChars.push_back(byte);
    }
  };
  auto walk = [&](auto& self, CEq* n) -> void {
    for (CEq* child = n->m_Child; child; child = child->m_Next) {
      if (child->m_Type == EQ_CHAR)
        for (CEq* accent = child->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent) collect(accent);
      self(self, child);
    }
    collect(n);
  };
  if (node) walk(walk, node);
}

std::string remove_space(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

namespace {

// The name of a family in a face. A styled face the family lacks falls back
// to the plain face; when that has no name of its own either, the family's
// name is given the style the face asked for.
std::optional<std::string> PrinterNameOf(std::int16_t family, std::int16_t face, bool alert, std::int16_t askedStyle) {
  vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  if (family == vorne::kNoFontFamily || !registry.Exists(family)) return std::nullopt;
  const std::int16_t style = static_cast<std::int16_t>(face & ~kFaceExtraBoldBit);
  if (style == kInstanceStyle) {
    const vorne::FontFace& instance = registry.Face(family);
    if (auto name = PostScriptNameOfFontFile(instance.file, instance.index)) return name;
    std::string name = remove_space(registry.FamilyName(family));
    if ((askedStyle & kStyleBits) == kStyleBits) return name + "-BoldItalic";
    if (askedStyle & kFaceBoldBit) return name + "-Bold";
    if (askedStyle & kFaceItalicBit) return name + "-Italic";
    return name;
  }
  std::int16_t expanded = style;
  const std::string full = FullName(registry.FamilyName(family), expanded).value_or(registry.FamilyName(family));
  const bool styledName = full.find("Bold") != std::string::npos || full.find("Italic") != std::string::npos;
  // A face drawn from another font of its family is no news to the user
  // (it happens in the middle of typing): it goes to the log.
  if (alert) {
    const std::string message = "No PostScript font of its own for " + full + StyleDescription(style) + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
  }
  return PrinterNameOf(family, 0, alert, styledName ? 0 : style);
}

}  // namespace

std::optional<std::string> epsf_save_get_printer_fontnum(std::int16_t family, std::int16_t face, bool alert) {
  return PrinterNameOf(family, face, alert, 0);
}

PRINTFONTNAME epsf_make_printer_font_name(const std::string& fontName, std::int16_t face) {
  PRINTFONTNAME record;
  std::int16_t expandedFace = face;
  record.fullName = FullName(fontName, expandedFace).value_or(fontName);
  record.face = expandedFace;
  record.family = vorne::FontRegistry::Instance().FamilyFromName(record.fullName);
  if (auto name = epsf_save_get_printer_fontnum(record.family, record.face, true)) {
    record.printerName = *name;
    return record;
  }
  // A name no font has is drawn in the substitute, on screen and here.
  if (record.family == vorne::kNoFontFamily && !fontName.empty()) {
    const std::int16_t substitute = vorne::FontRegistry::Instance().SubstituteFamily();
    if (auto name = epsf_save_get_printer_fontnum(substitute, face, false)) {
      record.family = substitute;
      record.printerName = *name;
      return record;
    }
  }
  std::int16_t againFace = face;
  if (auto full = FullName(fontName, againFace)) {
    std::string name = *full;
    const size_t at = name.find(StyleWords(face));
    if (at != std::string::npos) name[at] = '-';
    record.printerName = remove_space(name);
  } else {
    record.printerName = remove_space(fontName);
  }
  return record;
}

std::vector<PRINTFONTNAME> epsf_getfontnames(CEqn& eqn, CEq* root) {
  struct Entry {
    std::string name;
    std::int16_t face;
    CEq* node;
  };
  std::vector<Entry> entries;  // ascending by name, then face
  auto insert = [&](CEq* node) {
    Entry entry{NodeFontName(eqn, node), eqn.eq_get_font_face(node), node};
    auto at = std::lower_bound(entries.begin(), entries.end(), entry, [](const Entry& a, const Entry& b) {
      int c = std::strcmp(a.name.c_str(), b.name.c_str());
      return c != 0 ? c < 0 : a.face < b.face;
    });
    if (at != entries.end() && at->name == entry.name && at->face == entry.face) return;
    entries.insert(at, entry);
  };
  auto gather = [&](auto& self, CEq* node) -> void {
    for (CEq* child = node->m_Child; child; child = child->m_Next) {
      if (child->m_Type == EQ_CHAR) {
        for (CEq* accent = child->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent) insert(accent);
      }
      self(self, child);
    }
    if (node->m_Type >= EQ_CHAR && node->m_Type <= EQ_INTEGRAL) insert(node);
  };
  if (root) gather(gather, root);

  std::vector<PRINTFONTNAME> list;
  for (const Entry& entry : entries) {
    list.push_back(epsf_make_printer_font_name(entry.name, entry.face));
    if (entry.node->m_Type == EQ_INTEGRAL && (entry.node->m_SubType == 2 || entry.node->m_SubType == 3)) {
      const unsigned char* slot = eqn.eq_get_font_slot(kCircleArrowFontSlot);
      if (slot) list.push_back(epsf_make_printer_font_name(vorne::PStringToString(slot), 0));
    }
  }
  return list;
}

std::string NodeFontName(CEqn& eqn, CEq* node) {
  const HString name = eqn.eq_get_font_name(node);
  return name.text() ? std::string(name.text(), static_cast<size_t>(name.length())) : std::string();
}

}  // namespace eps
