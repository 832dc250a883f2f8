#pragma once
// Typed-resource files in the classic resource-map layout, with the classic
// calls: a chain of open files with a current one, resources loaded into
// movable blocks that the manager owns until they are detached, and
// byte-order flippers applied on loading and writing.
#include "platform/core/FourCharCode.h"
#include "platform/core/Memory.h"

#include <cstdint>
#include <string>

namespace vorne {

using ResType = FourCharCode;
using ResID = std::int16_t;

inline constexpr OSErr eofErr = -39;
inline constexpr OSErr ioErr = -36;
inline constexpr OSErr fnfErr = -43;
inline constexpr OSErr dupFNErr = -48;
inline constexpr OSErr wrPermErr = -61;
inline constexpr OSErr resNotFound = -192;
inline constexpr OSErr resFNotFound = -193;
inline constexpr OSErr addResFailed = -194;
inline constexpr OSErr rmvResFailed = -196;
inline constexpr OSErr mapReadErr = -199;

inline constexpr std::int8_t fsRdPerm = 1;
inline constexpr std::int8_t fsRdWrPerm = 3;
inline constexpr std::int16_t kNoResFile = -1;

// Creates a file holding an empty resource map; dupFNErr when a non-empty
// file is already there.
OSErr CreateResFile(const std::string& path);
// Opens the file and makes it current; kNoResFile and ResError on failure.
// A file already open gives its existing reference number.
std::int16_t OpenResFile(const std::string& path, std::int8_t permission = fsRdWrPerm);
void CloseResFile(std::int16_t refNum);
void UpdateResFile(std::int16_t refNum);
void UseResFile(std::int16_t refNum);
std::int16_t CurResFile();
OSErr ResError();

// Current file only, or the current file and those opened before it.
Handle Get1Resource(ResType type, ResID id);
Handle GetResource(ResType type, ResID id);
Handle Get1NamedResource(ResType type, const unsigned char* name);
std::int16_t Count1Resources(ResType type);
Handle Get1IndResource(ResType type, std::int16_t index);  // index from 1
void GetResInfo(Handle resource, ResID* id, ResType* type, unsigned char* name);
std::int16_t HomeResFile(Handle resource);

// Makes `data` a resource of the current file (the manager then owns it).
void AddResource(Handle data, ResType type, ResID id, const unsigned char* name);
void ChangedResource(Handle resource);
void WriteResource(Handle resource);
// The block becomes the caller's; the resource stays in the file.
void DetachResource(Handle resource);
// Frees the loaded block; unwritten changes are lost.
void ReleaseResource(Handle resource);
// Takes the resource out of the file; the block becomes the caller's.
void RemoveResource(Handle resource);

// Takes every resource of the type and ID out of the current file, also one
// whose bytes cannot be loaded (a damaged one would otherwise stay in the
// file forever); true when one was there.
bool Remove1Resource(ResType type, ResID id);

// Makes a file current for a scope and restores the previously current one.
class ScopedCurrentResFile {
 public:
  explicit ScopedCurrentResFile(std::int16_t refNum) : m_Saved(CurResFile()) {
    if (refNum != kNoResFile) UseResFile(refNum);
  }
  ~ScopedCurrentResFile() {
    if (m_Saved != kNoResFile) UseResFile(m_Saved);
  }
  ScopedCurrentResFile(const ScopedCurrentResFile&) = delete;
  ScopedCurrentResFile& operator=(const ScopedCurrentResFile&) = delete;

 private:
  std::int16_t m_Saved;
};

}  // namespace vorne
