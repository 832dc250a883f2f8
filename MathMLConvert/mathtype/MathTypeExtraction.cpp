// Finding the MTEF bytes in the block handed to the import.
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "foundation/ole/CWDCompoundBinary.h"
#include "platform/core/Limits.h"

namespace {

constexpr std::size_t kPictHeaderBytes = 512;
// A placeable metafile has these 22 bytes in front of the standard 18-byte header, so its records
// begin at byte 40.
constexpr std::size_t kPlaceableWmfHeaderBytes = 22;
constexpr std::size_t kWmfHeaderBytes = 18;
constexpr std::uint32_t kPlaceableWmfKey = 0x9AC6CDD7;
constexpr int kWmfHeaderWords = 9;
constexpr int kWmfEscapeFunction = 0x0626;
// A 32-bit record size, counted in 16-bit words and including this head, then the 16-bit function
// number.
constexpr std::size_t kWmfRecordHeadBytes = 6;
constexpr std::size_t kPictBlockHeadBytes = 10;  // "MATH", version, length, checksum
constexpr int kPictCheckedVersion = 1;

// The MTEF of a WMF escape record: signature, where it stands, where the
// signed 16-bit length stands and where the bytes begin (from the first
// parameter byte).
struct WmfForm {
  // In the first form the signature fills parameter bytes 4 to 13, the length bytes 14 and 15, and
  // the data begins at 16. In the second the length, at 18, stands before the signature at 22.
  const char* signature;
  std::size_t signatureOffset;
  std::size_t lengthOffset;
  std::size_t dataOffset;
};
// clang-format off
constexpr WmfForm kWmfForms[] = {
    {"MathTypeUU", 4, 14, 16},
    {"Design Science, Inc.", 22, 18, 43},
};
// clang-format on

// Header words of raw MTEF: version, platform, product, product version.
// clang-format off
constexpr std::uint8_t kRawHeaders[][4] = {
    {5, 1, 0, 6}, {5, 0, 0, 6}, {5, 1, 0, 5}, {5, 0, 0, 5},
    {5, 1, 0, 4}, {5, 0, 0, 4}, {3, 1, 1, 3}, {3, 0, 1, 3},
};
// clang-format on

// The OLE object's stream and the head before its MTEF: head length (16
// bits), version (32 bits, 0x00020000), clipboard format, MTEF length.
constexpr const char* kEquationStream = "Equation Native";
constexpr std::size_t kEquationHeadBytes = 28;
constexpr std::uint32_t kEquationHeadVersion = 0x00020000;
// Two bytes of head length, four of version and two of clipboard format come before it.
constexpr std::size_t kEquationLengthOffset = 8;

// The text form's 64 letters.
constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-";
// Four letters of six bits make 24 bits, which is three bytes.
constexpr int kLetterBits = 6;
constexpr const char* kTextHeaders[] = {"MathType!MTEF!", "MathType@MTEF@"};
constexpr const char* kAnnotationMark = "annotation encoding='MathType-MTEF'";
constexpr const char* kAnnotationHeader = "MathType@MTEF@5@5@+=";

std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
  // Each byte is widened before the shift, since a top byte of 0x80 or more shifted by 24 would
  // not fit a signed int.
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// Gives 0 to 63 for a letter of the alphabet and -1 for other characters, among them the '!' and
// '@' that can end the data. The table is built on the first call, and the unsigned parameter
// keeps the index within 0 to 255.
int LetterValue(unsigned char c) {
  static const auto table = [] {
    std::array<signed char, 256> t{};
    t.fill(-1);
    for (int i = 0; kLetters[i]; ++i) t[static_cast<unsigned char>(kLetters[i])] = static_cast<signed char>(i);
    return t;
  }();
  return table[c];
}

bool IsEquationHead(const std::uint8_t* p, std::size_t length) {
  // The length test comes first because the two reads after it need those bytes.
  return length >= kEquationHeadBytes && Le16(p) == kEquationHeadBytes && Le32(p + 2) == kEquationHeadVersion;
}

}  // namespace

