// Feeds arbitrary bytes, as the content of stored resources, to every reader
// of stored arrays, lists and colour icons. The bytes are compressed first
// so that they reach the readers' own checks rather than the block's CRC.
#include "foundation/CompressedBlock.h"
#include "foundation/HArray.h"
#include "foundation/HCIconMgr.h"
#include "foundation/HHandleMgr.h"
#include "foundation/HStrMgr.h"
#include "platform/res/ColorIcon.h"
#include "platform/fs/TemporaryFolders.h"
#include "platform/res/ResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr vorne::ResType kStored = vorne::MakeFourCharCode('f', 'u', 'z', 'z');
constexpr vorne::ResType kIcon = vorne::MakeFourCharCode('c', 'i', 'c', 'n');

void OpenScratchFile() {
  static bool open = false;
  if (open) return;
  // In a private folder of its own (no name another user could plant first).
  const std::string folder = vorne::MakeTrackedTemporaryFolder("/tmp/vorne-stored-fuzz-XXXXXX");
  if (folder.empty()) __builtin_trap();
  const std::string path = folder + "/stored.rsrc";
  vorne::CreateResFile(path);
  vorne::OpenResFile(path);
  vorne::RemoveTrackedTemporaryFolder(folder);  // everything stays in memory; nothing is written back
  open = true;
}

void Add(vorne::ResType type, vorne::ResID id, const void* bytes, long size) {
  RemoveStoredResource(type, id);
  vorne::AddResource(vorne::PtrToHand(bytes, size), type, id, nullptr);
}

constexpr vorne::ResID kWrittenBack = 4;

template <typename List>
void WriteBackAndReread(List& list, long count) {
  if (count <= 0) return;
  if (!list.Write(kStored, kWrittenBack, nullptr)) __builtin_trap();
  List again;
  if (again.Read(kStored, kWrittenBack) != count) __builtin_trap();
  RemoveStoredResource(kStored, kWrittenBack);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OpenScratchFile();
  char** block = zip(data, static_cast<long>(size));
  if (!block) return 0;
  Add(kStored, 1, *block, get_handle_size(block));
  vorne::DisposeHandle(block);
  Add(kStored, 2, data, static_cast<long>(size));
  Add(kIcon, 3, data, static_cast<long>(size));

  {
    HArray<std::uint32_t> array;
    array.Read(kStored, 1);
  }
  // What a reader took must write back and read again as as many elements.
  {
    HStrMgr strings;
    WriteBackAndReread(strings, strings.Read(kStored, 1));
  }
  {
    HHandleMgr blocks;
    WriteBackAndReread(blocks, blocks.Read(kStored, 1));
    blocks.Read2(kStored, 2);
  }
  {
    HCIconMgr icons;
    WriteBackAndReread(icons, icons.Read(kStored, 1));
  }
  vorne::DisposeCIcon(vorne::GetCIcon(3));
  return 0;
}
