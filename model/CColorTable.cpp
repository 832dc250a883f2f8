#include "model/CColorTable.h"

#include <cstring>
#include <span>

namespace {

constexpr uint16_t kFull = 65535;
constexpr uint16_t kHalf = 32767;

// The colours where they lie: the table is searched for every colour a
// header adds, where copying each colour out cost more than the comparison.
std::span<const COLOR_UNIT> StoredColours(const HArray<COLOR_UNIT>& colours) {
  char** block = colours.Block();
  if (!block || !*block) return {};
  return {reinterpret_cast<const COLOR_UNIT*>(*block), colours.Count()};
}

}  // namespace

// Factory colours; the names are in the Mac Japanese encoding.
// clang-format off
const COLOR_UNIT gFactoryDefineColorTbl[kFactoryColorCount] = {
    { 0, { 12, 0x88, 0xEA, 0x94, 0xCA, 0x83, 0x65, 0x83, 0x4C, 0x83, 0x58, 0x83, 0x67 },
      0, 0, 0, kColorModelGray, 0, { 0, 0, 0, 0 }, 1.0f, 1 },
    { 1, { 8, 0x83, 0x7A, 0x83, 0x8F, 0x83, 0x43, 0x83, 0x67 },
      kFull, kFull, kFull, kColorModelGray, 0, { kFull, 0, 0, 0 }, 1.0f, 1 },
    { 2, { 10, 'R', 'G', 'B', '-', 0x83, 0x8C, 0x83, 0x62, 0x83, 0x68 },
      kFull, 0, 0, kColorModelRGB, 1, { kFull, 0, 0, 0 }, 1.0f, 1 },
    { 3, { 12, 'R', 'G', 'B', '-', 0x83, 0x4F, 0x83, 0x8A, 0x81, 0x5B, 0x83, 0x93 },
      0, kFull, 0, kColorModelRGB, 1, { 0, kFull, 0, 0 }, 1.0f, 1 },
    { 4, { 10, 'R', 'G', 'B', '-', 0x83, 0x75, 0x83, 0x8B, 0x81, 0x5B },
      0, 0, kFull, kColorModelRGB, 1, { 0, 0, kFull, 0 }, 1.0f, 1 },
    { 5, { 11, 'C', 'M', 'Y', 'K', '-', 0x83, 0x56, 0x83, 0x41, 0x83, 0x93 },
      0, kFull, kFull, kColorModelCMYK, 1, { kFull, 0, 0, 0 }, 1.0f, 1 },
    { 6, { 13, 'C', 'M', 'Y', 'K', '-', 0x83, 0x7D, 0x83, 0x5B, 0x83, 0x93, 0x83, 0x5E },
      kFull, 0, kFull, kColorModelCMYK, 1, { 0, kFull, 0, 0 }, 1.0f, 1 },
    { 7, { 13, 'C', 'M', 'Y', 'K', '-', 0x83, 0x43, 0x83, 0x47, 0x83, 0x8D, 0x81, 0x5B },
      kFull, kFull, 0, kColorModelCMYK, 1, { 0, 0, kFull, 0 }, 1.0f, 1 },
    { 8, { 7, 'G', 'r', 'a', 'y', '=', '5', '0' },
      kHalf, kHalf, kHalf, kColorModelGray, 0, { kHalf, 0, 0, 0 }, 1.0f, 1 },
};
// clang-format on

namespace {

bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

unsigned char fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

}  // namespace

