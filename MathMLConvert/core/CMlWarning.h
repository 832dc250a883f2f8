#pragma once
// What the last conversion converted imperfectly, in the order met. Emptied at
// the start of every conversion; a warning never makes a conversion fail.
#include <string>
#include <string_view>
#include <vector>

#include "MathMLConvert/core/CMlSingleton.h"

// The engine's warning messages.
inline constexpr const char* kMlWarnQxfCommandIgnored = "The QXF command is not supported. Ignored.";
inline constexpr const char* kMlWarnCenterArrow = "The center arrow is not converted";
inline constexpr const char* kMlWarnCommandIgnored = "The Command was ignored";
inline constexpr const char* kMlWarnTagIgnored = "The Tag is not supported. Ignored.";
// Elements a reader had no place for; the detail names the holder and the element.
inline constexpr const char* kMlWarnContentIgnored = "The content was not converted";
inline constexpr const char* kMlWarnTagToQuestion = "The Tag is not supported. Converted to '?'";
// An accent with no character of its own: its base is written without it.
inline constexpr const char* kMlWarnAccentIgnored = "The Accent is not supported. Ignored.";
inline constexpr const char* kMlWarnVariableIgnored = "The Variable is not supported. Ignored.";
inline constexpr const char* kMlWarnSymbolToQuestion = "The Symbol is not supported. Converted to '?'";
inline constexpr const char* kMlWarnUnicodeToQuestion = "The Unicode is not supported. Converted to '?'";
inline constexpr const char* kMlWarnSymbolNotConverted = "The Symbol was not converted";
inline constexpr const char* kMlWarnUnicodeNotConverted = "The Unicode was not converted";
inline constexpr const char* kMlWarnEquationNotConverted = "The Equation was not converted";
inline constexpr const char* kMlWarnStyleNotSupported = "The style is not supported";
inline constexpr const char* kMlWarnForBetterOutput = "For better output";

struct CMlWarningRecord {
  static constexpr std::size_t kTextCapacity = 256;  // 255 characters and the terminator
  // Each text is read up to its terminator: a record starts as two empty
  // texts without clearing the bytes past them, which every warning would
  // otherwise pay for.
  CMlWarningRecord() {
    message[0] = '\0';
    detail[0] = '\0';
  }
  char message[kTextCapacity];
  char detail[kTextCapacity];
};

class CMlWarning : public CMlSingleton<CMlWarning> {
 public:
  // Views, so that a message given as a literal makes no string of its own:
  // both texts are copied into the record alone.
  void SetWarning(std::string_view message, std::string_view detail);
  void SetWarning(std::string_view message, int number);
  void ResetWarning();
  // One line "message : detail" per warning, each ended by a line feed.
  std::string OutputToString() const;
  const std::vector<CMlWarningRecord>& Records() const { return m_records; }

 private:
  std::vector<CMlWarningRecord> m_records;
};

// What the readers and writers call.
void SetWarning(std::string_view message, std::string_view detail);
