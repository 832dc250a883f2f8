// Version 1 to 3 records: the tag byte carries the record type in its low
// half and the record's options in its high half.
#include <cctype>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "MathMLConvert/mathtype/MtefNumbers.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Tags are split with this mask and kOptionShift: 0x26 gives type 6 with options 2.
// Read_v3_attribute applies the mask to a byte it has not consumed yet, while Read_v3_tagged gets
// one that has been read.
constexpr int kTypeBits = 0x0F;
constexpr int kOptionShift = 4;
// Read_v3_attribute has to except this type, or it would fall into the size records there. The
// byte stays unread and Read_v3_tagged then refuses it.
constexpr int kNoRecordType = 15;
constexpr int kFontHeadBytes = 2;  // typeface and style, not used
constexpr int kEmbellPaddingBytes = 1;
constexpr unsigned kLastAsciiCode = 0x7F;
// The vector-matrix typeface's one character with a reading of its own.
constexpr int kVectorP = 0xC1;
// Space codes of the space typeface and the space kinds they become.
struct SpaceCode3 {
  // Compared with the low byte of the character; the high byte plays no part in choosing a space.
  int code;
  int kind;
};
constexpr SpaceCode3 kSpaces3[] = {{1, 0}, {2, 1}, {4, 7}, {5, 6}, {8, 3}};
}  // namespace

int CMlMathType::Read_v3_elements(int depth, CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  return ReadElements(MtefForm::kVersion3, depth, attribute, parent, build);
}

int CMlMathType::Read_v3_element(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  return ReadElement(MtefForm::kVersion3, attribute, parent, build);
}

// Expects m_iOffset just past the tag. Gives 0 for an end record, otherwise the result of the
// record's own reader. An unlisted type is refused because nothing here tells how many bytes to
// skip.
int CMlMathType::Read_v3_tagged(int tag, CMlAttribute& attribute, CMlTemplate* parent, bool build,
                                const char* functionName) {
  // Building needs a box, so a null parent switches it off, and a false build clears the parent.
  // The readers below can rely on a parent whenever build is true.
  build = build && parent != nullptr;
  if (!build) parent = nullptr;
  const unsigned char options = static_cast<unsigned char>(tag >> kOptionShift);
  switch (tag & kTypeBits) {
    case kMtefEnd: return 0;
    case kMtefLine: return Read_v3_line(attribute, parent, options, build);
    case kMtefChar: return Read_v3_char(attribute, parent, options, build);
    case kMtefTemplate: return Read_v3_templ(attribute, parent, options, build);
    case kMtefPile: return Read_v3_pile(attribute, parent, options, build);
    case kMtefMatrix: return Read_v3_matrix(attribute, parent, options, build);
    case kMtefEmbell: return Read_v3_embell(attribute, parent, options, build, true);
    default: return Refuse(functionName);
  }
}

// Consumes at most one definition record. The result 2 means one was read and the caller should
// ask again; 1 means the next byte starts something else and m_iOffset has not moved. Callers loop
// while they get 2.
int CMlMathType::Read_v3_attribute(CMlAttribute& attribute, bool build) {
  if (m_iOffset == m_iLength) return EndOfData("Read_v3_attribute");
  if (m_iOffset > m_iLength) return Refuse("Read_v3_attribute");
  const int type = m_data[static_cast<std::size_t>(m_iOffset)] & kTypeBits;
  if (type <= kMtefEmbell || type == kNoRecordType) return 1;
  ++m_iOffset;
  // clang-format off
  switch (type) {
    case kMtefRuler:
      if (!SkipRuler("Read_v3_attribute")) return -1;
      break;
    case kMtefFontStyleDef:
      if (Read_v3_font() < 0) return -1;
      break;
    case kMtefSize:
      if (Read_v5_size(attribute, build) < 0) return -1;
      break;
    // The remaining types are sizes held in the tag itself, with no bytes after it: the distance
    // from kMtefFull is the index handed to GetFontSize.
    default: SetSize(attribute, GetFontSize(type - kMtefFull, kSizeUnitPoints, m_dFullSize)); break;
  }
  // clang-format on
  return 2;
}

