// Feeds arbitrary bytes, cut into pieces, to one loopback TCP connection of
// the editor's page-layout link: commands, sizes and payloads are read
// within their bounds, nothing crashes, hangs or grows without bound, and
// when the connection ends its entry of the request table is free again.
// The documents are a stand-in that answers every request at once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/link/LoopbackService.h"
#include "app/link/PluginLink.h"
#include "platform/link/InProcessNotifications.h"

namespace {

using namespace vorne;

class AnsweringDocuments : public pluginlink::PluginDocuments {
 public:
  pluginlink::PluginLink* link = nullptr;
  bool MakeNewDocumentFromOutside(int entry, const std::optional<std::string>& qxf) override {
    link->sendContentsToClients(entry, qxf, qxf);
    return true;
  }
  void MakeNewDocumentFromOutsideAndApplyStyleSet(int entry, const std::string& qxf,
                                                  const pluginlink::StyleSetRequest&) override {
    link->sendContentsToClients(entry, qxf, std::nullopt);
  }
  void MakeNewDocumentFromOutsideAndConvert(int entry, std::string data, pluginlink::ConversionMode) override {
    link->sendContentsToClients(entry, std::move(data), std::nullopt);
  }
};

class CountingConnection : public link::LoopbackConnection {
 public:
  void Send(std::string_view bytes) override { sent += bytes.size(); }
  void Close() override { closed = true; }
  void HoldOpen(bool hold) override { held = hold; }
  bool held = false;
  std::size_t sent = 0;
  bool closed = false;
};

// Cuts the input into pieces at this byte; a piece of it alone is a pause.
constexpr std::uint8_t kPieceBreak = 0xFF;
// The server never hands a session more than this at once.
constexpr std::size_t kPieceBytes = 8192;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  link::InProcessBus bus;
  auto editor = bus.Connect();
  AnsweringDocuments documents;
  pluginlink::PluginLink pluginLink(*editor, documents);
  documents.link = &pluginLink;
  {
    pluginlink::LoopbackService service(pluginLink);
    CountingConnection connection;
    std::unique_ptr<link::LoopbackSession> session = service.MakeSession(connection);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at < input.size() && !connection.closed) {
      std::size_t end = input.find(static_cast<char>(kPieceBreak), at);
      if (end == std::string_view::npos) end = input.size();
      if (end == at)
        session->Quiet();
      else
        session->Received(input.substr(at, std::min(end - at, kPieceBytes)));
      at = end + 1;
    }
  }
  if (pluginLink.Table().TakenCount() != 0) __builtin_trap();
  return 0;
}
