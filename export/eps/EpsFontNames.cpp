/*
 * Works out which fonts an equation draws with, the PostScript name of each and the codes used in
 * it. epsf_getfontnames walks the tree into a sorted list of distinct name and face pairs and has
 * epsf_make_printer_font_name turn each into a record, for which DrawnFontOf picks the font file.
 * CollectUniqueCharsForEachFont fills such a record in a walk of its own. It matches characters by
 * full name and expanded face, so both sides must expand names through FullName in the same way.
 */
#include "export/eps/EpsFontNames.h"

#include "export/eps/FontNameTable.h"
#include "foundation/OpenTypeFontNames.h"
#include "platform/core/PString.h"
#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/UnicodeGlyphs.h"
#include "model/UnicodeCharacter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace eps {

namespace {

// Default font-table entry of the circle-arrow glyph that contour integrals with an arrow draw.
constexpr int kCircleArrowFontSlot = 5;
// Name endings of the fonts of thickened glyphs: no font file gives itself
// such a name, so the EPS's own definition never meets another.
constexpr char kMadeUpBoldSuffix[] = "-VorneMadeUpBold";
constexpr char kMadeUpBoldItalicSuffix[] = "-VorneMadeUpBoldItalic";

// The full name of a family name in a face, and the face left after it.
std::optional<std::string> FullName(const std::string& name, std::int16_t& face) {
  // A Pascal string is a length byte and up to 255 characters, hence 256 bytes. A name that cannot
  // be put into one gives no full name.
  unsigned char family[256];
  unsigned char full[256];
  if (!vorne::PStringFromText(name, family)) return std::nullopt;
  short expandedFace = face;
  if (!Expand_OTF_FamilyAndStyle_Into_Fullname(family, expandedFace, full)) return std::nullopt;
  // The caller's face changes only on success, so a caller falling back to the plain name still
  // has the face it passed in.
  face = expandedFace;
  return vorne::PStringToString(full);
}

// The style words of a face in a full name.
const char* StyleWords(std::int16_t face) {
  // 129 is the extra-bold bit 0x80 plus bold (1), and 131 adds italic (2). Faces not listed, 0
  // among them, count as Roman.
  switch (face) {
    case 1: return " Bold";
    case 2: return " Italic";
    case 3: return " Bold Italic";
    case 129: return " ExtraBold";
    case 131: return " ExtraBold Italic";
    default: return " Roman";
  }
}

}  // namespace

bool IsJapaneseFont(std::int16_t family) {
  // A font sets Japanese when it has the first hiragana (Shift-JIS 82A0).
  constexpr std::uint16_t kHiraganaA = 0x82A0;
  if (family == vorne::kNoFontFamily || !vorne::FontRegistry::Instance().Exists(family)) return false;
  vorne::FontRequest request;
  request.family = family;
  // Its own glyph, not one another font lends it.
  return vorne::TwoByteGlyphFamily(request, kHiraganaA) == family &&
         vorne::MeasureTwoByteGlyph(request, kHiraganaA).found;
}

