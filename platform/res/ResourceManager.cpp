/*
 * Keeps open resource files in memory and hands out single resources as handles. One shared State
 * holds the chain of open files, the current file's number, the last error and a map from handle
 * to entry. OpenResFile parses a file whole; the Get calls load entries on demand through Load.
 * Edits go the other way: StoreLoaded moves a block's bytes back into its entry, and WriteFile
 * puts the file on disk when UpdateResFile or CloseResFile runs. An edit to a loaded block must be
 * announced with ChangedResource to be written. State has no lock, so calls must not overlap
 * between threads.
 */
#include "platform/res/ResourceManager.h"

#include "platform/core/FileReplace.h"
#include "platform/core/Limits.h"
#include "platform/fs/RegularFile.h"
#include "platform/res/Flippers.h"
#include "platform/res/ResourceFork.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace vorne {
namespace {

// While `changed` is set, the block in `loaded` is newer than the bytes in `stored`. The struct
// frees nothing itself, so RemoveResource can erase an entry and leave its block alive.
struct LiveResource {
  ResourceEntry stored;
  Handle loaded = nullptr;
  bool changed = false;
};

struct OpenFile {
  std::int16_t refNum = 0;
  std::string path;
  bool writable = false;
  // Stays set until a write to disk succeeds, so bytes already moved into `stored` still count as
  // pending after a failed write.
  bool mapChanged = false;
  std::uint16_t mapAttributes = 0;
  // A list, because `owners` points at its elements and they must keep their addresses while
  // others are added or erased.
  std::list<LiveResource> resources;

  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  // Files still open when the process ends free their loaded blocks.
  ~OpenFile() {
    for (auto& r : resources) DisposeHandle(r.loaded);
  }
};

struct State {
  // Held by pointer so that an OpenFile keeps its address when the vector grows or shrinks;
  // `owners` refers to it.
  std::vector<std::unique_ptr<OpenFile>> chain;  // in opening order
  std::int16_t current = kNoResFile;
  std::int16_t nextRefNum = 1;
  OSErr lastError = noErr;
  // Holds the blocks that the manager owns. Code that gives up or frees a block must erase its
  // item as well, or a later lookup would follow a dead pointer.
  std::map<Handle, std::pair<OpenFile*, LiveResource*>> owners;
};

State& S() {
  static State state;
  return state;
}

// Hands the code back so that a caller can record and return it in one statement.
OSErr SetError(OSErr e) { return S().lastError = e; }

OpenFile* FindFile(std::int16_t refNum) {
  for (auto& f : S().chain)
    if (f->refNum == refNum) return f.get();
  return nullptr;
}

bool ReadResourceFile(const std::string& path, std::vector<std::uint8_t>& out, OSErr& err) {
  // A pipe or a device at the name is never opened in a way that waits: it
  // is no resource file, and is refused as a damaged one is.
  FileReadResult read = ReadRegularFile(path, limits::kMaxResourceFileBytes);
  switch (read.status) {
    case FileReadStatus::kRead: break;
    case FileReadStatus::kMissing: err = fnfErr; return false;
    case FileReadStatus::kNotRegular:
    case FileReadStatus::kTooLarge: err = mapReadErr; return false;
    case FileReadStatus::kFailed: err = ioErr; return false;
  }
  out.assign(read.bytes.begin(), read.bytes.end());
  return true;
}

// Writes through a temporary file and a rename so that a failure never
// leaves half a file behind.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return ReplaceOwnFileContents(path, view).empty();
}

// Stores the block's bytes, converted to big-endian by the type's flipper.
OSErr StoreLoaded(LiveResource& r) {
  // The flipper works on a copy: the live block stays in the order its users expect, and a failed
  // flip leaves `stored` and `changed` as they were.
  std::vector<std::uint8_t> bytes(GetHandleSize(r.loaded));
  if (!bytes.empty()) std::memcpy(bytes.data(), *r.loaded, bytes.size());
  if (FindFlipper(kResourceManagerDomain, r.stored.type)) {
    OSStatus s = FlipData(kResourceManagerDomain, r.stored.type, r.stored.id, bytes.data(), bytes.size(), true);
    if (s != noErr) return static_cast<OSErr>(s);
  }
  r.stored.data = std::move(bytes);
  r.changed = false;
  return noErr;
}

