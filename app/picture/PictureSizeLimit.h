#pragma once
// What a refused picture size is told as: the size asked for and the most a
// picture may have.
#include <cstdint>
#include <string>

#include "platform/core/OutputLimits.h"

namespace picture {

inline std::string PictureTooLarge(std::int64_t width, std::int64_t height) {
  return "the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, more than the largest picture of " + std::to_string(vorne::limits::kMaxPicturePixels) +
         " pixels (make the equation's size or the view rate smaller)";
}

}  // namespace picture
