/*
 * Keeps one table from (domain, type) to a conversion function and its context pointer, and runs
 * the matching function on a caller's data. Installing, removing and finding share that table,
 * which has no lock of its own.
 */
#include "platform/res/Flippers.h"

#include <map>
#include <utility>

namespace vorne {
namespace {

struct Registered {
  FlipperProc proc;
  void* refCon;
};

// Function-local so that installers running during static initialisation
// find it constructed.
std::map<std::pair<FourCharCode, FourCharCode>, Registered>& Registry() {
  static std::map<std::pair<FourCharCode, FourCharCode>, Registered> registry;
  return registry;
}

}  // namespace

// A null function removes the entry, so a found entry has a function to call.
void InstallFlipper(FourCharCode domain, FourCharCode type, FlipperProc proc, void* refCon) {
  if (!proc) {
    RemoveFlipper(domain, type);
    return;
  }
  Registry()[{domain, type}] = Registered{proc, refCon};
}

void RemoveFlipper(FourCharCode domain, FourCharCode type) { Registry().erase({domain, type}); }

// `*refCon` is written only when an entry is found; otherwise the caller's value stays.
FlipperProc FindFlipper(FourCharCode domain, FourCharCode type, void** refCon) {
  auto it = Registry().find({domain, type});
  if (it == Registry().end()) return nullptr;
  if (refCon) *refCon = it->second.refCon;
  return it->second.proc;
}

// The function's own status is passed back unchanged.
OSStatus FlipData(FourCharCode domain, FourCharCode type, std::int16_t id, void* data, std::size_t length,
                  bool currentlyNative) {
  void* refCon = nullptr;
  FlipperProc proc = FindFlipper(domain, type, &refCon);
  if (!proc) return kFlipperNotFound;
  return proc(domain, type, id, data, length, currentlyNative, refCon);
}

}  // namespace vorne
