#pragma once
// A message to standard error put together first and written whole.
// Standard error is unbuffered: each piece put to it on its own is a system
// call of its own, and the pieces of messages from files converted at once
// on several threads could interleave.
#include <iostream>
#include <sstream>
#include <string>

namespace qxconvert {

template <typename... Pieces>
void TellWhole(const Pieces&... pieces) {
  std::ostringstream message;
  (message << ... << pieces);
  const std::string text = message.str();
  std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace qxconvert
