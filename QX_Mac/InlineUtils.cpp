/*
 * Finds equations nested in page items and stories, and reads or writes the EPS behind one. Search
 * walks an item's children and SearchStory walks the items anchored in a text frame's story; they
 * call each other, sharing the result list and a depth count. Results are added to the caller's
 * list, which is never cleared here, so several calls can build up one list. The int results are 0
 * for success and 1 for failure.
 */
#include "QX_Mac/InlineUtils.h"

#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EditorProcess.h"
#include "QX_Mac/EpsHeader.h"
#include "QX_Mac/EquationItems.h"
#include "platform/core/Limits.h"
#include "platform/fs/FinderInfo.h"
#include "platform/pagehost/HostFiles.h"
#include "platform/pagehost/PageHost.h"

#include <algorithm>

namespace vorne::qxplugin {

namespace {

// Frames inside anchored frames inside stories: far deeper than any layout,
// low enough that a looping hierarchy cannot exhaust the stack.
constexpr int kMaxSearchDepth = 64;

// Declared ahead because SearchStory and Search call each other.
int Search(const pagehost::PageHost& host, const pagehost::ItemRef& item, std::vector<pagehost::ItemRef>& found,
           int depth);

int SearchStory(const pagehost::PageHost& host, const pagehost::ItemRef& textFrame,
                std::vector<pagehost::ItemRef>& found, int depth) {
  const pagehost::StoryId story = host.StoryOfFrame(textFrame);
  // A frame without a story is reported as 1, whereas a story without anchored items gives 0.
  if (story == pagehost::kNoStory) return 1;
  for (const pagehost::ItemRef& anchored : QXInlineUtils::AnchoredItems(host, textFrame.document, story))
    Search(host, anchored, found, depth + 1);
  return 0;
}

int Search(const pagehost::PageHost& host, const pagehost::ItemRef& item, std::vector<pagehost::ItemRef>& found,
           int depth) {
  // Depth 64 is still searched and 65 is refused; the starting item has depth 0.
  if (!item.IsValid() || depth > kMaxSearchDepth) return 1;
  const ItemType type = GetItemType(host, item);
  // The comparison covers what earlier calls put in the list as well, so an item is never entered
  // twice. Items keep the order in which they were reached.
  if (type == kItemEquation && std::find(found.begin(), found.end(), item) == found.end()) found.push_back(item);
  // A text frame's content is in its story, so its children are not walked.
  if (type == kItemTextFrame) return SearchStory(host, item, found, depth) == 1 ? 1 : 0;
  for (pagehost::ItemId id : host.Children(item)) {
    const pagehost::ItemRef child{item.document, id};
    // A child text frame goes straight to its story, without the type look-up; SearchStory raises
    // the depth for what it finds there.
    const int result = host.KindOf(child) == pagehost::ItemKind::kTextFrame ? SearchStory(host, child, found, depth)
                                                                            : Search(host, child, found, depth + 1);
    if (result == 1) break;
  }
  return 0;
}

}  // namespace

std::vector<pagehost::ItemRef> QXInlineUtils::AnchoredItems(const pagehost::PageHost& host,
                                                            pagehost::DocumentId document, pagehost::StoryId story) {
  std::vector<pagehost::ItemRef> items;
  const std::u32string text = host.StoryText(document, story);
  // The text has one element per code point, so the index serves as the anchor's position: in "a",
  // anchor, "b" the item is asked for at 1.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == pagehost::kAnchorCharacter) {
      const pagehost::ItemRef item = host.AnchoredItem(document, story, static_cast<std::int32_t>(i));
      // An anchor character for which the host gives no item is skipped.
      if (item.IsValid()) items.push_back(item);
    }
  return items;
}

int QXInlineUtils::GetInlinesFromSplineItem(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                            std::vector<pagehost::ItemRef>& found) {
  // The item itself is tested too, so a top-level equation frame is found as well as nested ones.
  return Search(host, item, found, 0);
}

int QXInlineUtils::getInlinesFromTextFrame(const pagehost::PageHost& host, const pagehost::ItemRef& textFrame,
                                           std::vector<pagehost::ItemRef>& found) {
  return SearchStory(host, textFrame, found, 0);
}

int QXInlineUtils::GetBaselineInfoFromEmbedded(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                               float& baseline) {
  const std::optional<std::string> text = CreateEquationEPSStream(host, item, limits::kMaxPlugInFileBytes);
  if (!text) return 1;
  pagehost::PageRect box;
  bool flag = false;
  float read = 0;
  // The explicit view selects the overload that parses text; passing the string itself would
  // select the one that opens a path. The box and flag are needed just for the call. A file
  // without a baseline line gives 0.
  GetBaselineInfo(std::string_view(*text), box, read, flag);
  // Reached only when the file was read; on failure the caller's value stays.
  baseline = read;
  return 0;
}

int QXInlineUtils::WriteInlineToFile(const pagehost::PageHost& host, const std::string& path,
                                     const pagehost::ItemRef& graphic) {
  // Expects the graphic that carries the link, not the frame around it, so the caller resolves the
  // child first.
  const std::optional<pagehost::LinkInfo> link = host.LinkOf(graphic);
  if (!link) return 1;
  // The link names any file: only a regular one within the bound is read,
  // and the copy never takes the place of a file already there.
  const std::optional<std::string> text = ReadEPS(link->path, limits::kMaxPlugInFileBytes);
  if (!text || !pagehost::WriteNewFile(path, *text)) return 1;
  // The outcome is not checked: the bytes are already written, and the export counts as done
  // without the type and creator.
  WriteFinderInfo(path, kEpsFileType, kEditorCreator);
  return 0;
}

}  // namespace vorne::qxplugin
