// Named colours of an equation, referred to from nodes by their UID.
#pragma once

#include <cstdint>

#include "foundation/HArray.h"
#include "foundation/QxfFormatNumbers.h"

// One named colour.
struct COLOR_UNIT {
  int32_t uid;
  unsigned char name[64];  // length-prefixed, Mac Japanese encoding
  uint16_t red;            // display colour
  uint16_t green;
  uint16_t blue;
  int16_t model;      // kColorModel... (foundation/QxfFormatNumbers.h)
  int16_t kind;       // 0 for grey colours, 1 or 2 for the others
  uint16_t value[4];  // the colour in its own model
  float tint;
  int16_t entryMode;
};

// Results of the colour table.
constexpr int kColorOK = 0;
constexpr int kColorNotFound = -4;
constexpr int kColorNoOutput = -5;
constexpr int kColorBadIndex = -6;
constexpr int kColorUIDInUse = -8;
constexpr int kColorNone = -1;

constexpr int kFactoryColorCount = 9;
constexpr int kColorTransferCapacity = 128;
constexpr int32_t kFirstUserColorUID = 128;

extern const COLOR_UNIT gFactoryDefineColorTbl[kFactoryColorCount];

class CColorTable {
 public:
  CColorTable();
  ~CColorTable();
  CColorTable(const CColorTable&) = delete;
  CColorTable& operator=(const CColorTable&) = delete;

  int setFactoryDefineColor();
  int setDefaultDocumentColor();

  unsigned getUsedCount() const;
  int getByIndex(unsigned index, COLOR_UNIT* out);
  int append(COLOR_UNIT colour);
  int appendWithFixedUID(COLOR_UNIT colour);
  int remove(unsigned index);
  int update(COLOR_UNIT colour);
  int getIndexFromUID(unsigned uid);
  int getByUID(unsigned uid, COLOR_UNIT* out);
  int getUIDFromIndex(unsigned index);
  int hasSameColor(const COLOR_UNIT& colour);
  int hasSameName(const COLOR_UNIT& colour);

  void resetTransferedIndexCount();
  bool transferColor(unsigned oldUid, unsigned newUid);
  int getTransferedColorIndex(unsigned oldUid) const;

  int32_t m_NextUID;
  int32_t m_Reserved;
  HArray<COLOR_UNIT> m_Colors;
  int32_t m_TransferCount;
  int32_t m_TransferOld[kColorTransferCapacity];
  int32_t m_TransferNew[kColorTransferCapacity];

 private:
  bool at(unsigned index, COLOR_UNIT* out);
};

// Equality of two length-prefixed colour names: letters compared without
// case, two-byte characters and accented letters compared exactly.
bool eq_color_names_equal(const unsigned char* a, const unsigned char* b);

// Web colour names.
struct WEB_COLOR {
  uint16_t number;  // 1 to 147
  const char* name;
  uint32_t value;  // 0x00RRGGBB
};
constexpr int kWebColorCount = 147;
extern const WEB_COLOR WebColorTable[kWebColorCount];

int GetWebColorFirstIndexFromValue(unsigned rgb);
int GetWebColorNextIndexFromValue(int from, unsigned rgb);