// First brings every changed block into `stored`, then lays the whole file out anew. A flipper's
// error stops this before the disk is touched. Blocks converted by then are no longer marked
// changed, but mapChanged is still set, so the next update tries again.
OSErr WriteFile(OpenFile& f) {
  if (!f.writable) return wrPermErr;
  for (auto& r : f.resources)
    if (r.loaded && r.changed) {
      OSErr e = StoreLoaded(r);
      if (e != noErr) return e;
    }
  ResourceForkContents contents;
  contents.mapAttributes = f.mapAttributes;
  for (auto& r : f.resources) contents.entries.push_back(r.stored);
  std::vector<std::uint8_t> bytes;
  // Contents too large for the format end here, with the file on disk untouched.
  if (!SerializeResourceFork(contents, bytes)) return addResFailed;
  if (!WriteWholeFile(f.path, bytes)) return ioErr;
  f.mapChanged = false;
  return noErr;
}

// An entry has at most one live block, so repeated requests give the same handle and their callers
// see each other's edits.
Handle Load(OpenFile& f, LiveResource& r) {
  if (r.loaded) return r.loaded;
  Handle h = PtrToHand(r.stored.data.data(), static_cast<long>(r.stored.data.size()));
  if (!h) {
    SetError(memFullErr);
    return nullptr;
  }
  if (FindFlipper(kResourceManagerDomain, r.stored.type)) {
    OSStatus s = FlipData(kResourceManagerDomain, r.stored.type, r.stored.id, *h, r.stored.data.size(), false);
    if (s != noErr) {
      DisposeHandle(h);
      SetError(static_cast<OSErr>(s));
      return nullptr;
    }
  }
  // Registered only after the flip has succeeded, so a failure leaves the entry unloaded and the
  // handle unknown.
  r.loaded = h;
  S().owners[h] = {&f, &r};
  SetError(noErr);
  return h;
}

// Where entries share a type and ID, the first in file order is found.
LiveResource* FindResourceIn(OpenFile& f, ResType type, ResID id) {
  for (auto& r : f.resources)
    if (r.stored.type == type && r.stored.id == id) return &r;
  return nullptr;
}

std::pair<OpenFile*, LiveResource*> OwnerOf(Handle h) {
  auto it = S().owners.find(h);
  if (it == S().owners.end()) return {nullptr, nullptr};
  return it->second;
}

void Forget(Handle h) { S().owners.erase(h); }

}  // namespace

OSErr CreateResFile(const std::string& path) {
  std::vector<std::uint8_t> existing;
  OSErr err = noErr;
  if (ReadResourceFile(path, existing, err) && !existing.empty()) return SetError(dupFNErr);
  std::vector<std::uint8_t> bytes;
  SerializeResourceFork(ResourceForkContents{}, bytes);
  return SetError(WriteWholeFile(path, bytes) ? noErr : ioErr);
}

std::int16_t OpenResFile(const std::string& path, std::int8_t permission) {
  // Paths are compared as text. A file found open keeps the permission it was first opened with,
  // whatever is asked for now.
  for (auto& f : S().chain)
    if (f->path == path) {
      S().current = f->refNum;
      SetError(noErr);
      return f->refNum;
    }
  std::vector<std::uint8_t> bytes;
  OSErr err = noErr;
  if (!ReadResourceFile(path, bytes, err)) {
    SetError(err);
    return kNoResFile;
  }
  auto parsed = ParseResourceFork(bytes.data(), bytes.size());
  if (!parsed) {
    SetError(mapReadErr);
    return kNoResFile;
  }
  auto file = std::make_unique<OpenFile>();
  // Taken only once the file has parsed. Closing a file does not hand its number back for the next
  // one.
  file->refNum = S().nextRefNum++;
  file->path = path;
  file->writable = permission != fsRdPerm;
  file->mapAttributes = parsed->mapAttributes;
  for (auto& e : parsed->entries) file->resources.push_back(LiveResource{std::move(e), nullptr, false});
  std::int16_t refNum = file->refNum;
  S().chain.push_back(std::move(file));
  S().current = refNum;
  SetError(noErr);
  return refNum;
}