int CMlMathType::Read_v3_font() {
  if (!SkipBytes(kFontHeadBytes, "Read_v3_font")) return -1;
  StFontDef definition;
  for (;;) {
    int c = 0;
    if (!ReadByte(c, "Read_v3_font")) return -1;
    if (c == 0) break;
    // A longer name is cut, but its bytes are still read up to the zero; stopping early would
    // leave the rest to be taken for records.
    if (definition.name.size() < kMtefV3FontNameChars) definition.name += static_cast<char>(c);
  }
  m_vFontDef.push_back(std::move(definition));
  return 1;
}

int CMlMathType::Read_v3_line(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build) {
  return ReadLine(MtefForm::kVersion3, options, attribute, parent, build);
}

int CMlMathType::Read_v3_char(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build) {
  // Works on a copy, so the nudge, style and italic bit set for this character do not leak into
  // the caller's attribute and the records after it.
  CMlAttribute ch = attribute;
  int typeface = 0, low = 0, high = 0;
  if ((options & kMtefOptionNudge) && !Read_v5_nudge_position(ch)) return -1;
  if (!ReadByte(typeface, "Read_v3_char") || !ReadByte(low, "Read_v3_char") || !ReadByte(high, "Read_v3_char"))
    return -1;
  // Low byte first: bytes 0x12 and 0x22 give code 0x2212.
  const unsigned code = static_cast<unsigned>(low | (high << 8));
  // Comes before the build test, so the listener also hears of characters that are merely read
  // past, such as the fence characters of a template.
  if (m_pListener) m_pListener->OnCharacter(typeface - kMtefTypefaceBias, static_cast<int>(code));
  const bool embellished = (options & kMtefOptionV3CharEmbell) != 0;
  if (!build) return embellished ? Skip_embellishment_list(ch, true) : 1;
  if (embellished) {
    // The embellishments follow the character in the data but enclose it in the tree. Their boxes
    // are therefore made first by reading ahead, and parent becomes the box the character goes
    // into.
    parent = Read_v3_EmbellFromCharOption(ch, parent, true);
    if (!parent) return -1;
  }
  const bool automatic = (options & kMtefOptionV3CharAuto) != 0;
  const int face = typeface - kMtefTypefaceBias;
  // Captures ch by reference, so a style set just before the call, as for kMtefFaceExtra, reaches
  // the character or symbol it makes.
  auto lookUp = [&]() {
    // The table's codes are Unicode; an ASCII code would only meet another
    // symbol through its low byte.
    if (code <= kLastAsciiCode) return CreateCodeCharacter(code, ch, parent);
    const int id = CMlEntities::GetSymbolIdByMathTypev3(static_cast<std::uint8_t>(face), static_cast<std::uint8_t>(low),
                                                        static_cast<std::uint8_t>(high));
    // Codes the table does not list ("=", "+", parentheses) are read as
    // characters of their code.
    return id >= 0 ? CreateSymbol(id, 0, ch, parent) : CreateCodeCharacter(code, ch, parent);
  };
  bool made = true;
  if (face <= 0) {
    made = CreateCodeCharacter(code, ch, parent);
  } else {
    // clang-format off
    switch (face) {
      case kMtefFaceText:
      case kMtefFaceFunction:
      case kMtefFaceVariable:
      case kMtefFaceNumber:
        ch.m_iStyle = automatic                   ? kQxfStyleUnset
                      : face == kMtefFaceText     ? EQSTYLE_TEXT
                      : face == kMtefFaceFunction ? EQSTYLE_FUNCTION
                      : face == kMtefFaceVariable ? EQSTYLE_VARIABLE
                                                  : EQSTYLE_NUMBER;
        // Italic is added to a face that already has a value; an unset face is left unset.
        if (automatic && face == kMtefFaceVariable && ch.m_iFace != kMlFaceUnset) ch.m_iFace |= kMlFaceItalic;
        made = CreateCodeCharacter(code, ch, parent);
        break;
      case kMtefFaceUser1:
      case kMtefFaceUser2:
        ch.m_iStyle = face == kMtefFaceUser1 ? EQSTYLE_USER1 : EQSTYLE_USER2;
        made = CreateCodeCharacter(code, ch, parent);
        break;
      case kMtefFaceLowerGreek:
      case kMtefFaceUpperGreek:
      case kMtefFaceSymbol: made = lookUp(); break;
      case kMtefFaceExtra:
        ch.m_iStyle = EQSTYLE_FUNCTION;
        made = lookUp();
        break;
      case kMtefFaceVector:
        // Bold letters keep their letter; the one other code known is "p".
        ch.m_iStyle = EQSTYLE_VECTOR;
        // The range test keeps the argument of isalpha within what it accepts, as code can reach
        // 0xFFFF. The isalpha test then drops the six signs between 'Z' and 'a'.
        if (code == kVectorP) made = CreateCharacter('p', 0, ch, parent);
        else if (code >= 'A' && code <= 'z' && std::isalpha(static_cast<int>(code))) made = CreateCharacter(char(code), 0, ch, parent);
        else Warn("Vector");
        break;
      case kMtefFaceNone: break;
      case kMtefFaceUnicode:
        if (CMlEntities::GetAsciiFromUnicode(static_cast<std::uint16_t>(code), m_param.platform, m_param.version) == 0)
          Warn("Unicode");
        else
          made = CreateUnicode(code, ch, parent);
        break;
      case kMtefFaceMarker: parent->AddChild(new CMlAlign()); break;
      case kMtefFaceSpace: {
        bool found = false;
        // Code 4 becomes kind 7, while 3 is not in the table and ends in the warning.
        for (const SpaceCode3& s : kSpaces3)
          if (low == s.code) {
            parent->AddChild(new CMlSpace(s.kind));
            found = true;
          }
        if (!found) Warn("Space");
        break;
      }
      default: Warn("Character"); break;
    }
    // clang-format on
  }
  // Only a failed creation stops the reading. The branches that warn leave made true, so such a
  // character is dropped and the records after it are still read.
  if (!made) return -1;
  // The look-ahead put m_iOffset back to the start of the embellishment list, so the list must be
  // passed over here before the next record can be read.
  return embellished ? Skip_embellishment_list(ch, true) : 1;
}

