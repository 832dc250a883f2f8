// The walk over a .doc document's main text with its character properties.
#include "app/word/CWDExtractor.h"
#include "app/word/CWDReport.h"

namespace {

// A compressed piece (8-bit characters) is marked by this bit of its FC,
// whose remaining bits are then twice the byte offset.
constexpr std::uint32_t kCompressedBit = 0x40000000;
// A page of character runs: its size, and where its run count lies.
constexpr unsigned long kPageBytes = 512;
constexpr std::size_t kRunCountAt = 511;
// Pages a run lookup may step past the one the bin table names.
constexpr int kMaxPageSteps = 4;
// Property changes that mark special characters and where their objects are.
constexpr std::uint16_t kSprmCFSpec = 0x0855;
constexpr std::uint16_t kSprmCFObj = 0x0856;
constexpr std::uint16_t kSprmCFData = 0x0806;
constexpr std::uint16_t kSprmCFOle2 = 0x080A;
constexpr std::uint16_t kSprmCIstd = 0x4A30;
constexpr std::uint16_t kSprmCObjLocation = 0x680E;
constexpr std::uint16_t kSprmCPicLocation = 0x6A03;
// The style a run has when no change names one.
constexpr std::uint16_t kNoStyle = 4095;

std::uint32_t DecodeFc(std::uint32_t fc) { return (fc & kCompressedBit) ? (fc & ~kCompressedBit) / 2 : fc; }

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Operand length of a property change by its operand kind (bits 13 to 15);
// kind 6 is a length byte and that many bytes.
std::size_t OperandBytes(std::uint16_t sprm, const std::vector<std::uint8_t>& grpprl, std::size_t at) {
  switch (sprm >> 13) {
    case 0:
    case 1: return 1;
    case 2:
    case 4:
    case 5: return 2;
    case 3: return 4;
    case 7: return 3;
    default: return at < grpprl.size() ? 1 + std::size_t{grpprl[at]} : grpprl.size();
  }
}

}  // namespace

void CWDExtractor::ReadMain() {
  // Every character lies in the main stream: a piece table that claims more
  // text than the stream holds is damaged (and would make the walk endless).
  std::uint64_t characters = 0;
  for (std::size_t i = 0; i < m_pieces.size(); ++i)
    if (m_pieceCps[i + 1] > m_pieceCps[i]) characters += m_pieceCps[i + 1] - m_pieceCps[i];
  if (characters > m_pMain->Length()) throw CWDStream::Overrun();
  for (std::size_t i = 0; i < m_pieces.size(); ++i) {
    const bool compressed = (m_pieces[i].fcCompressed & kCompressedBit) != 0;
    const std::uint32_t step = compressed ? 1 : 2;
    std::uint32_t fc = DecodeFc(m_pieces[i].fcCompressed);
    m_pMain->Seek(static_cast<long>(fc), 0);
    m_chp = CHP{};
    bool runKnown = false;
    std::uint32_t runStart = 0, runEnd = 0;
    for (std::uint32_t cp = m_pieceCps[i]; cp < m_pieceCps[i + 1]; ++cp, fc += step) {
      if (!runKnown || fc >= runEnd) {
        GetSimpleCharBounds(cp, runStart, runEnd);
        runKnown = true;
        if (fc == runStart) AssembleSimpleCHP(runEnd);
      }
      if (m_chp.fSpec == 0) {
        m_pMain->Skip(step);
        continue;
      }
      std::uint16_t character = 0;
      if (compressed) {
        unsigned char byte = 0;
        m_pMain->GetUChar(byte);
        character = byte;
      } else {
        unsigned short unit = 0;
        m_pMain->GetUShort(unit);
        character = unit;
      }
      if (!ReadSpecial(character)) break;
    }
  }
}

std::uint32_t CWDExtractor::ConvertCPToFC(std::uint32_t cp) const {
  if (m_pieces.empty()) throw CWDStream::Overrun();
  std::size_t i = m_pieces.size() - 1;
  for (std::size_t k = 0; k < m_pieces.size(); ++k)
    if (m_pieceCps[k] <= cp && cp < m_pieceCps[k + 1]) {
      i = k;
      break;
    }
  const bool compressed = (m_pieces[i].fcCompressed & kCompressedBit) != 0;
  return DecodeFc(m_pieces[i].fcCompressed) + (cp - m_pieceCps[i]) * (compressed ? 1 : 2);
}

std::uint32_t CWDExtractor::GetBTE_FromFC(std::uint32_t fc) const {
  if (m_binPages.empty()) throw CWDStream::Overrun();  // no runs to look the character up in
  for (std::size_t j = 0; j < m_binPages.size(); ++j)
    if (DecodeFc(m_binFcs[j]) <= fc && fc < DecodeFc(m_binFcs[j + 1])) return m_binPages[j];
  return m_binPages.back();
}