void UpdateResFile(std::int16_t refNum) {
  OpenFile* f = FindFile(refNum);
  if (!f) {
    SetError(resFNotFound);
    return;
  }
  // Additions and removals show in mapChanged; a removal leaves no entry behind that could be
  // marked changed.
  bool dirty = f->mapChanged;
  for (auto& r : f->resources) dirty = dirty || (r.loaded && r.changed);
  SetError(dirty ? WriteFile(*f) : noErr);
}

void CloseResFile(std::int16_t refNum) {
  OpenFile* f = FindFile(refNum);
  if (!f) {
    SetError(resFNotFound);
    return;
  }
  // The file is closed even when this update fails, and its unwritten changes go with it. The
  // error is kept aside and reported at the end.
  UpdateResFile(refNum);
  OSErr err = S().lastError;
  for (auto& r : f->resources)
    if (r.loaded) {
      Forget(r.loaded);
      DisposeHandle(r.loaded);
      // Cleared because erasing the file below runs ~OpenFile, which would otherwise dispose of
      // the block a second time.
      r.loaded = nullptr;
    }
  auto& chain = S().chain;
  for (auto it = chain.begin(); it != chain.end(); ++it)
    if (it->get() == f) {
      chain.erase(it);
      break;
    }
  // With files 1, 2 and 3 open and 3 current, closing 3 makes 2 current, while closing 1 leaves 3
  // current.
  if (S().current == refNum) S().current = chain.empty() ? kNoResFile : chain.back()->refNum;
  SetError(err);
}

void UseResFile(std::int16_t refNum) {
  if (!FindFile(refNum)) {
    SetError(resFNotFound);
    return;
  }
  S().current = refNum;
  SetError(noErr);
}

std::int16_t CurResFile() { return S().current; }
OSErr ResError() { return S().lastError; }

Handle Get1Resource(ResType type, ResID id) {
  OpenFile* f = FindFile(S().current);
  LiveResource* r = f ? FindResourceIn(*f, type, id) : nullptr;
  if (!r) {
    SetError(resNotFound);
    return nullptr;
  }
  return Load(*f, *r);
}

// Walks from the newest file to the oldest and starts looking at the current one. With files 1, 2
// and 3 open and 2 current, 3 is passed over, then 2 and 1 are searched. With no current file
// nothing matches.
Handle GetResource(ResType type, ResID id) {
  auto& chain = S().chain;
  bool below = false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->refNum == S().current) below = true;
    if (!below) continue;
    // The first file that has the resource decides: if loading it fails, older files are not
    // tried.
    if (LiveResource* r = FindResourceIn(**it, type, id)) return Load(**it, *r);
  }
  SetError(resNotFound);
  return nullptr;
}

Handle Get1NamedResource(ResType type, const unsigned char* name) {
  OpenFile* f = FindFile(S().current);
  if (f && name) {
    // The first byte is the length. Names are compared byte for byte, so case matters.
    std::string wanted(reinterpret_cast<const char*>(name + 1), name[0]);
    for (auto& r : f->resources)
      if (r.stored.type == type && r.stored.name && *r.stored.name == wanted) return Load(*f, r);
  }
  SetError(resNotFound);
  return nullptr;
}

std::int16_t Count1Resources(ResType type) {
  OpenFile* f = FindFile(S().current);
  std::int16_t n = 0;
  if (f)
    for (auto& r : f->resources) n = static_cast<std::int16_t>(n + (r.stored.type == type));
  SetError(noErr);
  return n;
}

Handle Get1IndResource(ResType type, std::int16_t index) {
  OpenFile* f = FindFile(S().current);
  if (f && index >= 1) {
    std::int16_t n = 0;
    // The count rises only on entries of the type: among types A, B, A, index 2 of A gives the
    // third entry. Removing an entry moves the later indexes down by one.
    for (auto& r : f->resources)
      if (r.stored.type == type && ++n == index) return Load(*f, r);
  }
  SetError(resNotFound);
  return nullptr;
}