// Builds the boxes for a character's embellishment list and returns the innermost one, or parent
// itself when the list is empty. The first pass notes where each record starts; the second builds
// from last to first. For a list A, B the box of B goes into parent, the box of A into B's, and
// the character into A's.
CMlTemplate* CMlMathType::Read_v3_EmbellFromCharOption(const CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const int listStart = m_iOffset;
  CMlAttribute scan = attribute;
  std::vector<int> embellStarts;
  // Success means there is a byte at m_iOffset, which the unchecked reads of m_data after each
  // call depend on.
  auto readDefinitions = [&]() {
    int result = 0;
    while ((result = Read_v3_attribute(scan, false)) == 2) {
    }
    if (result < 0) return false;
    if (m_iOffset >= m_iLength) return Fail("Read_v3_EmbellFromCharOption");
    return true;
  };
  for (;;) {
    // Taken before the definitions, so the second pass reads them again together with their
    // embellishment.
    const int recordStart = m_iOffset;
    if (!readDefinitions()) return nullptr;
    const int tag = m_data[static_cast<std::size_t>(m_iOffset++)];
    if ((tag & kTypeBits) != kMtefEmbell) break;
    embellStarts.push_back(recordStart);
    CMlAttribute fresh;
    if (Read_v3_embell(fresh, nullptr, static_cast<unsigned char>(tag >> kOptionShift), false, false) < 0)
      return nullptr;
  }
  for (auto it = embellStarts.rbegin(); it != embellStarts.rend(); ++it) {
    m_iOffset = *it;
    if (!readDefinitions()) return nullptr;
    const int tag = m_data[static_cast<std::size_t>(m_iOffset++)];
    if ((tag & kTypeBits) != kMtefEmbell) {
      Fail("Read_v3_EmbellFromCharOption");
      return nullptr;
    }
    // The count before the call is the index of the child about to be added. If nothing was added,
    // parent stays and the next embellishment goes into the same box.
    const unsigned long children = parent->GetNumOfChildren();
    if (Read_v3_embell(scan, parent, static_cast<unsigned char>(tag >> kOptionShift), build, false) < 0) return nullptr;
    if (parent->GetNumOfChildren() > children) parent = EmbellishedBox(parent->GetChild(children));
  }
  // Read_v3_char still has to pass over the list after making the character, so the look-ahead
  // must leave the position as it was.
  m_iOffset = listStart;
  return parent;
}