bool eq_color_names_equal(const unsigned char* a, const unsigned char* b) {
  const unsigned length = a[0];
  if (length != b[0]) return false;
  for (unsigned i = 1; i <= length; ++i) {
    if (is_lead_byte(a[i]) && i < length) {
      // A two-byte character: its trail byte may look like a letter.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

CColorTable::CColorTable()
    // The transfer lists are left unset: only their first m_TransferCount
    // entries are ever read, each written first, and every equation makes
    // a table.
    : m_NextUID(kFirstUserColorUID), m_Reserved(0), m_TransferCount(0) {
  // Room for the factory colours from the start: a new equation's table is
  // given its colours at once, and growing the block costs more than the
  // room. Creating gives a slot for each whole step of the count asked for.
  constexpr std::uint32_t kRoomAskedFor = kFactoryColorCount * kArrayDefaultStep;
  m_Colors.Create(kRoomAskedFor);
}

CColorTable::~CColorTable() { m_Colors.Destroy(); }

int CColorTable::setFactoryDefineColor() {
  for (const COLOR_UNIT& colour : gFactoryDefineColorTbl) {
    COLOR_UNIT copy = colour;
    m_Colors.Append(&copy, 1);
  }
  return kColorOK;
}

int CColorTable::setDefaultDocumentColor() {
  COLOR_UNIT copy = gFactoryDefineColorTbl[0];
  m_Colors.Append(&copy, 1);
  return kColorOK;
}

unsigned CColorTable::getUsedCount() const { return m_Colors.Count(); }

bool CColorTable::at(unsigned index, COLOR_UNIT* out) {
  return index < m_Colors.Count() && m_Colors.Get(static_cast<long>(index), out);
}

int CColorTable::getByIndex(unsigned index, COLOR_UNIT* out) {
  if (!out) return kColorNoOutput;
  if (!at(index, out)) return kColorBadIndex;
  return kColorOK;
}

int CColorTable::append(COLOR_UNIT colour) {
  // The next UID is the first free one from the table's next UID on; it is
  // not advanced past the new colour, the next append finds it taken.
  bool restarted = true;
  while (restarted) {
    restarted = false;
    for (const COLOR_UNIT& existing : StoredColours(m_Colors)) {
      if (existing.uid == m_NextUID) {
        ++m_NextUID;
        restarted = true;
        break;
      }
    }
  }
  colour.uid = m_NextUID;
  m_Colors.Append(&colour, 1);
  return kColorOK;
}

int CColorTable::appendWithFixedUID(COLOR_UNIT colour) {
  if (getIndexFromUID(static_cast<unsigned>(colour.uid)) >= 0) return kColorUIDInUse;
  // The white of the factory colours keeps its place right after the text colour.
  if (colour.uid == 1 && getUsedCount() >= 2)
    m_Colors.Insert(1, &colour, 1);
  else
    m_Colors.Append(&colour, 1);
  return kColorOK;
}

int CColorTable::remove(unsigned index) {
  if (index >= getUsedCount()) return kColorBadIndex;
  m_Colors.Delete(static_cast<long>(index), 1);
  return kColorOK;
}

int CColorTable::update(COLOR_UNIT colour) {
  const int index = getIndexFromUID(static_cast<unsigned>(colour.uid));
  if (index < 0) return kColorBadIndex;
  m_Colors.Set(static_cast<long>(index), &colour, 1);
  return kColorOK;
}

int CColorTable::getIndexFromUID(unsigned uid) {
  const std::span<const COLOR_UNIT> colours = StoredColours(m_Colors);
  for (std::size_t i = 0; i < colours.size(); ++i)
    if (static_cast<unsigned>(colours[i].uid) == uid) return static_cast<int>(i);
  return kColorNoOutput;
}

int CColorTable::getByUID(unsigned uid, COLOR_UNIT* out) {
  if (!out) return kColorNoOutput;
  const int index = getIndexFromUID(uid);
  if (index < 0) return kColorNotFound;
  at(static_cast<unsigned>(index), out);
  return index;
}

int CColorTable::getUIDFromIndex(unsigned index) {
  COLOR_UNIT colour;
  if (!at(index, &colour)) return kColorBadIndex;
  return colour.uid;
}

int CColorTable::hasSameColor(const COLOR_UNIT& wanted) {
  for (const COLOR_UNIT& colour : StoredColours(m_Colors)) {
    if (colour.model == wanted.model && colour.kind == wanted.kind &&
        std::memcmp(colour.value, wanted.value, sizeof colour.value) == 0 && colour.entryMode == wanted.entryMode &&
        eq_color_names_equal(colour.name, wanted.name))
      return colour.uid;
  }
  return kColorNone;
}

int CColorTable::hasSameName(const COLOR_UNIT& wanted) {
  for (const COLOR_UNIT& colour : StoredColours(m_Colors))
    if (eq_color_names_equal(colour.name, wanted.name)) return colour.uid;
  return kColorNone;
}

void CColorTable::resetTransferedIndexCount() { m_TransferCount = 0; }

bool CColorTable::transferColor(unsigned oldUid, unsigned newUid) {
  if (m_TransferCount >= kColorTransferCapacity) return false;
  m_TransferOld[m_TransferCount] = static_cast<int32_t>(oldUid);
  m_TransferNew[m_TransferCount] = static_cast<int32_t>(newUid);
  ++m_TransferCount;
  return true;
}

int CColorTable::getTransferedColorIndex(unsigned oldUid) const {
  for (int i = 0; i < m_TransferCount; ++i)
    if (static_cast<unsigned>(m_TransferOld[i]) == oldUid) return m_TransferNew[i];
  return kColorNone;
}

int GetWebColorNextIndexFromValue(int from, unsigned rgb) {
  if (from < 0) from = 0;
  for (int i = from; i < kWebColorCount; ++i)
    if (WebColorTable[i].value == rgb) return i;
  return -1;
}

int GetWebColorFirstIndexFromValue(unsigned rgb) { return GetWebColorNextIndexFromValue(0, rgb); }
