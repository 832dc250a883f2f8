#pragma once
// One request to the editor as the link keeps it while it travels: what was
// asked, for which item, and what came back. The slot index travels with the
// request as "EQ_INDEX"; the answer is taken only for a slot in use and
// waiting, once.
#include "platform/pagehost/IdleTask.h"
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorne::qxplugin {

// As many requests as the editor's own table holds at once.
inline constexpr int kRequestSlotCount = 200;

struct RequestSlot {
  bool inUse = false;
  bool waiting = false;  // posted and not yet answered
  std::int32_t mode = 0;
  pagehost::ItemRef item;
  std::string docName;
  std::string text;         // mode 7: the selected text
  std::string requestName;  // the COMMAND_TYPE sent
  std::optional<std::string> resultEps;
  std::optional<std::string> preview;
  const pagehost::IdleTask* thread = nullptr;  // not owned
  // Sent as "QX_REQ_ID"; an answer that carries another is stale.
  std::uint32_t requestId = 0;
  // The editor connection the request was posted to.
  std::string editor;
  // The wait ended because the editor left the bus.
  bool editorGone = false;
};

}  // namespace vorne::qxplugin
