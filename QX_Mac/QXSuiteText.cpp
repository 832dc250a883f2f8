// The suite of a caret or range of text.
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/InlineUtils.h"
#include "QX_Mac/LayoutChanges.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/ProcessCmdUtils.h"
#include "QX_Mac/QXSuite.h"

#include <algorithm>

namespace vorne::qxplugin {

namespace {

// Close to the story's end the caret counts as in the text unless it stands
// on a paragraph's end.
constexpr std::int32_t kNearEndCharacters = 3;
constexpr char32_t kCarriageReturn = U'\r';

}  // namespace

// The text selection, but only while its story is still among the document's stories. Methods that
// go on to read the story or its anchors start from here, so a selection in a story that is gone
// counts as none.
std::optional<pagehost::TextRange> QXSuiteTextCSB::Focus() const {
  const std::optional<pagehost::TextRange> range = m_Context.host.TextSelection();
  if (!range) return std::nullopt;
  const std::vector<pagehost::StoryId> stories = m_Context.host.Stories(range->document);
  if (std::find(stories.begin(), stories.end(), range->story) == stories.end()) return std::nullopt;
  return range;
}

// Looks at the one anchor position at the start of the selection. Equations anchored further along
// a range are not found.
std::vector<pagehost::ItemRef> QXSuiteTextCSB::EquationsAtStart(const pagehost::TextRange& focus) const {
  std::vector<pagehost::ItemRef> found;
  const pagehost::ItemRef owned = m_Context.host.AnchoredItem(focus.document, focus.story, focus.start);
  if (owned.IsValid()) QXInlineUtils::GetInlinesFromSplineItem(m_Context.host, owned, found);
  return found;
}

bool QXSuiteTextCSB::CanInlineEquation() { return Focus().has_value(); }

std::int32_t QXSuiteTextCSB::InlineEquation(const std::string& path, EquationInfo& info) {
  // Takes the host's selection directly, without Focus's check of the story. Without a selection
  // the answer is 1 and `info` is untouched.
  const std::optional<pagehost::TextRange> target = m_Context.host.TextSelection();
  if (!target) return 1;
  return InsertInlineEquation(m_Context, &*target, path, info);
}

// Needs a range, not a caret, and exactly one equation in the item anchored at its start. In the
// other cases `item` keeps its value, so callers must look at the result first.
bool QXSuiteTextCSB::GetSelectedEquationRef(pagehost::ItemRef& item) {
  const std::optional<pagehost::TextRange> focus = Focus();
  if (!focus || focus->IsCaret()) return false;
  const std::vector<pagehost::ItemRef> found = EquationsAtStart(*focus);
  if (found.size() != 1) return false;
  item = found.front();
  return true;
}

// True for a caret standing directly before an anchored item that holds at least one equation.
bool QXSuiteTextCSB::IsEquationSelected() {
  const std::optional<pagehost::TextRange> focus = Focus();
  return focus && focus->IsCaret() && !EquationsAtStart(*focus).empty();
}

bool QXSuiteTextCSB::IsTextBlockSelected() {
  const std::optional<pagehost::TextRange> focus = Focus();
  return focus && !focus->IsCaret();
}

// In a story of ten characters a caret at 0 is refused and one at 5 is accepted. In the three
// characters "ab\r" a caret at 2 stands on the paragraph's end and is refused, while one at 3 is
// past the last character and accepted.
bool QXSuiteTextCSB::IsCursorInTextBox() {
  const std::optional<pagehost::TextRange> focus = Focus();
  if (!focus) return false;
  const std::u32string text = m_Context.host.StoryText(focus->document, focus->story);
  const std::int32_t caret = focus->start;
  const auto total = static_cast<std::int32_t>(text.size());
  // This test comes before the one for the story's start, so in a story of one or two characters a
  // caret at 0 is judged by the character it stands on.
  if (total - caret < kNearEndCharacters) {
    // At the very end of the story there is no character to look at.
    return caret >= total || text[static_cast<std::size_t>(caret)] != kCarriageReturn;
  }
  return caret != 0;
}

// Appends to `text` without clearing it, and leaves out anchor characters, so the text can be
// shorter than `range`. A caret also gives true, with nothing appended, so callers that need text
// must test for empty as well.
bool QXSuiteTextCSB::GetSelectedText(std::u32string& text, pagehost::TextRange& range) {
  const std::optional<pagehost::TextRange> focus = Focus();
  if (!focus) return false;
  const std::u32string story = m_Context.host.StoryText(focus->document, focus->story);
  range = *focus;
  for (std::int32_t i = focus->start; i < focus->end && static_cast<std::size_t>(i) < story.size(); ++i)
    if (story[static_cast<std::size_t>(i)] != pagehost::kAnchorCharacter)
      text.push_back(story[static_cast<std::size_t>(i)]);
  return true;
}

// Corrects the baseline of an equation anchored just before the selection's start: with a start of
// 5, the item at 4 is examined. Having no selection, or another kind of item there, is not a
// failure and answers 0.
std::int32_t QXSuiteTextCSB::FixInlinePaste() {
  if (!m_Context.host.TextSelection()) return 0;
  const std::optional<pagehost::TextRange> focus = Focus();
  // Before the story's first character there is nothing to look at.
  if (!focus || focus->start < 1) return 1;
  pagehost::PageHost& host = m_Context.host;
  const pagehost::ItemRef owned = host.AnchoredItem(focus->document, focus->story, focus->start - 1);
  if (!owned.IsValid()) return 1;
  if (GetItemType(host, owned) != kItemEquation) return 0;
  float baseline = 0;
  if (QXInlineUtils::GetBaselineInfoFromEmbedded(host, owned, baseline) != 0) return 1;
  // The same shift as in QXSuiteLayoutCSB::FixBaseLine, with each failure code reduced to 1.
  return ProcessShiftBaseline(m_Context, owned, -(baseline + InlineTop(host, owned))) == 0 ? 0 : 1;
}

}  // namespace vorne::qxplugin
