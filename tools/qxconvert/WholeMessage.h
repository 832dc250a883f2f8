#pragma once
// A message to standard error put together first and written whole.
// Standard error is unbuffered: each piece put to it on its own is a system
// call of its own, and the pieces of messages from files converted at once
// on several threads could interleave.
#include <iostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace qxconvert {

namespace message_detail {

inline void AppendPiece(std::string& message, std::string_view piece) { message.append(piece); }

// Whole numbers only: a character or a truth value would come out as a
// number, so neither compiles here.
template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number> && !std::is_same_v<Number, char> &&
                                                       !std::is_same_v<Number, bool>>>
void AppendPiece(std::string& message, Number number) {
  message.append(std::to_string(number));
}

}  // namespace message_detail

template <typename... Pieces>
void AppendWhole(std::string& message, const Pieces&... pieces) {
  (message_detail::AppendPiece(message, pieces), ...);
}

template <typename... Pieces>
void TellWhole(const Pieces&... pieces) {
  std::string message;
  AppendWhole(message, pieces...);
  std::cerr.write(message.data(), static_cast<std::streamsize>(message.size()));
}

// What one conversion tells, gathered to be written whole when it has ended:
// the messages of files converted at once then never interleave, and a
// folder run writes them in the files' order. Its errors are told as they
// come; its warnings count only once the whole conversion has succeeded.
struct ConversionMessages {
  std::string told;
  std::string warnings;

  template <typename... Pieces>
  void Tell(const Pieces&... pieces) {
    AppendWhole(told, pieces...);
  }
  // The conversion succeeded: its warnings are told.
  void TellWarnings() {
    told += warnings;
    warnings.clear();
  }
};

}  // namespace qxconvert
