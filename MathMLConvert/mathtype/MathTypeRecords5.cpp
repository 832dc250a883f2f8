// Version 5 (and 6) records: header, object lists, LINE, TMPL, PILE, MATRIX, EMBELL.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "MathMLConvert/mathtype/MtefNumbers.h"

namespace {

// Header bytes before the application key: version, platform, product,
// product version, subversion.
constexpr int kHeaderFixedBytes = 5;
// A nudge byte of 128 in both places: two 16-bit values follow.
constexpr int kNudgeEscape = 128;
// One-byte form: bytes 130 and 120 give a nudge of 2 and -8.
constexpr int kNudgeBias = 128;
// Bytes of one tab stop of a ruler.
constexpr int kTabStopBytes = 3;
// The variation takes a second byte when its first has this bit.
constexpr int kVariationWide = 0x80;
}  // namespace

bool CMlMathType::Read_v5_header() {
  if (!SkipBytes(kHeaderFixedBytes, "Read_v5_header")) return false;
  for (int i = 0;; ++i) {
    // The zero that ends the key has to come within kMtefMaxKeyBytes - 1 bytes, itself included;
    // this bounds the loop on data without one.
    if (i >= kMtefMaxKeyBytes - 1) return Fail("Read_v5_header");
    int c = 0;
    if (!ReadByte(c, "Read_v5_header")) return false;
    if (c == 0) break;
  }
  return SkipBytes(1, "Read_v5_header");  // equation options
}

// Published layout: both bytes carry the value plus 128; both bytes 128
// announce two signed 16-bit values, low byte first.
bool CMlMathType::Read_v5_nudge_position(CMlAttribute& attribute) {
  int x = 0, y = 0;
  if (!ReadByte(x, "Read_v5_nudge_position") || !ReadByte(y, "Read_v5_nudge_position")) return false;
  // This pair would otherwise mean a nudge of 0, 0, so a zero nudge has to be written in the long
  // form.
  if (x == kNudgeEscape && y == kNudgeEscape) {
    if (!ReadWord(x, "Read_v5_nudge_position") || !ReadWord(y, "Read_v5_nudge_position")) return false;
    // Restores the sign of the 16-bit value: 0xFFF0 becomes -16.
    x = static_cast<std::int16_t>(x);
    y = static_cast<std::int16_t>(y);
  } else {
    x -= kNudgeBias;
    y -= kNudgeBias;
  }
  // Set after all reads have succeeded, so a failed read leaves the attribute as it was.
  attribute.m_iNudgeX = x;
  attribute.m_iNudgeY = y;
  if (m_pListener) m_pListener->OnNudge(x, y);
  return true;
}

bool CMlMathType::SkipRuler(const char* functionName) {
  int count = 0;
  if (!ReadSignedByte(count, functionName)) return false;
  // The count is signed: 4 skips 12 bytes, while zero or a negative count skips nothing and still
  // succeeds.
  return count <= 0 || SkipBytes(long(count) * kTabStopBytes, functionName);
}

int CMlMathType::Read_v5_elements(int depth, CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  return ReadElements(MtefForm::kVersion5, depth, attribute, parent, build);
}

int CMlMathType::Read_v5_element(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  return ReadElement(MtefForm::kVersion5, attribute, parent, build);
}

// Compares the whole tag byte, unlike version 3, because the options come in a byte of their own
// that the record readers fetch. The tag must already be consumed.
int CMlMathType::Read_v5_tagged(int tag, CMlAttribute& attribute, CMlTemplate* parent, bool build,
                                const char* functionName) {
  build = build && parent != nullptr;
  if (!build) parent = nullptr;
  switch (tag) {
    case kMtefEnd: return 0;
    case kMtefLine: return Read_v5_line(attribute, parent, build);
    case kMtefChar: return Read_v5_char(attribute, parent, build);
    case kMtefTemplate: return Read_v5_templ(attribute, parent, build);
    case kMtefPile: return Read_v5_pile(attribute, parent, build);
    case kMtefMatrix: return Read_v5_matrix(attribute, parent, build);
    case kMtefEmbell: return Read_v5_embell(attribute, parent, build, true);
    default: break;
  }
  // Tags from kMtefFirstFutureTag on can be passed over by their length and give 1, the same
  // result as a record that was read. Unknown tags below it are refused, as no length is taken
  // from them.
  if (tag < kMtefFirstFutureTag) return Refuse(functionName);
  // A record of a later version: its length, then as many bytes.
  int length = 0;
  if (!Read_ushort(length, functionName) || !SkipBytes(length, functionName)) return -1;
  return 1;
}

int CMlMathType::Read_v5_line(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  int options = 0;
  if (!ReadByte(options, "Read_v5_line")) return -1;
  return ReadLine(MtefForm::kVersion5, options, attribute, parent, build);
}

