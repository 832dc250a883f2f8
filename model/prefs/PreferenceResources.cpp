/*
 * Moves single resources between the current file and plain byte vectors, so callers do not handle
 * Handles themselves. WriteWhenChanged reads the stored bytes first and passes on to
 * ReplaceResource only when they differ or are absent.
 */
#include "model/prefs/PreferenceResources.h"

#include "platform/core/PString.h"

#include <string_view>

namespace prefres {

std::optional<Bytes> ReadResource(vorne::ResType type, vorne::ResID id) {
  vorne::Handle h = vorne::Get1Resource(type, id);
  if (!h) return std::nullopt;
  Bytes bytes(static_cast<std::size_t>(vorne::GetHandleSize(h)));
  if (!bytes.empty()) std::memcpy(bytes.data(), *h, bytes.size());
  vorne::ReleaseResource(h);
  return bytes;
}

bool ReplaceResource(vorne::ResType type, vorne::ResID id, const char* name, const Bytes& bytes) {
  vorne::Remove1Resource(type, id);
  vorne::Handle h = vorne::PtrToHand(bytes.data(), static_cast<long>(bytes.size()));
  if (!h) return false;
  vorne::Str255 pascalName;
  vorne::PStringFromText(name ? std::string_view(name) : std::string_view(), pascalName);
  vorne::AddResource(h, type, id, pascalName);
  bool added = vorne::ResError() == vorne::noErr;
  // Once added, the handle belongs to the resource map; detaching it after the write makes it an
  // ordinary handle again, which DisposeHandle may free. When adding failed it was not taken over
  // and is freed directly.
  if (added) {
    vorne::WriteResource(h);
    vorne::DetachResource(h);
  }
  vorne::DisposeHandle(h);
  return added;
}

bool WriteWhenChanged(vorne::ResType type, vorne::ResID id, const char* name, const Bytes& bytes) {
  std::optional<Bytes> stored = ReadResource(type, id);
  // Only the bytes are compared, so a new name alone does not cause a write.
  if (stored && *stored == bytes) return true;
  return ReplaceResource(type, id, name, bytes);
}

}  // namespace prefres
