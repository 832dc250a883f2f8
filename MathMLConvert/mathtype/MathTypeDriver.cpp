// The importer object, its driver and the byte reads every record reader shares.
#include <cstdio>
#include <memory>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "MathMLConvert/mathtype/MtefNumbers.h"
#include "MathMLConvert/tree/CMlTopEquation.h"
#include "platform/core/Limits.h"

namespace {
// A version 3 header: version, platform, product, product version, subversion.
constexpr int kMtefV3HeaderBytes = 5;
// The first byte of the MTEF: version 1 to 4 (101 the Windows form of 1) or 5 and 6.
bool IsVersion3(int v) { return (v >= 1 && v <= 4) || v == 101; }
bool IsVersion5(int v) { return v == 5 || v == 6; }
}  // namespace

CMlMathType::CMlMathType(const st_import_param& param) : CMlImportReader(param) {}

CMlMathType::~CMlMathType() = default;

// Read_mt works on the bytes that ExtractMTEF copied into m_data, so it runs after a successful
// extraction only.
bool CMlMathType::ReadMathType(const char* data, int length) { return ExtractMTEF(data, length) && Read_mt(); }

bool CMlMathType::Fail(const char* functionName, int code) {
  SetError(code, std::string("CMlMathType::") + functionName);
  return false;
}

// Starts a new tree, fills the style table from the preferences, then lets the first data byte
// choose the record reader. Empty data and an unknown version set an error and give false.
bool CMlMathType::Read_mt() {
  m_iOffset = 0;
  m_iDepth = 0;
  m_pTopEquation = std::make_unique<CMlTopEquation>();
  if (!PrepareImport("CMlMathType::Read_mt SetVersionNumber")) return false;
  double fullSize = 0;
  std::string unit;
  std::uint32_t colour = 0;
  if (!m_preference.GetFontSize(0, fullSize, unit) || !m_preference.GetColor(0, colour, m_param.platform)) return false;
  for (std::size_t i = 0; i < m_aStyle.size(); ++i) {
    st_style style;
    CMlAttribute& a = m_aStyle[i];
    // The slot is reset before the lookup, so a style the preferences lack stays at its defaults
    // with nothing left from an earlier import.
    a = CMlAttribute();
    if (!m_preference.GetStyle(static_cast<int>(i), style)) continue;
    a.m_bExist = true;
    a.m_uiColor = colour;
    a.m_iColorIndex = 0;
    a.m_dSize = fullSize;
    a.m_strSizeUnit = unit;
    // The style list says 1 for bold and 2 for italic.
    a.m_iFace = style.face == 1 ? kMlFaceBold : style.face == 2 ? kMlFaceItalic : style.face;
    a.m_strFontName = style.fontName;
  }
  // The root takes font, size and colour from the variable style but not its bold or italic face.
  // This is a copy, so the table entry keeps its face.
  CMlAttribute root = m_aStyle[EQSTYLE_VARIABLE];
  root.m_iFace = 0;
  m_pTopEquation->SetAttribute(root);
  m_dFullSize = fullSize;
  bool ok = false;
  if (m_data.empty()) {
    Fail("Read_mt");
  } else {
    // The byte is read as signed: 0x85 becomes -123, fits neither version test and is reported
    // with that number. m_iOffset does not move here, so the header readers still start at the
    // version byte.
    const int version = static_cast<signed char>(m_data[0]);
    if (IsVersion3(version)) {
      ok = Read_v3(root, m_pTopEquation.get());
    } else if (IsVersion5(version)) {
      ok = Read_v5(root, m_pTopEquation.get());
    } else {
      char text[64];
      std::snprintf(text, sizeof text, "%s : %d", "CMlMathType::Read_mt version", version);
      SetError(kMlErrorMathTypeVersion, text);
    }
  }
  // Reached after success and failure alike. A reader that gave up inside a record leaves m_iDepth
  // raised, so the counters go back to zero with the data.
  m_data.clear();
  m_iLength = m_iOffset = m_iDepth = 0;
  return ok;
}

bool CMlMathType::Read_v5(CMlAttribute& attribute, CMlTemplate* root) {
  // The element reader's result is compared with 1 because its failure value, -1, would also count
  // as true.
  bool ok = Read_v5_header() && Read_v5_elements(0, attribute, root, true) == 1;
  if (ok && m_iDepth != 0) ok = Fail("Read_v5");
  // Colour and font definitions belong to one equation, so they are dropped even when reading
  // failed.
  m_vColorDef.clear();
  m_vFontDef.clear();
  return ok;
}

bool CMlMathType::Read_v3(CMlAttribute& attribute, CMlTemplate* root) {
  // The five skipped bytes include the version byte that Read_mt has already looked at.
  bool ok = SkipBytes(kMtefV3HeaderBytes, "Read_v3") && Read_v3_elements(0, attribute, root, true) == 1;
  if (ok && m_iDepth != 0) ok = Fail("Read_v3");
  m_vColorDef.clear();
  m_vFontDef.clear();
  return ok;
}

