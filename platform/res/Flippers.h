#pragma once
// Byte-order flippers: per (domain, resource type) functions that convert a
// stored record between big-endian and the machine's order in place. The
// resource manager applies the flipper of the resource-manager domain when
// it loads and writes a resource; others call FlipData themselves.
#include "platform/core/FourCharCode.h"
#include "platform/core/Memory.h"

#include <cstddef>
#include <cstdint>

namespace vorne {

using FlipperProc = OSStatus (*)(FourCharCode dataDomain, FourCharCode dataType, std::int16_t id, void* data,
                                 std::size_t length, bool currentlyNative, void* refCon);

inline constexpr FourCharCode kResourceManagerDomain = MakeFourCharCode('r', 's', 'r', 'c');

inline constexpr OSStatus kFlipperNullData = -4940;
inline constexpr OSStatus kFlipperBadLength = -4942;
inline constexpr OSStatus kFlipperNotFound = -1856;

// Registers (or replaces) the flipper of a type in a domain.
void InstallFlipper(FourCharCode domain, FourCharCode type, FlipperProc proc, void* refCon = nullptr);
void RemoveFlipper(FourCharCode domain, FourCharCode type);
// The registered flipper, or null.
FlipperProc FindFlipper(FourCharCode domain, FourCharCode type, void** refCon = nullptr);
// Runs the registered flipper; kFlipperNotFound when there is none.
OSStatus FlipData(FourCharCode domain, FourCharCode type, std::int16_t id, void* data, std::size_t length,
                  bool currentlyNative);

}  // namespace vorne
