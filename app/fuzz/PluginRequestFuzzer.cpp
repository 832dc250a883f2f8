// Feeds request dictionaries built from arbitrary bytes to the editor's side
// of the page-layout link: every request gets at most one answer, entries are
// freed or kept by a document, and nothing crashes, hangs or grows without
// bound. The documents are a stand-in that answers conversions at once.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "app/link/PluginLink.h"
#include "platform/link/InProcessNotifications.h"
#include "platform/link/LinkProtocol.h"

namespace {

using namespace vorne;

class AnsweringDocuments : public pluginlink::PluginDocuments {
 public:
  pluginlink::PluginLink* link = nullptr;
  bool MakeNewDocumentFromOutside(int entry, const std::optional<std::string>&) override {
    link->sendContentsToClients(entry, std::nullopt, std::nullopt);
    return true;
  }
  void MakeNewDocumentFromOutsideAndApplyStyleSet(int entry, const std::string&,
                                                  const pluginlink::StyleSetRequest&) override {
    link->sendContentsToClients(entry, std::nullopt, std::nullopt);
  }
  void MakeNewDocumentFromOutsideAndConvert(int entry, std::string data, pluginlink::ConversionMode) override {
    link->sendContentsToClients(entry, std::move(data), std::nullopt);
  }
};

const char* const kKeys[] = {link::kKeyCommandType, link::kKeyPluginVersion, link::kKeyEqIndex,
                             link::kKeyDocName,     link::kKeyQxf6bit,       link::kKeyStyleSetName,
                             link::kKeyText,        link::kKeyData6bit,      link::kKeyRequestId};
const char* const kCommands[] = {
    link::kRequestNewEquation,      link::kRequestEditEquation,   link::kRequestUseStyleSet,
    link::kRequestForceUseStyleSet, link::kRequestConvertText,    link::kRequestConvertImage,
    "QX_R_CONVERT_EPS_TO_TEX",      "QX_R_CONVERT_EPS_TO_QXfWEB", "QX_R_CONVERT_EPS_TO_BOGUS"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  link::InProcessBus bus;
  auto editor = bus.Connect();
  auto plugin = bus.Connect();
  AnsweringDocuments documents;
  pluginlink::PluginLink pluginLink(*editor, documents);
  documents.link = &pluginLink;
  // Each entry: a key byte, a kind byte, a length byte and that many bytes.
  link::Dictionary request;
  std::size_t at = 0;
  while (at + 3 <= size) {
    const std::string key = kKeys[data[at] % std::size(kKeys)];
    const std::uint8_t kind = data[at + 1];
    const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
    const std::string bytes(reinterpret_cast<const char*>(data + at + 3), length);
    at += 3 + length;
    switch (kind % 5) {
      case 0: request[key] = bytes; break;
      case 1: request[key] = std::string(kCommands[length % std::size(kCommands)]); break;
      case 2: request[key] = static_cast<std::int16_t>(length * 10); break;
      case 3: request[key] = static_cast<std::uint32_t>(length); break;
      default: request[key] = static_cast<std::int32_t>(length); break;
    }
  }
  int answers = 0;
  plugin->AddObserver(link::kAnswerNotification, [&](const link::Delivery&) { ++answers; });
  plugin->Post(link::kRequestNotification, request);
  if (answers > 1 || pluginLink.Table().TakenCount() != 0) __builtin_trap();
  return 0;
}