bool CMlMathType::OutputQxf(std::string& qxf) {
  // An empty root would still write an empty line: nothing was read.
  if (!m_pTopEquation || m_pTopEquation->GetNumOfChildren() == 0) return Fail("OutputQxf");
  return OutputQxfText(qxf, kMlErrorIllegalMtef, "CMlMathType::OutputQxf");
}

bool CMlMathType::OutputQxf(ImportedEquation& equation) {
  if (!m_pTopEquation || m_pTopEquation->GetNumOfChildren() == 0) return Fail("OutputQxf");
  return OutputQxfText(equation, kMlErrorIllegalMtef, "CMlMathType::OutputQxf");
}

// Looks n bytes ahead without moving the offset. The result -1 stands for a position outside the
// data and cannot be mistaken for a byte, which is 0 to 255.
int CMlMathType::Try_byte(int n) const {
  const long at = long(m_iOffset) + n;
  return at >= 0 && at < m_iLength ? m_data[static_cast<std::size_t>(at)] : -1;
}

bool CMlMathType::RunsPastTheData(const char* functionName) {
  char text[200];
  std::snprintf(text, sizeof text, "CMlMathType::%s: a record runs past the end of the equation data (%d bytes)",
                functionName, m_iLength);
  SetError(kMlErrorIllegalMtef, text);
  return false;
}

bool CMlMathType::ReadByte(int& value, const char* functionName) {
  // On failure neither the value nor the offset changes.
  if (m_iOffset < 0 || m_iOffset >= m_iLength) return RunsPastTheData(functionName);
  value = m_data[static_cast<std::size_t>(m_iOffset++)];
  return true;
}

bool CMlMathType::ReadSignedByte(int& value, const char* functionName) {
  if (!ReadByte(value, functionName)) return false;
  // Turns 0 to 255 into -128 to 127, so 0xFF becomes -1.
  value = static_cast<signed char>(value);
  return true;
}

bool CMlMathType::ReadWord(int& value, const char* functionName) {
  int low = 0, high = 0;
  if (!ReadByte(low, functionName) || !ReadByte(high, functionName)) return false;
  // The low byte comes first: 0x2C 0x01 gives 300.
  value = low | (high << 8);
  return true;
}

bool CMlMathType::SkipBytes(long count, const char* functionName) {
  if (count < 0) return Fail(functionName);
  // Comparing with the bytes that remain, instead of adding to the offset first, keeps a huge
  // count from overflowing. Skipping exactly to the end is allowed.
  if (count > long(m_iLength) - m_iOffset) return RunsPastTheData(functionName);
  m_iOffset += static_cast<int>(count);
  return true;
}

bool CMlMathType::Read_ushort(int& value, const char* functionName) {
  constexpr int kEscape = 255;  // a 16-bit value follows
  if (!ReadByte(value, functionName)) return false;
  // Values 0 to 254 take one byte. The bytes 0xFF 0x2C 0x01 take three and give 300.
  return value != kEscape || ReadWord(value, functionName);
}

int CMlMathType::EndOfData(const char* functionName) {
  // Running out of bytes outside any record is the normal end of the equation, and 0 ends the
  // list. Inside a record it is an error, given as -1.
  if (m_iDepth == 0) return 0;
  char text[200];
  std::snprintf(text, sizeof text,
                "CMlMathType::%s: the equation data ends after %d bytes, inside %d unfinished record list%s",
                functionName, m_iLength, m_iDepth, m_iDepth == 1 ? "" : "s");
  SetError(kMlErrorIllegalMtef, text);
  return -1;
}

bool CMlMathType::EnterRecord(const char* functionName) {
  // The readers call each other for nested records, so this limit also bounds the recursion. A
  // refused record is not counted.
  if (m_iDepth >= vorne::limits::kMaxFormulaNesting) return Fail(functionName);
  ++m_iDepth;
  return true;
}

bool CMlMathType::LeaveRecord(int depthBefore, const char* functionName) {
  // The caller passes the depth it saw before EnterRecord. With 2 before, entering gives 3 and
  // leaving must give 2 again; another value means a nested reader did not balance its own count.
  --m_iDepth;
  return m_iDepth == depthBefore || Fail(functionName);
}

// Past the limit a warning adds nothing the list does not already say.
bool CMlMathType::Warn(const char* detail) {
  // The counter keeps rising past the limit while the list stops growing, and the result is true,
  // so reading goes on.
  if (m_iWarnings < vorne::limits::kMaxMtefWarnings) SetWarning(kMlWarnEquationNotConverted, detail);
  ++m_iWarnings;
  return true;
}