bool CMlMathType::ExtractMTEF(const char* data, int length) {
  m_data.clear();
  m_iLength = 0;
  m_pSource = reinterpret_cast<const std::uint8_t*>(data);
  // A null pointer or a length of zero or less counts as an empty block, so the tests on the
  // length keep the readers off the pointer.
  m_sourceLength = data && length > 0 ? static_cast<std::size_t>(length) : 0;
  DetectFormat();
  const bool ok = ExtractMTData();
  // The source block belongs to the caller and is borrowed for this call only; what is kept is the
  // copy in m_data.
  m_pSource = nullptr;
  m_sourceLength = 0;
  if (!ok) {
    m_data.clear();
    m_iLength = 0;
  }
  return ok;
}

bool CMlMathType::TakeData(const std::uint8_t* bytes, std::size_t length, const char* functionName) {
  // The extractors hand over their bytes here, so the size limit is checked once, before the copy.
  // The limit has to fit an int, because m_iLength is one.
  if (length > vorne::limits::kMaxMtefBytes) return Fail(functionName, kMlErrorCannotExtractMtef);
  m_data.assign(bytes, bytes + length);
  m_iLength = static_cast<int>(length);
  return true;
}

// Unambiguous signatures first (a raw MTEF header, an OLE object, the text
// header, the placeable WMF key), then the weak size-word tests: a raw MTEF
// block whose first word happens to equal its length is no PICT.
void CMlMathType::DetectFormat() {
  // A format that is already set is kept, and none of the tests below runs.
  if (m_iFormat != kMtefContainerNone) return;
  const std::uint8_t* p = m_pSource;
  const std::size_t n = m_sourceLength;
  if (n >= 4)
    for (const auto& header : kRawHeaders)
      if (std::memcmp(p, header, 4) == 0) {
        m_iFormat = kMtefContainerRaw;
        return;
      }
  // Either a whole compound file or just the contents of its equation stream; ReadOLE takes both.
  if (CWDCompoundBinary::HasSignature(p, n) || IsEquationHead(p, n)) {
    m_iFormat = kMtefContainerOle;
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(p), n);
  for (const char* header : kTextHeaders)
    if (text.find(header) != std::string_view::npos) {
      m_iFormat = kMtefContainerText;
      return;
    }
  if (n >= kPlaceableWmfHeaderBytes && Le32(p) == kPlaceableWmfKey) {
    std::uint16_t check = 0;
    // The eleventh header word is the exclusive or of the ten words before it, which guards
    // against a chance match of the key.
    for (std::size_t i = 0; i < 20; i += 2) check ^= Le16(p + i);
    if (check == Le16(p + 20)) {
      m_iFormat = kMtefContainerPlaceableWmf;
      return;
    }
  }
  if (n >= kWmfHeaderBytes) {
    const int type = Le16(p);
    // The header gives the file size in words, so a block of 1000 bytes must say 500. The 64-bit
    // product cannot wrap.
    if ((type == 1 || type == 2) && Le16(p + 2) == kWmfHeaderWords && std::uint64_t(Le32(p + 6)) * 2 == n) {
      m_iFormat = kMtefContainerWmf;
      return;
    }
  }
  // The size word holds just the low 16 bits of the picture's size: a picture of 70000 bytes says
  // 4464. The test is made first behind the 512-byte header, then at the start of the block.
  if (n >= kPictHeaderBytes + 2 && Be16(p + kPictHeaderBytes) == ((n - kPictHeaderBytes) & 0xFFFF)) {
    m_iFormat = kMtefContainerPict;
    return;
  }
  if (n >= 2 && Be16(p) == (n & 0xFFFF)) m_iFormat = kMtefContainerPict;
}

bool CMlMathType::ExtractMTData() {
  switch (m_iFormat) {
    case kMtefContainerText: return ReadEncoded();
    case kMtefContainerPict: return ReadPICT();
    case kMtefContainerPlaceableWmf:
    case kMtefContainerWmf: return ReadWMF();
    case kMtefContainerOle: return ReadOLE();
    case kMtefContainerRaw: return ReadRAW();
    // An unrecognised block gets a different error code from a known container whose data cannot
    // be extracted.
    default: return Fail("ExtractMTData", kMlErrorIllegalMathType);
  }
}

