#pragma once
// The offering at start of the equations auto-recovery kept: files left in
// the auto-recovery folder by a run that did not end normally.
#include <ctime>
#include <string>

namespace vorne {

inline constexpr const char* kAutoRecoveryFolderName = "AutoRecovery";
// The folder's path in the program's state folder, ending in "/"; empty without a home.
std::string AutoRecoveryFolder();

// At most this many files are looked at per start.
inline constexpr std::size_t kMaxRecoveryFilesOffered = 128;
// A recovery file shorter than this holds no equation.
inline constexpr std::uintmax_t kMinRecoveryFileBytes = 11;
// A damaged file is deleted once it is older than this (seconds): a younger
// one may belong to an editor still running.
inline constexpr std::time_t kDamagedRecoveryFileAge = 601;

}  // namespace vorne
