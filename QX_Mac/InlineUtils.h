#pragma once
// Finding the equations inside frames and stories, and reading the EPS of
// an inline one.
#include "platform/pagehost/PageHostTypes.h"

#include <string>
#include <vector>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

class QXInlineUtils {
 public:
  // Adds `item` when it is an equation, then searches its children in order
  // (a text frame's story through its anchored items); each equation is
  // added once. 1 for an invalid item, else 0.
  static int GetInlinesFromSplineItem(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                      std::vector<pagehost::ItemRef>& found);
  // Searches every item anchored in the text frame's story. 1 when the frame
  // has no story, else 0.
  static int getInlinesFromTextFrame(const pagehost::PageHost& host, const pagehost::ItemRef& textFrame,
                                     std::vector<pagehost::ItemRef>& found);
  // The baseline of the EPS behind an item with exactly one linked child;
  // 0 on success, 1 otherwise.
  static int GetBaselineInfoFromEmbedded(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                         float& baseline);
  // Copies the file `graphic` links to into a new equation EPS file at
  // `path`; 0 on success, 1 otherwise.
  static int WriteInlineToFile(const pagehost::PageHost& host, const std::string& path,
                               const pagehost::ItemRef& graphic);

  // The items anchored in a story, in text order.
  static std::vector<pagehost::ItemRef> AnchoredItems(const pagehost::PageHost& host, pagehost::DocumentId document,
                                                      pagehost::StoryId story);
};

}  // namespace vorne::qxplugin