// Goes through the text line by line, passes over lines until the header, then gathers letter
// values across lines until the terminator. Text that ends without a terminator is a failure.
bool CMlMathType::ReadEncoded() {
  const std::string_view text(reinterpret_cast<const char*>(m_pSource), m_sourceLength);
  bool headerSearch = true;
  char terminator = '!';
  std::vector<int> letters;
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string line(text.substr(lineStart, lineEnd - lineStart));
    lineStart = lineEnd + 1;
    const std::size_t mtef = line.find("MTEF");
    if (headerSearch && mtef == std::string::npos) continue;
    if (line.find(kAnnotationMark) != std::string::npos) {
      const std::size_t header = line.find(kAnnotationHeader);
      if (header != std::string::npos) {
        // An annotation carries header and data on one line. Its '@' and '=' are turned into the
        // '!' that ends the data and the '-' that stands for 63. headerSearch stays on, so the
        // data must end on this line: a next line without "MTEF" would be passed over.
        line = line.substr(header + std::strlen(kAnnotationHeader));
        for (char& c : line) {
          if (c == '@')
            c = '!';
          else if (c == '=')
            c = '-';
        }
      }
    } else if (headerSearch) {
      // "MathType!MTEF!" or "MathType@MTEF@": the character around "MTEF"
      // ends the data.
      if (mtef > 0 && mtef + 4 < line.size() && line[mtef - 1] == line[mtef + 4]) terminator = line[mtef - 1];
      // The line was split at '\n', so a '\r' is what can be found here. With "\r\n" endings
      // nothing remains and the data starts on the next line; where '\r' alone ends lines, the
      // data follows in this same string.
      const std::size_t cut = line.find_first_of("\r\n", mtef);
      line = cut == std::string::npos ? std::string() : line.substr(cut + 1);
      headerSearch = false;
    }
    for (char c : line) {
      const int value = LetterValue(static_cast<unsigned char>(c));
      if (value >= 0) {
        letters.push_back(value);
        continue;
      }
      // Spaces, carriage returns and other characters outside the alphabet are ignored, so the
      // data may be wrapped.
      if (c != terminator) continue;
      while (letters.size() % 4 != 0) letters.push_back(0);
      std::vector<std::uint8_t> bytes;
      bytes.reserve(letters.size() / 4 * 3);
      // The padding to a multiple of four makes the three reads past i valid. Five letters become
      // eight and give six bytes, the last ones from the padding.
      for (std::size_t i = 0; i < letters.size(); i += 4) {
        // The first letter fills the lowest bits: "bcde" has the values 1, 2, 3 and 4, the group
        // is 0x103081, and the bytes are 81 30 10 in hexadecimal.
        const std::uint32_t group = letters[i] | (letters[i + 1] << kLetterBits) | (letters[i + 2] << 2 * kLetterBits) |
                                    (letters[i + 3] << 3 * kLetterBits);
        bytes.push_back(group & 0xFF);
        bytes.push_back((group >> 8) & 0xFF);
        bytes.push_back((group >> 16) & 0xFF);
      }
      return TakeData(bytes.data(), bytes.size(), "ReadEncoded");
    }
  }
  return Fail("ReadEncoded", kMlErrorCannotExtractMtef);
}

bool CMlMathType::ReadPICT() {
  const std::uint8_t* p = m_pSource;
  const std::size_t n = m_sourceLength;
  // Searches byte by byte for the mark instead of following the picture's own records. The loop
  // bound keeps the ten head bytes inside the block.
  for (std::size_t at = kPictHeaderBytes; at + kPictBlockHeadBytes <= n; ++at) {
    if (std::memcmp(p + at, "MATH", 4) != 0) continue;
    const int version = Be16(p + at + 4);
    const int length = static_cast<std::int16_t>(Be16(p + at + 6));
    const std::size_t start = at + kPictBlockHeadBytes;
    // The first mark decides: a bad length or checksum ends the search with an error instead of
    // looking for another mark. Lengths of 0x8000 and more are negative here and refused.
    if (length <= 0 || n - start < static_cast<std::size_t>(length)) break;
    if (version == kPictCheckedVersion) {
      std::uint16_t sum = 0;
      // The sum is kept to 16 bits, so 300 bytes of 0xFF add up to 76500 and are stored as 10964.
      for (int i = 0; i < length; ++i) sum = static_cast<std::uint16_t>(sum + p[start + i]);
      if (sum != Be16(p + at + 8)) break;
    }
    return TakeData(p + start, static_cast<std::size_t>(length), "ReadPICT");
  }
  return Fail("ReadPICT", kMlErrorCannotExtractMtef);
}

