#include "QX_Mac/IntelliSearch.h"

#include "QX_Mac/PluginContext.h"
#include "QX_Mac/QXEditEquationTaskThread.h"

#include <algorithm>

namespace vorne::qxplugin {

namespace {

constexpr std::int32_t kOptionOk = 0;
constexpr std::int32_t kOptionFailed = 1;

bool EndsAWord(char32_t c) { return c == U'\r' || c == U'\t' || c == U' '; }

}  // namespace

std::optional<std::u32string> IntelliSearch::UsableDelimiter(const std::string& delimiter) {
  for (unsigned char byte : delimiter)
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
  std::optional<std::u32string> text = DecodeUtf8Text(delimiter);
  if (!text) text = ConvertedTextForStory(delimiter);  // Mac OS Roman bytes
  if (text->size() > kMaxDelimiterChars) return std::nullopt;
  return text;
}

void IntelliSearch::Select(std::int32_t start, std::int32_t end) {
  const auto length =
      static_cast<std::int32_t>(m_Context.host.StoryText(m_Selection.document, m_Selection.story).size());
  start = std::clamp(start, 0, length);
  end = std::clamp(end, start, length);
  m_Selection.start = start;
  m_Selection.end = end;
  m_Context.host.SelectText(m_Selection);
}

void IntelliSearch::ConvertTextToEquation(const DelimiterPairs& pairs) {
  pagehost::PageHost& host = m_Context.host;
  const std::optional<pagehost::TextRange> focus = host.TextSelection();
  if (!focus) return;
  const std::vector<pagehost::StoryId> stories = host.Stories(focus->document);
  if (std::find(stories.begin(), stories.end(), focus->story) == stories.end()) return;
  m_Selection = *focus;
  m_Caret = focus->start;

  // The caret's paragraph. The story's end counts as inside its last
  // paragraph, as a host with an end-of-story character sees it.
  const auto storyLength = static_cast<std::int32_t>(host.StoryText(focus->document, focus->story).size());
  std::int32_t p = storyLength, q = storyLength;
  for (const pagehost::ParagraphRun& run : host.Paragraphs(focus->document, focus->story)) {
    const std::int32_t end = run.start + run.length;
    if (run.start < m_Caret && (m_Caret < end || (end == storyLength && m_Caret == end))) {
      p = run.start;
      q = end;
      break;
    }
  }
  m_ParagraphLength = q - p;
  Select(p, m_Caret);

  std::int32_t start1 = -1, start2 = -1, end1 = -1, end2 = -1;
  std::u32string endDelimiter;
  if (GetStartDelimeterInfo(pairs, start1, start2, endDelimiter)) {
    Select(start2, q);
    GetEndDelimeterInfo(endDelimiter, end1, end2);
  } else {
    end2 = m_Caret;
  }
  Select(start1, end2);
}

bool IntelliSearch::GetStartDelimeterInfo(const DelimiterPairs& pairs, std::int32_t& start1, std::int32_t& start2,
                                          std::u32string& endDelimiter) {
  const pagehost::TextRange paragraph = m_Selection;
  for (const auto& [startText, endText] : pairs) {
    const std::optional<std::u32string> start = UsableDelimiter(startText);
    const std::optional<std::u32string> end = UsableDelimiter(endText);
    if (!start || !end) continue;
    std::int32_t foundStart = -1, foundEnd = -1;
    Select(paragraph.start, paragraph.end);
    if (Do_FindText(*start, foundStart, foundEnd) != 1) continue;
    endDelimiter = *end;
    start1 = foundStart;
    start2 = foundEnd;
    // Every match lies after the one before, so a paragraph holds at most
    // as many as it has characters; the bound keeps a host whose find
    // misreports from looping for ever.
    for (std::int32_t guard = 0; guard <= m_ParagraphLength; ++guard) {
      Select(start2 + 1, m_Caret - 1);
      if (Do_FindText(*start, foundStart, foundEnd) != 1 || foundStart <= start1) break;
      start1 = foundStart;
      start2 = foundEnd;
    }
    return true;
  }
  // No delimiter: the word before the caret, back to the nearest return,
  // tab or space, or to the story's start.
  const std::u32string text = m_Context.host.StoryText(m_Selection.document, m_Selection.story);
  start1 = 0;
  for (std::int32_t c = std::min(m_Caret, static_cast<std::int32_t>(text.size())) - 1; c >= 0; --c)
    if (EndsAWord(text[static_cast<std::size_t>(c)])) {
      start1 = c + 1;
      break;
    }
  return false;
}

void IntelliSearch::GetEndDelimeterInfo(const std::u32string& endDelimiter, std::int32_t& end1, std::int32_t& end2) {
  bool missing = false;
  if (Do_FindText(endDelimiter, end1, end2) != 1) {
    end2 = m_Caret - 1;
    missing = true;
  }
  if (end2 < m_Caret) end2 = m_Caret - 1;
  if (missing) {
    const pagehost::TextRange at{m_Selection.document, m_Selection.story, end2 + 1, end2 + 1};
    if (at.start >= 0 && m_Context.host.InsertText(at, endDelimiter))
      end2 += static_cast<std::int32_t>(endDelimiter.size()) + 1;
  }
}

std::int32_t IntelliSearch::Do_FindText(const std::u32string& text, std::int32_t& start, std::int32_t& end) {
  if (text.empty()) return 0;
  if (ProcessFindChangeCommandInt32(kFindCmdSetWholeWordMode, 0) != kOptionOk ||
      ProcessFindChangeCommandString(kFindCmdSetFindText, text) != kOptionOk ||
      ProcessFindChangeCommandInt32(kFindCmdSetSearchScope, kSearchScopeSelection) != kOptionOk ||
      ProcessFindChangeCommandBool(kFindCmdSetCaseSensitive, false) != kOptionOk ||
      ProcessFindChangeCommandBool(kFindCmdSetIncludeLocked, true) != kOptionOk ||
      ProcessFindChangeCommandBool(kFindCmdSetIncludeHidden, false) != kOptionOk ||
      ProcessFindChangeCommandBool(kFindCmdSetIncludeMaster, true) != kOptionOk)
    return 0;
  return ProcessFindChangeCommand(kFindCmdFind, start, end);
}

std::int32_t IntelliSearch::ProcessFindChangeCommandInt32(FindChangeCommand command, std::int32_t value) {
  switch (command) {
    case kFindCmdSetWholeWordMode: m_Options.wholeWordMode = value; return kOptionOk;
    case kFindCmdSetSearchScope: m_Options.scope = value; return kOptionOk;
    default: return kOptionFailed;
  }
}

std::int32_t IntelliSearch::ProcessFindChangeCommandString(FindChangeCommand command, const std::u32string& value) {
  if (command != kFindCmdSetFindText) return kOptionFailed;
  m_Options.findText = value;
  return kOptionOk;
}

std::int32_t IntelliSearch::ProcessFindChangeCommandBool(FindChangeCommand command, bool value) {
  switch (command) {
    case kFindCmdSetCaseSensitive: m_Options.caseSensitive = value; return kOptionOk;
    case kFindCmdSetIncludeLocked: m_Options.includeLocked = value; return kOptionOk;
    case kFindCmdSetIncludeHidden: m_Options.includeHidden = value; return kOptionOk;
    case kFindCmdSetIncludeMaster: m_Options.includeMaster = value; return kOptionOk;
    default: return kOptionFailed;
  }
}

std::int32_t IntelliSearch::ProcessFindChangeCommand(FindChangeCommand command, std::int32_t& start,
                                                     std::int32_t& end) {
  // The host's find matches exactly; the options only confine it to the
  // current selection, which is all this search asks of them.
  if (command != kFindCmdFind || m_Options.scope != kSearchScopeSelection) return 0;
  const std::optional<pagehost::TextRange> match = m_Context.host.FindText(m_Selection, m_Options.findText);
  if (!match) return 0;
  start = match->start;
  end = match->end;
  return 1;
}

}  // namespace vorne::qxplugin