void GetResInfo(Handle resource, ResID* id, ResType* type, unsigned char* name) {
  auto [file, r] = OwnerOf(resource);
  if (!r) {
    SetError(resNotFound);
    return;
  }
  if (id) *id = r->stored.id;
  if (type) *type = r->stored.type;
  // Written as a length byte and the characters, without a terminator. The caller's buffer needs
  // 256 bytes to take the longest name; an unnamed resource gives length 0.
  if (name) {
    std::string n = r->stored.name.value_or("");
    name[0] = static_cast<unsigned char>(n.size());
    std::memcpy(name + 1, n.data(), n.size());
  }
  SetError(noErr);
}

std::int16_t HomeResFile(Handle resource) {
  auto [file, r] = OwnerOf(resource);
  SetError(file ? noErr : resNotFound);
  return file ? file->refNum : kNoResFile;
}

void AddResource(Handle data, ResType type, ResID id, const unsigned char* name) {
  OpenFile* f = FindFile(S().current);
  // A block that is already a resource is refused, since two entries would then own it. The type
  // and ID are not compared with those present.
  if (!f || !data || OwnerOf(data).first || !f->writable) {
    SetError(addResFailed);
    return;
  }
  LiveResource r;
  r.stored.type = type;
  r.stored.id = id;
  if (name) r.stored.name.emplace(reinterpret_cast<const char*>(name + 1), name[0]);
  r.loaded = data;
  r.changed = true;
  f->resources.push_back(std::move(r));
  f->mapChanged = true;
  // The pointer must be to the element in the list, as the local `r` ends with this call.
  S().owners[data] = {f, &f->resources.back()};
  SetError(noErr);
}

void ChangedResource(Handle resource) {
  auto [file, r] = OwnerOf(resource);
  if (!r) {
    SetError(resNotFound);
    return;
  }
  r->changed = true;
  file->mapChanged = true;
  SetError(noErr);
}

void WriteResource(Handle resource) {
  auto [file, r] = OwnerOf(resource);
  if (!r) {
    SetError(resNotFound);
    return;
  }
  if (!file->writable) {
    SetError(wrPermErr);
    return;
  }
  // Only the copy in memory is brought up to date here. Setting mapChanged makes the next
  // UpdateResFile or CloseResFile write it to disk.
  SetError(r->changed ? StoreLoaded(*r) : noErr);
  if (S().lastError == noErr) file->mapChanged = true;
}

void DetachResource(Handle resource) {
  auto [file, r] = OwnerOf(resource);
  if (!r) {
    SetError(resNotFound);
    return;
  }
  // A change not yet written is kept in the file's copy before letting go;
  // when that fails the file keeps its previous bytes, and the block is the
  // caller's all the same.
  OSErr e = r->changed ? StoreLoaded(*r) : noErr;
  // The entry stays, so the next Get call builds a fresh block from the stored bytes.
  r->loaded = nullptr;
  r->changed = false;
  Forget(resource);
  SetError(e);
}

void ReleaseResource(Handle resource) {
  auto [file, r] = OwnerOf(resource);
  if (!r) {
    SetError(resNotFound);
    return;
  }
  r->loaded = nullptr;
  r->changed = false;
  Forget(resource);
  DisposeHandle(resource);
  SetError(noErr);
}

void RemoveResource(Handle resource) {
  auto [file, r] = OwnerOf(resource);
  if (!r || !file->writable) {
    SetError(rmvResFailed);
    return;
  }
  // Done before the erase, which destroys the entry that `owners` points at. The block itself is
  // not disposed of.
  Forget(resource);
  for (auto it = file->resources.begin(); it != file->resources.end(); ++it)
    if (&*it == r) {
      file->resources.erase(it);
      break;
    }
  file->mapChanged = true;
  SetError(noErr);
}

bool Remove1Resource(ResType type, ResID id) {
  OpenFile* f = FindFile(S().current);
  if (!f || !f->writable) {
    SetError(rmvResFailed);
    return false;
  }
  bool removed = false;
  // Goes on after a match, as several entries may share the type and ID.
  for (auto it = f->resources.begin(); it != f->resources.end();) {
    if (it->stored.type == type && it->stored.id == id) {
      if (it->loaded) {
        Forget(it->loaded);
        // Unlike in RemoveResource, the block is freed, so handles to it held elsewhere are dead
        // afterwards.
        DisposeHandle(it->loaded);
      }
      it = f->resources.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  if (removed) f->mapChanged = true;
  SetError(noErr);
  return removed;
}

}  // namespace vorne
