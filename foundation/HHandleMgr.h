#pragma once
// A list of memory blocks that owns them and stores itself as one resource
// (compressed or not): a count, then per block its size and its bytes, the
// bytes converted to big-endian by the type's flipper (values big-endian).
#include "foundation/HArray.h"

#include <vector>

class HHandleMgr : public HArray<char**> {
 public:
  ~HHandleMgr() override { Destroy(); }

  int Destroy_Content() override;
  int Delete_Content(std::uint32_t index, std::uint32_t n) override;
  long Read(vorne::ResType type, vorne::ResID id) override;
  int Write(vorne::ResType type, vorne::ResID id, const unsigned char* name) override;
  virtual long Read2(vorne::ResType type, vorne::ResID id);
  virtual long Read3(vorne::ResType type, vorne::ResID firstId, std::int16_t n);
  virtual int Write2(vorne::ResType type, vorne::ResID id, const unsigned char* name);

 protected:
  long ReadFrom(char** stored, vorne::ResType type, vorne::ResID id);
  bool Serialize(vorne::ResType type, vorne::ResID id, std::vector<std::uint8_t>& out);
};
