/*
 * Answers questions about a layout item by going from the frame to its one child, to that child's
 * link and to the linked file. SingleChild starts that path, and ReadEPS ends it with a bounded
 * read. Nothing is cached, so each classification of an item that is not a text frame looks at the
 * host and file afresh.
 */
#include "QX_Mac/EquationItems.h"

#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EpsHeader.h"
#include "platform/core/Limits.h"
#include "platform/pagehost/PageHost.h"

namespace vorne::qxplugin {

std::size_t EquationStreamBound() { return limits::kMaxEquationEpsProbeBytes; }

pagehost::ItemRef SingleChild(const pagehost::PageHost& host, const pagehost::ItemRef& item) {
  if (!item.IsValid()) return {};
  const std::vector<pagehost::ItemId> children = host.Children(item);
  // Two or more children are as good as none, since it would be unclear which one is the equation.
  return children.size() == 1 ? pagehost::ItemRef{item.document, children.front()} : pagehost::ItemRef{};
}

ItemType GetItemType(const pagehost::PageHost& host, const pagehost::ItemRef& item) {
  if (!item.IsValid()) return kItemOther;
  // Settled before the file look-up, so text frames cost no read.
  if (host.KindOf(item) == pagehost::ItemKind::kTextFrame) return kItemTextFrame;
  const std::optional<std::string> text = CreateEquationEPSStream(host, item, EquationStreamBound());
  // A block without its end line still makes an equation; a file above the bound makes the item
  // kItemOther.
  return text && IsEquationEpsText(*text) ? kItemEquation : kItemOther;
}

std::int16_t IsInlineEquation(const pagehost::PageHost& host, const pagehost::ItemRef& item) {
  // Tests the anchoring alone; an anchored item that is no equation gives 1 as well.
  return item.IsValid() && host.AnchorOf(item) ? 1 : 0;
}

std::int16_t GetTextInfoOfInlineEquation(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                         pagehost::StoryId& story, std::int32_t& position) {
  if (!item.IsValid()) return 0;
  const std::optional<pagehost::TextRange> anchor = host.AnchorOf(item);
  // `story` and `position` are left alone when there is no anchor.
  if (!anchor) return 0;
  story = anchor->story;
  position = anchor->start;
  return 1;
}

std::optional<std::string> CreateGraphicObjStream(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                                  std::size_t bound) {
  const pagehost::ItemRef child = SingleChild(host, item);
  if (!child.IsValid()) return std::nullopt;
  const std::optional<pagehost::LinkInfo> link = host.LinkOf(child);
  // A missing link has no file to read, while an embedded one is still read through its path.
  if (!link || link->state == pagehost::LinkState::kMissing) return std::nullopt;
  return ReadEPS(link->path, bound);
}

// The content is not examined, so the bytes may be those of any linked picture; callers that need
// an equation test them with IsEquationEpsText.
std::optional<std::string> CreateEquationEPSStream(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                                   std::size_t bound) {
  // Only a child with a link has a file behind it; the host's graphics all
  // carry one, so this is the same look-up.
  if (!GetEquationLinkUtil(host, item).IsValid()) return std::nullopt;
  return CreateGraphicObjStream(host, item, bound);
}

std::int16_t HasEquationEPSStream(const pagehost::PageHost& host, const pagehost::ItemRef& item) {
  // Says that a non-empty file could be read within the bound, not that it holds equation data.
  return CreateEquationEPSStream(host, item, EquationStreamBound()) ? 1 : 0;
}

pagehost::ItemRef GetEquationLinkUtil(const pagehost::PageHost& host, const pagehost::ItemRef& item) {
  const pagehost::ItemRef child = SingleChild(host, item);
  // No single child and a child without a link give the same invalid reference, so callers need
  // one test.
  return child.IsValid() && host.LinkOf(child) ? child : pagehost::ItemRef{};
}

}  // namespace vorne::qxplugin
