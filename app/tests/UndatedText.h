#pragma once
// An equation text without the moment it was written: two saves a second
// apart differ only in their DATE line.
#include <string>

namespace vorne::test {

inline std::string WithoutSaveDate(std::string text) {
  const std::size_t at = text.find("\\DATE(");
  if (at != std::string::npos) text.erase(at, text.find(')', at) + 1 - at);
  return text;
}

}  // namespace vorne::test
