/*
 * Checks addresses and passes requests to the client in use. HttpsGet and StartHttpsGet apply the
 * same address check before a client sees the request. The client in use is a global pointer that
 * owns nothing, so an installed client must outlive its installation; while it is null, a built-in
 * object answers that there is no client.
 */
#include "platform/net/HttpsGet.h"

#include <cctype>

namespace vorne::net {
namespace {

class NoHttpsClient : public HttpsClient {
 public:
  HttpsReply Get(const std::string&, const HttpsLimits&) override {
    HttpsReply reply;
    reply.outcome = HttpsOutcome::NoClient;
    reply.error = "no network client";
    return reply;
  }
};

NoHttpsClient gNoClient;
HttpsClient* gCurrentHttpsClient = nullptr;

constexpr std::string_view kHttpsPrefix = "https://";

HttpsReply RefusedAddressReply() {
  HttpsReply reply;
  reply.outcome = HttpsOutcome::RefusedAddress;
  reply.error = "not an https address";
  return reply;
}

}  // namespace

bool IsHttpsAddress(std::string_view address) {
  // Refuses the bare prefix too: its 8 characters need at least one more, which also keeps the
  // read of `first` in range.
  if (address.size() <= kHttpsPrefix.size()) return false;
  for (std::size_t i = 0; i < kHttpsPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != kHttpsPrefix[i]) return false;
  const char first = address[kHttpsPrefix.size()];
  if (first == '/' || first == '?' || first == '#') return false;
  // Spaces, tabs and line breaks are refused anywhere in the address. The cast keeps bytes above
  // 0x7F from comparing as negative, so they pass.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

HttpsReply ScriptedHttpsClient::Get(const std::string& address, const HttpsLimits&) {
  m_Requested.push_back(address);
  if (m_Replies.empty()) return gNoClient.Get(address, {});
  HttpsReply reply = std::move(m_Replies.front());
  m_Replies.pop_front();
  return reply;
}

// Replaces replies still left from an earlier script; the record of requested addresses stays.
void ScriptedHttpsClient::Script(std::vector<HttpsReply> replies) {
  m_Replies.assign(std::make_move_iterator(replies.begin()), std::make_move_iterator(replies.end()));
}

HttpsClient& CurrentHttpsClient() { return gCurrentHttpsClient ? *gCurrentHttpsClient : gNoClient; }
void SetHttpsClient(HttpsClient* client) { gCurrentHttpsClient = client; }
bool HttpsClientInstalled() { return gCurrentHttpsClient != nullptr; }

HttpsReply HttpsGet(const std::string& address, const HttpsLimits& limits) {
  if (!IsHttpsAddress(address)) return RefusedAddressReply();
  return CurrentHttpsClient().Get(address, limits);
}

void StartHttpsGet(const std::string& address, const HttpsLimits& limits, HttpsReplyHandler done) {
  if (!IsHttpsAddress(address)) {
    done(RefusedAddressReply());
    return;
  }
  CurrentHttpsClient().Start(address, limits, std::move(done));
}

// Scopes may nest if they end in reverse order, as each one puts back the client it found.
ScopedHttpsClient::ScopedHttpsClient(HttpsClient& client) : m_Previous(gCurrentHttpsClient) {
  gCurrentHttpsClient = &client;
}
ScopedHttpsClient::~ScopedHttpsClient() { gCurrentHttpsClient = m_Previous; }

}  // namespace vorne::net
