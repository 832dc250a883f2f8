#include "app/word/CWDExtractor.h"

#include "app/word/CWDReport.h"
#include "app/word/CWDUtil.h"

namespace {

// The file information block up to the end of its Word 97 offset pairs.
constexpr std::size_t kFibBytes = 898;
// FIB fields.
constexpr std::size_t kWIdent = 0x00;
constexpr std::size_t kNFib = 0x02;
constexpr std::size_t kWordFlags = 0x0A;
constexpr std::size_t kFcStshf = 0xA2;
constexpr std::size_t kFcPlcfSed = 0xCA;
constexpr std::size_t kFcPlcfBteChpx = 0xFA;
constexpr std::size_t kFcPlcfBtePapx = 0x102;
constexpr std::size_t kFcClx = 0x1A2;
constexpr std::size_t kLcbAfterFc = 4;  // each offset is followed by its length
// Documents this reader refuses: an identifier of an older product, and
// versions before Word 97.
constexpr std::uint16_t kRefusedIdent = 0x37FE;
constexpr std::uint16_t kFirstNFib = 105;
constexpr std::uint16_t kComplexFlag = 1 << 2;
constexpr std::uint16_t kTable1Flag = 1 << 9;
// CLX entry kinds.
constexpr unsigned char kClxPcdt = 2;
constexpr unsigned char kClxPrc = 1;
// Sizes of table entries: a CP or FC, a piece descriptor, a bin-table page
// entry.
constexpr unsigned long kPositionBytes = 4;
constexpr unsigned long kPcdBytes = 8;

std::unique_ptr<CWDStream> StreamOver(const std::uint8_t* data, std::uint32_t size) {
  return std::make_unique<CWDStream>(const_cast<char*>(reinterpret_cast<const char*>(data)), size);
}

bool FindStream(const CWDCompoundBinary& compound, const std::string& ascii, bool fromEnd, const std::uint8_t*& data,
                std::uint32_t& size) {
  const std::string name = CWDCompoundBinary::StreamName(ascii);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  return fromEnd ? compound.GetStreamDataReverse(bytes, name.size(), data, size)
                 : compound.GetStreamData(bytes, name.size(), data, size);
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

CWDExtractor::CWDExtractor(std::string path, std::string outFolder, std::string imageFolder, std::string baseName,
                           bool extractImages, bool renameIfExists, CWDReport* report, std::list<std::string>* files)
    : m_strPath(std::move(path)),
      m_strOutFolder(WithSlash(std::move(outFolder))),
      m_strImageFolder(WithSlash(std::move(imageFolder))),
      m_strBaseName(std::move(baseName)),
      m_bExtractImages(extractImages),
      m_bRenameIfExists(renameIfExists),
      m_pReport(report),
      m_pFiles(files) {}

std::uint32_t CWDExtractor::Fib32(std::size_t offset) const {
  return static_cast<std::uint32_t>(m_fib[offset]) | static_cast<std::uint32_t>(m_fib[offset + 1]) << 8 |
         static_cast<std::uint32_t>(m_fib[offset + 2]) << 16 | static_cast<std::uint32_t>(m_fib[offset + 3]) << 24;
}

bool CWDExtractor::Extract() {
  if (!CWDUtil::CreateDirectory(m_strOutFolder) || (m_bExtractImages && !CWDUtil::CreateDirectory(m_strImageFolder))) {
    m_pReport->m_iFailureCode = kWordCannotMakeFolder;
    return false;
  }
  m_pCompound = std::make_unique<CWDCompoundBinary>(m_strPath);
  if (!m_pCompound->IsValid()) {
    m_pReport->OutputMessage("Not a readable compound file");
    m_pReport->m_iFailureCode = m_pCompound->GetFailureCode();
    return false;
  }
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  if (!FindStream(*m_pCompound, "WordDocument", false, data, size) || size < kFibBytes) {
    m_pReport->OutputMessage("The document has no readable WordDocument stream");
    m_pReport->m_iFailureCode = kWordBadStructure;
    return false;
  }
  m_fib.assign(data, data + kFibBytes);
  const std::uint16_t ident = static_cast<std::uint16_t>(m_fib[kWIdent] | m_fib[kWIdent + 1] << 8);
  const std::uint16_t nFib = static_cast<std::uint16_t>(m_fib[kNFib] | m_fib[kNFib + 1] << 8);
  const std::uint16_t flags = static_cast<std::uint16_t>(m_fib[kWordFlags] | m_fib[kWordFlags + 1] << 8);
  if (ident == kRefusedIdent || nFib < kFirstNFib) return false;
  m_pMain = StreamOver(data, size);
  const bool table1 = (flags & kTable1Flag) != 0;
  if (!FindStream(*m_pCompound, table1 ? "1Table" : "0Table", table1, data, size)) {
    m_pReport->OutputMessage("The document has no table stream");
    m_pReport->m_iFailureCode = kWordBadStructure;
    return false;
  }
  m_pTable = StreamOver(data, size);
  if (FindStream(*m_pCompound, "Data", false, data, size)) m_pData = StreamOver(data, size);
  if (flags & kComplexFlag) {
    m_pReport->OutputMessage("The document is fast-saved");
    m_pReport->m_iFailureCode = kWordComplexForm;
    return false;
  }
  if (!DecodeSimpleWord()) return false;
  if (m_iCounter == 1) {
    m_pReport->m_iFailureCode = kWordNothingFound;
    return false;
  }
  return true;
}

bool CWDExtractor::DecodeSimpleWord() {
  try {
    if (!GetCLX()) return false;
    GetSTSH();
    GetBTE_PLCF_PAP();
    GetBTE_PLCF_CHP();
    GetSED_PLCF();
    ReadMain();
    return true;
  } catch (const std::exception&) {
    m_pReport->OutputMessage("The document's structure cannot be read");
    m_pReport->m_iFailureCode = kWordBadStructure;
    return false;
  }
}

bool CWDExtractor::GetCLX() {
  m_pieceCps.clear();
  m_pieces.clear();
  const unsigned long lcbClx = Fib32(kFcClx + kLcbAfterFc);
  m_pTable->Seek(static_cast<long>(Fib32(kFcClx)), 0);
  unsigned long consumed = 0;
  while (consumed < lcbClx) {
    unsigned char clxt = 0;
    m_pTable->GetUChar(clxt);
    if (clxt == kClxPcdt) {
      unsigned long lcb = 0;
      m_pTable->GetULong(lcb);
      GetPCD_PLCF(lcb);
      consumed += 5 + lcb;
    } else if (clxt == kClxPrc) {
      unsigned short cbGrpprl = 0;
      m_pTable->GetUShort(cbGrpprl);
      m_pTable->Skip(cbGrpprl);
      consumed += 3 + cbGrpprl;
    } else {
      m_pReport->OutputMessage("The document's piece table cannot be read");
      m_pReport->m_iFailureCode = kWordBadStructure;
      return false;
    }
  }
  return true;
}

void CWDExtractor::GetPCD_PLCF(unsigned long lcb) {
  if (lcb == 0) return;
  if (lcb < kPositionBytes || lcb > m_pTable->Length()) throw CWDStream::Overrun();
  const unsigned long n = (lcb - kPositionBytes) / (kPositionBytes + kPcdBytes);
  m_pieceCps.assign(n + 1, 0);
  for (std::uint32_t& cp : m_pieceCps) {
    unsigned long value = 0;
    m_pTable->GetULong(value);
    cp = static_cast<std::uint32_t>(value);
  }
  m_pieces.assign(n, PCD{});
  for (PCD& piece : m_pieces) {
    unsigned short flags = 0, prm = 0;
    unsigned long fc = 0;
    m_pTable->GetUShort(flags).GetULong(fc).GetUShort(prm);
    piece.flags = flags & 0x7;
    piece.fcCompressed = static_cast<std::uint32_t>(fc);
  }
}

void CWDExtractor::GetSTSH() {
  if (Fib32(kFcStshf + kLcbAfterFc) == 0) return;
  // The style sheet takes no part in finding equations; it is walked so
  // that a damaged one fails the document as any other table does.
  m_pTable->Seek(static_cast<long>(Fib32(kFcStshf)), 0);
  unsigned short cbStshi = 0, cstd = 0;
  m_pTable->GetUShort(cbStshi);
  const long stshiStart = m_pTable->Tell();
  if (cbStshi >= 2) m_pTable->GetUShort(cstd);
  m_pTable->Seek(stshiStart, 0);
  m_pTable->Skip(cbStshi);
  for (unsigned short i = 0; i < cstd; ++i) {
    unsigned short cbStd = 0;
    m_pTable->GetUShort(cbStd);
    m_pTable->Skip(cbStd);
  }
}

// The paragraph bin table and the section table take no part in finding
// equations; they are stepped over so that one reaching past the table
// stream fails the document as any other table does.
static void StepOverPlc(CWDStream& table, unsigned long fc, unsigned long lcb) {
  if (lcb == 0) return;
  table.Seek(static_cast<long>(fc), 0);
  table.Skip(lcb < kPositionBytes ? kPositionBytes : lcb);
}

void CWDExtractor::GetBTE_PLCF_PAP() {
  StepOverPlc(*m_pTable, Fib32(kFcPlcfBtePapx), Fib32(kFcPlcfBtePapx + kLcbAfterFc));
}

void CWDExtractor::GetSED_PLCF() { StepOverPlc(*m_pTable, Fib32(kFcPlcfSed), Fib32(kFcPlcfSed + kLcbAfterFc)); }

void CWDExtractor::GetBTE_PLCF_CHP() {
  m_binFcs.clear();
  m_binPages.clear();
  const unsigned long lcb = Fib32(kFcPlcfBteChpx + kLcbAfterFc);
  if (lcb == 0) return;
  if (lcb < kPositionBytes || lcb > m_pTable->Length()) throw CWDStream::Overrun();
  const unsigned long m = (lcb - kPositionBytes) / (2 * kPositionBytes);
  m_pTable->Seek(static_cast<long>(Fib32(kFcPlcfBteChpx)), 0);
  m_binFcs.assign(m + 1, 0);
  for (std::uint32_t& fc : m_binFcs) {
    unsigned long value = 0;
    m_pTable->GetULong(value);
    fc = static_cast<std::uint32_t>(value);
  }
  m_binPages.assign(m, 0);
  for (std::uint32_t& page : m_binPages) {
    unsigned long value = 0;
    m_pTable->GetULong(value);
    page = static_cast<std::uint32_t>(value & 0x3FFFFF);  // the low 22 bits are the page number
  }
}