// Reads options, nudge, selector, variation and template options in that order, lets the
// selector's reader take the slots, then requires an end record. The nudge goes into a copy, so it
// does not outlast the template.
int CMlMathType::Read_v5_templ(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const int before = m_iDepth;
  if (!EnterRecord("Read_v5_templ")) return -1;
  CMlAttribute working = attribute;
  int options = 0, selector = 0, variation = 0, templateOptions = 0;
  if (!ReadByte(options, "Read_v5_templ")) return -1;
  if ((options & kMtefOptionNudge) && !Read_v5_nudge_position(working)) return -1;
  if (!ReadByte(selector, "Read_v5_templ") || !ReadByte(variation, "Read_v5_templ")) return -1;
  if (variation & kVariationWide) {
    int high = 0;
    if (!ReadByte(high, "Read_v5_templ")) return -1;
    // The low seven bits come from the first byte and the second counts from bit 8: 0x81, 0x02
    // gives 0x201. Bit 7 was only the mark and stays clear.
    variation = (variation & 0x7F) | (high << 8);
  }
  if (!ReadByte(templateOptions, "Read_v5_templ")) return -1;
  // The selector is an unsigned byte here, so the upper bound is enough before indexing the table.
  if (selector >= kMtefV5SelectorCount) return Refuse("Read_v5_templ");
  if (m_pListener) m_pListener->OnTemplate(selector, variation);
  const TemplateReader reader = s_Read_v5_templ[static_cast<std::size_t>(selector)];
  if ((this->*reader)(before, static_cast<unsigned char>(options), selector, variation, templateOptions, working,
                      parent, build) != 1)
    return -1;
  // Looks at the byte without consuming it; a reader that took too few or too many records is
  // caught here.
  const int end = Try_byte(0);
  if (end < 0 || (end & 0x0F) != kMtefEnd) return Refuse("Read_v5_templ");
  ++m_iOffset;
  return LeaveRecord(before, "Read_v5_templ") ? 1 : -1;
}

int CMlMathType::Read_v5_pile(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  // The version 5 tag has no option bits to hand over, hence the 0; unlike for a line, no options
  // byte has been read at this point.
  return ReadPile(MtefForm::kVersion5, 0, attribute, parent, build);
}

int CMlMathType::Read_v5_matrix(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  return ReadMatrix(MtefForm::kVersion5, 0, attribute, parent, build);
}

// The type byte is the last of the record, without the extra byte of version 3. When skipping, the
// type is not checked against the known range.
int CMlMathType::Read_v5_embell(CMlAttribute& attribute, CMlTemplate* parent, bool build, bool placeholder) {
  const int before = m_iDepth;
  if (!EnterRecord("Read_v5_embell")) return -1;
  CMlAttribute embell = attribute;
  int options = 0, type = 0;
  if (!ReadByte(options, "Read_v5_embell")) return -1;
  if ((options & kMtefOptionNudge) && !Read_v5_nudge_position(embell)) return -1;
  if (!ReadByte(type, "Read_v5_embell")) return -1;
  if (!LeaveRecord(before, "Read_v5_embell")) return -1;
  if (!build) return 1;
  if (type < kMtefFirstEmbell || type > kMtefLastEmbell) return Refuse("Read_v5_embell");
  CMlTemplate* base = CreateEmbellishment(type, embell, parent, false);
  if (base && placeholder && !CreateCharacter('%', 0, embell, base)) return -1;
  return 1;
}

// Takes the definitions before a template's own character and then reads past the character. With
// apply they go to node; with keep they also replace the caller's attribute and so hold for what
// follows, which the version 3 counterpart does not do.
int CMlMathType::Read_v5_attributeOfElement(CMlAttribute& attribute, CMlBase* node, bool apply, bool keep) {
  CMlAttribute element = attribute;
  int result = 0;
  while ((result = Read_v5_attribute(element, false)) == 2) {
  }
  if (result < 0) return -1;
  if (result == 1) {
    if (apply && node) node->SetAttribute(element);
    if (keep) attribute = element;
  }
  if (m_iOffset == m_iLength) return EndOfData("Read_v5_attributeOfElement");
  int tag = 0;
  if (!ReadByte(tag, "Read_v5_attributeOfElement")) return -1;
  // A null parent and a false build mean the element is read without adding to the tree. An end
  // record gives 0, so a caller that needs a character must test for 1.
  return Read_v5_tagged(tag, element, nullptr, false, "Read_v5_attributeOfElement");
}

int CMlMathType::Skip_v5_element(int count, bool lastMayBeLeftOut) {
  return SkipElements(MtefForm::kVersion5, count, lastMayBeLeftOut);
}