// With placeholder set, the embellishment stands alone and its box gets a '%' as content. The
// character path passes false, because the character itself will fill the box.
int CMlMathType::Read_v3_embell(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build,
                                bool placeholder) {
  const int before = m_iDepth;
  if (!EnterRecord("Read_v3_embell")) return -1;
  CMlAttribute embell = attribute;
  int type = 0;
  if ((options & kMtefOptionNudge) && !Read_v5_nudge_position(embell)) return -1;
  // Equation Editor 3 objects follow the type byte with one byte more.
  if (!ReadSignedByte(type, "Read_v3_embell") || !SkipBytes(kEmbellPaddingBytes, "Read_v3_embell")) return -1;
  if (!LeaveRecord(before, "Read_v3_embell")) return -1;
  if (!build) return 1;
  // Checked after the build test, so an unlisted type is refused when building but passed over
  // when skipping.
  if (type < kMtefFirstEmbell || type > kMtefLastEmbell) return Refuse("Read_v3_embell");
  CMlTemplate* base = CreateEmbellishment(type, embell, parent, true);
  if (base && placeholder && !CreateCharacter('%', 0, embell, base)) return -1;
  return 1;
}

int CMlMathType::Read_v3_templ(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build) {
  const int before = m_iDepth;
  if (!EnterRecord("Read_v3_templ")) return -1;
  CMlAttribute working = attribute;
  int selector = 0, variation = 0, templateOptions = 0;
  if ((options & kMtefOptionNudge) && !Read_v5_nudge_position(working)) return -1;
  if (!ReadSignedByte(selector, "Read_v3_templ") || !ReadSignedByte(variation, "Read_v3_templ") ||
      !ReadSignedByte(templateOptions, "Read_v3_templ"))
    return -1;
  // The selector is read as a signed byte, so both ends need testing before it indexes the reader
  // table.
  if (selector < 0 || selector >= kMtefV3SelectorCount) return Refuse("Read_v3_templ");
  if (variation >= kMtefV3VariationLimit) return Refuse("Read_v3_templ");
  if (m_pListener) m_pListener->OnTemplate(selector, variation);
  const TemplateReader reader = s_Read_v3_templ[static_cast<std::size_t>(selector)];
  if ((this->*reader)(before, options, selector, variation, templateOptions, working, parent, build) != 1) return -1;
  // The reader must have consumed exactly its own slots and characters. The next byte is looked at
  // without being consumed and has to be an end record; its high half is ignored.
  const int end = Try_byte(0);
  if (end < 0 || (end & kTypeBits) != kMtefEnd) return Refuse("Read_v3_templ");
  ++m_iOffset;
  return LeaveRecord(before, "Read_v3_templ") ? 1 : -1;
}

int CMlMathType::Read_v3_pile(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build) {
  return ReadPile(MtefForm::kVersion3, options, attribute, parent, build);
}

int CMlMathType::Read_v3_matrix(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build) {
  return ReadMatrix(MtefForm::kVersion3, options, attribute, parent, build);
}

// Reads an element that belongs to a template, such as its brace or arrow character, without
// adding it to the tree. The definitions before it can give node its attribute; the caller's
// attribute stays unchanged.
int CMlMathType::Read_v3_attributeOfElement(CMlAttribute& attribute, CMlBase* node, bool apply, bool) {
  CMlAttribute element = attribute;
  int result = 0;
  while ((result = Read_v3_attribute(element, false)) == 2) {
  }
  if (result < 0) return -1;
  if (apply && node) node->SetAttribute(element);
  if (m_iOffset == m_iLength) return EndOfData("Read_v3_attributeOfElement");
  int tag = 0;
  if (!ReadByte(tag, "Read_v3_attributeOfElement")) return -1;
  return Read_v3_tagged(tag, element, nullptr, false, "Read_v3_attributeOfElement");
}

int CMlMathType::Skip_v3_element(int count, bool lastMayBeLeftOut) {
  return SkipElements(MtefForm::kVersion3, count, lastMayBeLeftOut);
}

// Reads one slot into box, or past it when box is null, so slots without a place in the tree still
// keep the position right. An end record where a slot is due is a failure.
bool CMlMathType::Slot3(CMlAttribute& working, CMlTemplate* box) {
  const int result = Read_v3_element(working, box, box != nullptr);
  if (result == 0) return Fail("Read_v3_templ");
  return result == 1;
}

// For a final slot the variation does not use: it may be missing altogether, or present and then
// read past. A slot with a box is required.
bool CMlMathType::LastSlot3(CMlAttribute& working, CMlTemplate* box) {
  return (!box && AtRecordEnd(MtefForm::kVersion3)) || Slot3(working, box);
}