bool CMlMathType::ReadWMF() {
  const std::uint8_t* p = m_pSource;
  const std::size_t n = m_sourceLength;
  std::size_t at =
      m_iFormat == kMtefContainerPlaceableWmf ? kPlaceableWmfHeaderBytes + kWmfHeaderBytes : kWmfHeaderBytes;
  while (at + kWmfRecordHeadBytes <= n) {
    const std::uint64_t words = Le32(p + at);
    // A record holds at least its three-word head. A smaller size would make the parameter count
    // below wrap, and a size of zero would never move the loop on.
    if (words <= 2) return Fail("ReadWMF", kMlErrorCannotExtractMtef);
    if (words * 2 > n - at) break;
    const int function = Le16(p + at + 4);
    const std::uint8_t* parameters = p + at + kWmfRecordHeadBytes;
    const std::size_t parameterBytes = words * 2 - kWmfRecordHeadBytes;
    // Moves to the next record before the tests, so that each continue below goes on from there.
    at += words * 2;
    if (function != kWmfEscapeFunction) continue;
    for (const WmfForm& form : kWmfForms) {
      const std::size_t signatureLength = std::strlen(form.signature);
      // Signature and length field must both lie inside the parameters before either is read.
      if (parameterBytes < form.signatureOffset + signatureLength || parameterBytes < form.lengthOffset + 2 ||
          std::memcmp(parameters + form.signatureOffset, form.signature, signatureLength) != 0)
        continue;
      const int length = static_cast<std::int16_t>(Le16(parameters + form.lengthOffset));
      // Leaves the loop over the forms only, so the search goes on with the next record. A length
      // that runs past its record, in contrast, fails the whole extraction.
      if (length <= 0) break;
      if (form.dataOffset + static_cast<std::size_t>(length) > parameterBytes)
        return Fail("ReadWMF", kMlErrorCannotExtractMtef);
      return TakeData(parameters + form.dataOffset, static_cast<std::size_t>(length), "ReadWMF");
    }
  }
  return Fail("ReadWMF", kMlErrorCannotExtractMtef);
}

// The whole block is the equation data, including whatever follows the last record.
bool CMlMathType::ReadRAW() { return TakeData(m_pSource, m_sourceLength, "ReadRAW"); }

// An embedded equation object: its "Equation Native" stream holds a head
// and then the MTEF, whose length the head gives.
bool CMlMathType::ReadOLE() {
  // Without a compound file around it, the block itself is taken as the stream.
  const std::uint8_t* stream = m_pSource;
  std::uint32_t size = static_cast<std::uint32_t>(m_sourceLength);
  // Declared outside the block below so that the object lives until TakeData has copied the
  // stream.
  std::optional<CWDCompoundBinary> compound;
  if (CWDCompoundBinary::HasSignature(m_pSource, m_sourceLength)) {
    compound.emplace(m_pSource, m_sourceLength);
    const std::string name = CWDCompoundBinary::StreamName(kEquationStream);
    if (!compound->IsValid() ||
        !compound->GetStreamData(reinterpret_cast<const std::uint8_t*>(name.data()), name.size(), stream, size))
      return Fail("ReadOLE", kMlErrorCannotExtractMtef);
  }
  // Checked for both sources. It also ensures at least 28 bytes, without which the subtraction
  // below would wrap.
  if (!IsEquationHead(stream, size)) return Fail("ReadOLE", kMlErrorCannotExtractMtef);
  const std::uint32_t length = Le32(stream + kEquationLengthOffset);
  const std::uint32_t held = size - kEquationHeadBytes;
  // The smaller length wins: a head that says 500 with 400 bytes held gives 400, and bytes beyond
  // the stated length are left out.
  return TakeData(stream + kEquationHeadBytes, length < held ? length : held, "ReadOLE");
}
