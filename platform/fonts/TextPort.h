#pragma once
// The text state of a drawing port: the font family, face bits, size and
// transfer mode that the next text operation uses. Measuring sets a port's
// font, asks, and puts the previous font back.
#include "platform/fonts/FontRegistry.h"

#include <cstdint>

namespace vorne {

inline constexpr std::int16_t kTextModeSourceOr = 1;

struct TextState {
  FontFamily family = kSystemFontFamily;
  std::int16_t face = 0;  // bold 0x01, italic 0x02, underline 0x04, outline 0x08, ...
  std::int16_t size = 0;  // points; 0 means the font's default size
  std::int16_t mode = kTextModeSourceOr;
};

inline bool operator==(const TextState& a, const TextState& b) {
  return a.family == b.family && a.face == b.face && a.size == b.size && a.mode == b.mode;
}

struct TextPort {
  TextState text;
};

// The port text operations work on: the one made current, else the process's own.
TextPort& CurrentTextPort();
// Makes `port` current (null: the process's own port); returns the previous one.
TextPort* SetCurrentTextPort(TextPort* port);

// Keeps the current port's text state and puts it back when it goes out of scope.
class SavedTextState {
 public:
  SavedTextState() : port_(CurrentTextPort()), saved_(port_.text) {}
  ~SavedTextState() { port_.text = saved_; }
  SavedTextState(const SavedTextState&) = delete;
  SavedTextState& operator=(const SavedTextState&) = delete;

 private:
  TextPort& port_;
  TextState saved_;
};

}  // namespace vorne
