/*
 * Finds the port, starts and stops the listening, and routes a document's result back to the
 * connection that asked for it. m_Sessions links table entries to sessions: a live pointer
 * receives the result, while a null pointer marks an entry whose connection ended with its
 * document still open. The sessions themselves belong to whoever called MakeSession(); only raw
 * pointers are kept here.
 */
#include "app/link/LoopbackService.h"

#include "app/link/LoopbackProtocol.h"
#include "app/link/LoopbackSession.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "platform/core/PString.h"
#include "platform/fs/UserFolders.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Alerts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <string>

namespace vorne::pluginlink {

namespace {

using namespace loopback;

// Writes the default port into a new file only this user may read; an
// existing file (or a link planted in its place) is left alone.
void MakePortFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = std::to_string(kDefaultPort);
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  // A short write is undone, so the next start makes the file again instead of finding part of a
  // number.
  if (!written) ::unlink(file.c_str());
}

std::optional<std::uint16_t> PortInFile(const std::filesystem::path& file) {
  // Non-blocking and no links: a FIFO or a device in its place cannot stall the start.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // The spare byte shows up a file that grew after fstat: it reads as 7 bytes and is refused
  // below.
  char text[kLongestPortFile + 1];
  ssize_t length = -1;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= static_cast<off_t>(kLongestPortFile))
    length = ::read(fd, text, sizeof text);
  ::close(fd);
  if (length <= 0 || length > static_cast<ssize_t>(kLongestPortFile)) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text, text + length, value);
  // The digits must fill the whole file: "10025" gives a port, but "10025" with a line break after
  // it does not.
  if (error != std::errc() || end != text + length || value < kLowestPort || value > kHighestPort) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::uint16_t ReadLoopbackPort(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kPortFileName;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and no file is
  // made.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    std::filesystem::create_directories(folder, ec);
    MakePortFile(file);
    return kDefaultPort;
  }
  return PortInFile(file).value_or(kDefaultPort);
}

LoopbackService::LoopbackService(PluginLink& link) : m_Link(link) {
  // The listener captures this object, so the destructor has to take it back.
  m_Link.SetLoopbackResultListener([this](int entry) { ResultHandedOver(entry); });
}

LoopbackService::~LoopbackService() {
  Stop();
  m_Link.SetLoopbackResultListener(nullptr);
}

bool LoopbackService::Start(link::LoopbackServer& server, link::LoopbackOptions options) {
  Stop();
  if (options.port == 0) options.port = ReadLoopbackPort(ProgramConfigFolder());
  std::string why;
  const link::ListenOutcome outcome = server.Listen(
      options, [this](link::LoopbackConnection& connection) { return MakeSession(connection); }, &why);
  switch (outcome) {
    // The server is remembered only once it listens. It is not owned, so it must outlive the
    // service or a call to Stop().
    case link::ListenOutcome::kListening: m_Server = &server; return true;
    case link::ListenOutcome::kAddressInUse: NoteAlertToUser(texts::kLinkList, texts::kLinkPortInUse); break;
    case link::ListenOutcome::kFailed: {
      unsigned char item[256];
      GetIndString(item, static_cast<std::int16_t>(texts::kLinkList),
                   static_cast<std::int16_t>(texts::kLinkCannotListen));
      ParamText(PStringToString(item) + " " + why);
      ShowAlert(AlertKind::Caution, texts::kMessageAlertId);
      break;
    }
  }
  return false;
}

void LoopbackService::Stop() {
  if (m_Server) m_Server->Stop();
  m_Server = nullptr;
}

std::unique_ptr<link::LoopbackSession> LoopbackService::MakeSession(link::LoopbackConnection& connection) {
  return std::make_unique<LoopbackSession>(*this, connection);
}

void LoopbackService::Detach(int entry, bool resultPending) {
  // The null pointer keeps the key, which lets ResultHandedOver() free the entry later. Without a
  // pending result the session releases the entry itself.
  if (resultPending)
    m_Sessions[entry] = nullptr;
  else
    m_Sessions.erase(entry);
}

void LoopbackService::ResultHandedOver(int entry) {
  const auto found = m_Sessions.find(entry);
  if (found == m_Sessions.end()) return;
  if (found->second) {
    // The entry stays taken here, because the session holds it until its own destructor runs.
    found->second->ResultHandedOver();
    return;
  }
  // Its connection is gone: nobody takes the result, and the entry is free again.
  m_Sessions.erase(found);
  m_Link.Table().Release(entry);
}

}  // namespace vorne::pluginlink
