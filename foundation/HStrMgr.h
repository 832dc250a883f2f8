#pragma once
// A list of strings that owns them and stores itself as one compressed
// resource: a count, then per string its length + 1 and its bytes with a
// terminating zero (all values little-endian).
#include "foundation/HArray.h"
#include "foundation/HString.h"

class HStrMgr : public HArray<HString*> {
 public:
  ~HStrMgr() override { Destroy(); }

  int Destroy_Content() override;
  int Delete_Content(std::uint32_t index, std::uint32_t n) override;
  int Compare(HString** a, HString** b) override;
  long Read(vorne::ResType type, vorne::ResID id) override;
  int Write(vorne::ResType type, vorne::ResID id, const unsigned char* name) override;
};