void CollectUniqueCharsForEachFont(CEqn& eqn, PRINTFONTNAME& record, CEq* node) {
  auto collect = [&](CEq* n) {
    if (n->m_Type != EQ_CHAR) return;
    std::int16_t face = eqn.eq_get_font_face(n);
    // FullName also rewrites `face`, so the test below compares expanded faces, as the record
    // holds them. The node's raw face could differ from the record's even for the same font.
    const std::string full = FullName(NodeFontName(eqn, n), face).value_or(NodeFontName(eqn, n));
    if (full != record.fullName || face != record.face) return;
    // Unicode characters are drawn as outlines and take nothing from the font.
    if (n->m_SubType == EQCHAR_UNICODE) return;
    if (n->m_SubType == EQCHAR_DOUBLE) {
      // The high byte goes first: code 0x82A0 is stored as 82 A0.
      const char pair[2] = {static_cast<char>((n->m_Code >> 8) & 0xFF), static_cast<char>(n->m_Code & 0xFF)};
      // Steps by whole pairs, so a match cannot straddle two characters: in 82 A0 82 A1 the code
      // A082 is not found.
      for (size_t i = 0; i + 1 < record.twoByteChars.size(); i += 2)
        if (record.twoByteChars[i] == pair[0] && record.twoByteChars[i + 1] == pair[1]) return;
      record.twoByteChars.append(pair, 2);
    } else {
      const char byte = static_cast<char>(n->m_Code & 0xFF);
      if (record.oneByteChars.find(byte) == std::string::npos) record.oneByteChars.push_back(byte);
    }
  };
  // The lambda receives itself as an argument, since it cannot call itself by name. Accents need
  // their own loop because they are not among a character's children.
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
  // Only the space character is removed; a tab would stay.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

DrawnFont DrawnFontOf(const std::string& fontName, std::int16_t face) {
  const vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  DrawnFont drawn;
  drawn.family = registry.FamilyFromName(fontName);
  // A name without a usable family is drawn in the substitute. If that is missing too, `file`
  // stays empty, which is how callers see that no font file stands behind the name.
  if (drawn.family == vorne::kNoFontFamily || !registry.Exists(drawn.family))
    drawn.family = registry.SubstituteFamily();
  if (drawn.family == vorne::kNoFontFamily || !registry.Exists(drawn.family)) {
    drawn.printerName = remove_space(fontName);
    return drawn;
  }
  const vorne::FontFace& file = registry.Face(drawn.family);
  drawn.file = file.file;
  drawn.index = file.index;
  // The name inside the font file comes first; the registry's name without blanks stands in when
  // the file yields none.
  drawn.printerName = PostScriptNameOfFontFile(file.file, file.index).value_or(remove_space(file.name));
  // A style is made up when the face asks for it and the file lacks it: face 3 with a bold upright
  // file gives a made-up italic but no made-up bold.
  drawn.madeUpBold = (face & kFaceBoldBit) != 0 && !file.bold;
  drawn.madeUpItalic = (face & kFaceItalicBit) != 0 && !file.italic;
  return drawn;
}

bool CarriesMadeUpBold(const DrawnFont& drawn) {
  return drawn.madeUpBold && !drawn.file.empty() && drawn.index == 0 && !IsJapaneseFont(drawn.family);
}

std::string MadeUpBoldName(const DrawnFont& drawn) {
  // Takes a made-up bold for granted, so ask CarriesMadeUpBold first. A font named Sample with
  // both styles made up becomes Sample-VorneMadeUpBoldItalic.
  return drawn.printerName + (drawn.madeUpItalic ? kMadeUpBoldItalicSuffix : kMadeUpBoldSuffix);
}

std::int16_t MadeUpBoldFace(const DrawnFont& drawn) {
  // Bold is set without a test, on the same condition as the name above; with a made-up italic the
  // result is 1 | 2 = 3.
  return static_cast<std::int16_t>(kFaceBoldBit | (drawn.madeUpItalic ? kFaceItalicBit : 0));
}

PRINTFONTNAME epsf_make_printer_font_name(const std::string& fontName, std::int16_t face) {
  PRINTFONTNAME record;
  // The expansion works on a copy because the original face is still needed below, for the choice
  // of the font file and for the style words.
  std::int16_t expandedFace = face;
  record.fullName = FullName(fontName, expandedFace).value_or(fontName);
  record.face = expandedFace;
  record.family = vorne::FontRegistry::Instance().FamilyFromName(record.fullName);
  // The window's font: the Japanese embedding looks at the family the name has.
  if (!fontName.empty()) {
    const DrawnFont drawn = DrawnFontOf(fontName, face);
    if (!drawn.file.empty()) {
      // The full name may belong to no family even though a file was found; the family actually
      // drawn then takes its place.
      if (record.family == vorne::kNoFontFamily) record.family = drawn.family;
      record.printerName = CarriesMadeUpBold(drawn) ? MadeUpBoldName(drawn) : drawn.printerName;
      return record;
    }
  }
  // Reached when no font file was found, so the name is built from the words of the full name.
  // Another copy is needed since FullName changes it.
  std::int16_t againFace = face;
  if (auto full = FullName(fontName, againFace)) {
    std::string name = *full;
    const size_t at = name.find(StyleWords(face));
    // The blank before the style words becomes a hyphen, then the other blanks go: "Sample Text
    // Bold Italic" in face 3 turns into "SampleText-BoldItalic".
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
    // The position found serves twice: an equal entry could only lie there, and inserting there
    // keeps the order.
    auto at = std::lower_bound(entries.begin(), entries.end(), entry, [](const Entry& a, const Entry& b) {
      int c = std::strcmp(a.name.c_str(), b.name.c_str());
      return c != 0 ? c < 0 : a.face < b.face;
    });
    if (at != entries.end() && at->name == entry.name && at->face == entry.face) return;
    // The first node met with a name and face is the one kept for them.
    entries.insert(at, entry);
  };
  auto gather = [&](auto& self, CEq* node) -> void {
    for (CEq* child = node->m_Child; child; child = child->m_Next) {
      if (child->m_Type == EQ_CHAR) {
        for (CEq* accent = child->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent) insert(accent);
      }
      self(self, child);
    }
    // Tests a range of type numbers, so it depends on the order of the constants: a type numbered
    // between these two would be counted as drawing with a font.
    if (node->m_Type >= EQ_CHAR && node->m_Type <= EQ_INTEGRAL) insert(node);
  };
  if (root) gather(gather, root);

  std::vector<PRINTFONTNAME> list;
  for (const Entry& entry : entries) {
    list.push_back(epsf_make_printer_font_name(entry.name, entry.face));
    if (entry.node->m_Type == EQ_INTEGRAL && (entry.node->m_SubType == 2 || entry.node->m_SubType == 3)) {
      // These integrals take a glyph from a second font that no node of the tree names, so its
      // record is added by hand, in the plain face 0.
      const unsigned char* slot = eqn.eq_get_font_slot(kCircleArrowFontSlot);
      if (slot) list.push_back(epsf_make_printer_font_name(vorne::PStringToString(slot), 0));
    }
  }
  return list;
}

std::string NodeFontName(CEqn& eqn, CEq* node) {
  const HString name = eqn.eq_get_font_name(node);
  // A name without text becomes an empty string, which must be caught before a std::string is
  // built from the pointer.
  return name.text() ? std::string(name.text(), static_cast<size_t>(name.length())) : std::string();
}

}  // namespace eps
