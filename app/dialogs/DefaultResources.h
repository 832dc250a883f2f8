#pragma once
// Defaults of new fences, roots and large operators that the dialogs write to
// the preference file at once: one byte under resource ID 5335 of its type.
#include "platform/core/FourCharCode.h"

#include <cstdint>

class CPreference;

namespace vorne::dialogs {

struct DefaultResource {
  FourCharCode type;
  const char* nameWhenAdded;
  const char* nameWhenReplaced;
};

inline constexpr DefaultResource kFenceDefaultResource{FourCharCodeFromText("fnce"), "fence default alignment",
                                                       "fence default alignment"};
inline constexpr DefaultResource kBarFenceDefaultResource{FourCharCodeFromText("fncV"), "VLine fence default alignment",
                                                          "fence default alignment VLine"};
inline constexpr DefaultResource kRootDefaultResource{FourCharCodeFromText("sqrt"), "sqrt default alignment",
                                                      "sqrt default alignment"};
inline constexpr DefaultResource kLargeOpDefaultResource{FourCharCodeFromText("lgOP"), "Large OP default alignment",
                                                         "Large OP default alignment"};

// Writes the byte unless the file holds it already; the file reaches the disk
// whole or not at all. Without a file nothing is written. A failed write is
// told to the user once and returns false; the caller's in-memory default
// keeps the new value all the same.
bool WriteDefaultAtOnce(CPreference* file, const DefaultResource& resource, std::uint8_t value);

}  // namespace vorne::dialogs
