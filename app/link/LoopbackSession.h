#pragma once
// One loopback TCP connection of a page-layout plug-in: it reads commands,
// their sizes and payloads from the byte stream, hands each request to the
// document makers and sends back the answer. Lengths come from the bytes
// received and the sizes announced, never from a terminator in the data:
// a client that sends more than it announced is disconnected.
#include "app/link/PluginDocuments.h"
#include "platform/link/LoopbackServer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorne::pluginlink {

class LoopbackService;
struct ContentsBlockEntry;

class LoopbackSession : public link::LoopbackSession {
 public:
  LoopbackSession(LoopbackService& service, link::LoopbackConnection& connection);
  ~LoopbackSession() override;

  void Received(std::string_view piece) override;
  void Quiet() override;
  // The document of this session's open request handed over its result.
  void ResultHandedOver();

 private:
  enum class Awaiting { kCommand, kDocName, kEditSize, kStyleSetName, kPayload, kResult };
  enum class PayloadUse { kEdit, kStyleSet, kText, kImage, kExport };
  struct Payload {
    PayloadUse use = PayloadUse::kEdit;
    ConversionMode mode = ConversionMode::kQxfWeb;
    bool text = false;  // blanks and line breaks are dropped from text payloads
    std::size_t announced = 0;
    std::size_t rawLimit = 0;  // bytes taken, blanks included
    std::size_t raw = 0;
    std::string data;
  };

  void CommandPiece(std::string_view piece);
  bool Obey(const std::string& command);
  void DocNamePiece(std::string_view piece);
  void EditSizePiece(std::string_view piece);
  void StyleSetNamePiece(std::string_view piece);
  void PayloadPiece(std::string_view piece);
  void StartPayload(PayloadUse use, std::size_t announced, bool text, ConversionMode mode = ConversionMode::kQxfWeb);
  void FinishPayload();
  void OpenDocument(const std::optional<std::string>& qxf);
  void Convert(std::string data, ConversionMode mode);
  void SendImmediateResult();
  void RefuseStyleSet();

  ContentsBlockEntry* Entry();
  // The entry cleared for the next request; it stays this connection's.
  void ClearEntry(bool keepDocName);
  void Send(std::string_view answer);
  void Disconnect();

  LoopbackService& m_Service;
  link::LoopbackConnection& m_Connection;
  int m_Entry = -1;
  Awaiting m_Awaiting = Awaiting::kCommand;
  bool m_Closed = false;  // nothing more is read or sent
  std::string m_Pending;  // a command not yet whole, or what came while a document is open
  Payload m_Payload;
  StyleSetRequest m_StyleSet;
};

}  // namespace vorne::pluginlink
