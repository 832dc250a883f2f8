#pragma once
// The preset view rates, in the order of the view-rate choices (1 to 10) and
// the window's view-rate pop-up, each with the command that sets it.
#include <array>
#include <cstdint>

namespace vorne {

struct ViewRatePreset {
  short rate;            // percent
  std::int32_t command;  // the window command that sets it
};

inline constexpr std::array<ViewRatePreset, 10> kViewRatePresets{{{100, 10200},
                                                                  {150, 10239},
                                                                  {200, 10201},
                                                                  {300, 10202},
                                                                  {400, 10203},
                                                                  {500, 10240},
                                                                  {600, 10204},
                                                                  {800, 10205},
                                                                  {1600, 10206},
                                                                  {3200, 10207}}};

// The 1-based item of a preset rate, 0 for any other rate.
inline int ViewRatePresetItem(short rate) {
  for (std::size_t k = 0; k < kViewRatePresets.size(); ++k)
    if (kViewRatePresets[k].rate == rate) return static_cast<int>(k + 1);
  return 0;
}

// The preset of a view-rate command, null for any other command.
inline const ViewRatePreset* ViewRatePresetOfCommand(std::int32_t command) {
  for (const ViewRatePreset& preset : kViewRatePresets)
    if (preset.command == command) return &preset;
  return nullptr;
}

}  // namespace vorne
