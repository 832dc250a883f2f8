#pragma once
// A list of colour icons that owns each icon's record, pixel-data and
// colour-table blocks, and stores itself as one compressed resource: a
// count, then per icon three sized blocks (record, pixel data, colour
// table), values little-endian and unconverted.
#include "foundation/HHandleMgr.h"
#include "platform/res/ColorIcon.h"

class HCIconMgr : public HHandleMgr {
 public:
  ~HCIconMgr() override { Destroy(); }

  int Destroy_Content() override;
  int Delete_Content(std::uint32_t index, std::uint32_t n) override;
  long Read(vorne::ResType type, vorne::ResID id) override;
  virtual long Read_n(vorne::ResType type, vorne::ResID firstId, std::int16_t n);
  int Write(vorne::ResType type, vorne::ResID id, const unsigned char* name) override;
};
