#pragma once
// Text to equation from a caret: the user has typed a formula opened by a
// notation's start delimiter and leaves the caret at its end. The search
// finds the formula's start with the host's find, adds the end delimiter
// when it is missing and leaves the whole formula selected.
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorne::qxplugin {

struct PluginContext;

// (start delimiter, end delimiter), in the order they are tried.
using DelimiterPairs = std::vector<std::pair<std::string, std::string>>;

// Delimiters longer than this, or holding control characters, are ignored.
inline constexpr std::size_t kMaxDelimiterChars = 64;

// The find/change options the search sets before each find, by the host's
// command numbers.
enum FindChangeCommand : std::int32_t {
  kFindCmdSetWholeWordMode = 0x8419,
  kFindCmdSetFindText = 0x840A,
  kFindCmdSetSearchScope = 0x8409,
  kFindCmdSetCaseSensitive = 0x8406,
  kFindCmdSetIncludeLocked = 0x8407,
  kFindCmdSetIncludeHidden = 0x841A,
  kFindCmdSetIncludeMaster = 0x841B,
  kFindCmdFind = 0x8402,
};
// Search the current text selection only.
inline constexpr std::int32_t kSearchScopeSelection = 5;

struct FindChangeOptions {
  std::int32_t wholeWordMode = 0;
  std::u32string findText;
  std::int32_t scope = 0;
  bool caseSensitive = true;
  bool includeLocked = false;
  bool includeHidden = false;
  bool includeMaster = false;
};

class IntelliSearch {
 public:
  explicit IntelliSearch(PluginContext& context) : m_Context(context) {}

  // Selects the formula around the caret; nothing without a text selection.
  void ConvertTextToEquation(const DelimiterPairs& pairs);

  bool GetStartDelimeterInfo(const DelimiterPairs& pairs, std::int32_t& start1, std::int32_t& start2,
                             std::u32string& endDelimiter);
  void GetEndDelimeterInfo(const std::u32string& endDelimiter, std::int32_t& end1, std::int32_t& end2);
  // 1 when the text lies within the current text selection (its range in
  // start and end), else 0; an empty text is never found.
  std::int32_t Do_FindText(const std::u32string& text, std::int32_t& start, std::int32_t& end);

  // One find/change option; 0 on success.
  std::int32_t ProcessFindChangeCommandInt32(FindChangeCommand command, std::int32_t value);
  std::int32_t ProcessFindChangeCommandString(FindChangeCommand command, const std::u32string& value);
  std::int32_t ProcessFindChangeCommandBool(FindChangeCommand command, bool value);
  // The find itself; 1 when a match was found.
  std::int32_t ProcessFindChangeCommand(FindChangeCommand command, std::int32_t& start, std::int32_t& end);

  const FindChangeOptions& Options() const { return m_Options; }

  // A delimiter of the preferences as story text; nothing when it is too
  // long or holds control characters.
  static std::optional<std::u32string> UsableDelimiter(const std::string& delimiter);

 private:
  // Sets the host's text selection, normalised to 0 <= start <= end <= the
  // story's length.
  void Select(std::int32_t start, std::int32_t end);

  PluginContext& m_Context;
  pagehost::TextRange m_Selection;
  std::int32_t m_Caret = 0;
  std::int32_t m_ParagraphLength = 0;
  FindChangeOptions m_Options;
};

}  // namespace vorne::qxplugin