void CWDExtractor::GetSimpleCharBounds(std::uint32_t cp, std::uint32_t& start, std::uint32_t& end) {
  const std::uint32_t fc = ConvertCPToFC(cp);
  const long position = m_pMain->Tell();
  std::uint32_t page = GetBTE_FromFC(fc);
  GetCHPX_FKP(page);
  const std::uint32_t finalFc = DecodeFc(m_binFcs.back());
  // The pages that follow are tried until one reaches past the character.
  // In a sound document the bin table names the right page or the one
  // before it; a search that must go further meets a damaged table, and
  // letting it run would cost a page scan per run.
  for (int steps = 0; m_fkp.rgfc.back() <= fc && !(fc == m_fkp.rgfc.back() && fc == finalFc); ++steps) {
    if (steps == kMaxPageSteps) throw CWDStream::Overrun();
    GetCHPX_FKP(++page);
  }
  m_pMain->Seek(position, 0);
  const std::size_t runs = m_fkp.rgfc.size() - 1;
  std::size_t k = runs - 1;
  for (std::size_t r = 0; r < runs; ++r)
    if (m_fkp.rgfc[r] <= fc && fc < m_fkp.rgfc[r + 1]) {
      k = r;
      break;
    }
  start = m_fkp.rgfc[k];
  end = m_fkp.rgfc[k + 1];
}

void CWDExtractor::GetCHPX_FKP(std::uint32_t pageNumber) {
  if (pageNumber != 0 && pageNumber == m_fkp.pageNumber) return;
  std::uint8_t bytes[kPageBytes];
  m_pMain->Seek(static_cast<long>(pageNumber) * static_cast<long>(kPageBytes), 0);
  if (m_pMain->Read(bytes, kPageBytes) != kPageBytes) throw CWDStream::Overrun();
  const std::size_t runs = bytes[kRunCountAt];
  // The boundaries and offsets must fit before the count byte; a page
  // without runs has none to look characters up in.
  if (runs == 0 || 4 * (runs + 1) + runs > kRunCountAt) throw CWDStream::Overrun();
  CHPX_FKP page;
  page.pageNumber = pageNumber;
  for (std::size_t r = 0; r <= runs; ++r) page.rgfc.push_back(DecodeFc(Le32(bytes + 4 * r)));
  for (std::size_t r = 0; r < runs; ++r) {
    const std::size_t offset = 2 * std::size_t{bytes[4 * (runs + 1) + r]};
    std::vector<std::uint8_t> grpprl;
    if (offset != 0) {
      if (offset >= kRunCountAt || offset + 1 + bytes[offset] > kRunCountAt) throw CWDStream::Overrun();
      grpprl.assign(bytes + offset + 1, bytes + offset + 1 + bytes[offset]);
    }
    page.grpprl.push_back(std::move(grpprl));
  }
  m_fkp = std::move(page);
}

void CWDExtractor::AssembleSimpleCHP(std::uint32_t runEnd) {
  m_chp = CHP{};
  m_chp.istd = kNoStyle;
  for (std::size_t r = 0; r + 1 < m_fkp.rgfc.size(); ++r) {
    if (m_fkp.rgfc[r + 1] != runEnd) continue;
    if (!m_fkp.grpprl[r].empty()) AddCHPXFromBucket(m_fkp.grpprl[r]);
    return;
  }
}

void CWDExtractor::AddCHPXFromBucket(const std::vector<std::uint8_t>& grpprl) {
  std::size_t at = 0;
  while (at + 3 <= grpprl.size()) {
    const std::uint16_t sprm = static_cast<std::uint16_t>(grpprl[at] | grpprl[at + 1] << 8);
    at += 2;
    const std::size_t left = grpprl.size() - at;
    const std::uint8_t byte = grpprl[at];
    // clang-format off
    switch (sprm) {
      case kSprmCFSpec: m_chp.fSpec = byte; break;
      case kSprmCFObj: m_chp.fObj = byte; break;
      case kSprmCFData: m_chp.fData = byte; break;
      case kSprmCFOle2: m_chp.fOle2 = byte; break;
      case kSprmCIstd:
        if (left >= 2) m_chp.istd = static_cast<std::uint16_t>(byte | grpprl[at + 1] << 8);
        break;
      case kSprmCObjLocation:
      case kSprmCPicLocation:
        if (left >= 4) m_chp.location = Le32(grpprl.data() + at);
        if (sprm == kSprmCPicLocation) m_chp.fSpec = 1;
        break;
      default: break;
    }
    // clang-format on
    at += OperandBytes(sprm, grpprl, at);
  }
}
