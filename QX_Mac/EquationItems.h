#pragma once
// Equation items in the host's layout: a frame whose single child is a
// placed EPS that carries an equation's data, standing on the page or
// anchored in a story. These look-ups tell such items apart from other page
// items and read the EPS behind one; missing items, children or links give
// the "none" answers without alerts.
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

enum ItemType : std::int32_t {
  kItemOther = 0,
  kItemTextFrame = 1,
  kItemEquation = 2,
};

// The file behind an item is named by the document, so it is read only when
// it is a regular file of at most this many bytes (307200).
std::size_t EquationStreamBound();

ItemType GetItemType(const pagehost::PageHost& host, const pagehost::ItemRef& item);
// 1 when the item is anchored in a story.
std::int16_t IsInlineEquation(const pagehost::PageHost& host, const pagehost::ItemRef& item);
// The story and anchor position of an anchored item; 1 on success.
std::int16_t GetTextInfoOfInlineEquation(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                         pagehost::StoryId& story, std::int32_t& position);

// The single child of an item that has exactly one; invalid otherwise.
pagehost::ItemRef SingleChild(const pagehost::PageHost& host, const pagehost::ItemRef& item);

// The bytes of the file the item's single child links to (embedded links
// included), read within `bound`; nothing without exactly one linked child
// or a readable regular file.
std::optional<std::string> CreateEquationEPSStream(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                                   std::size_t bound);
// The same for any item with exactly one child that shows a file.
std::optional<std::string> CreateGraphicObjStream(const pagehost::PageHost& host, const pagehost::ItemRef& item,
                                                  std::size_t bound);
std::int16_t HasEquationEPSStream(const pagehost::PageHost& host, const pagehost::ItemRef& item);

// The graphic that carries the link of an item with exactly one child;
// invalid when there is none.
pagehost::ItemRef GetEquationLinkUtil(const pagehost::PageHost& host, const pagehost::ItemRef& item);

}  // namespace vorne::qxplugin
