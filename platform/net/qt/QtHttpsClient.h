#pragma once
// The https client on Qt Network. A started request runs beside the
// program's own event loop, which goes on taking the user's input; its
// reply comes from that loop. Get instead waits in a local event loop that
// takes no user input: windows repaint, but no key, click or command
// reaches the program until the reply is in or a limit is reached.
// Redirects are followed here, one request at a time, so that each target
// is checked. The desktop's proxy settings (http_proxy, https_proxy,
// no_proxy) apply.
#include "platform/net/HttpsGet.h"

#include <functional>
#include <set>
#include <string>

namespace vorne::net {

class QtHttpsClient : public HttpsClient {
 public:
  // Called around each blocking wait: the first stops the program's own
  // background work and says whether it ran, the second gets that answer.
  struct WaitHooks {
    std::function<bool()> pause;
    std::function<void(bool)> resume;
  };
  QtHttpsClient() = default;
  explicit QtHttpsClient(WaitHooks hooks) : m_Hooks(std::move(hooks)) {}
  ~QtHttpsClient() override;
  QtHttpsClient(const QtHttpsClient&) = delete;
  QtHttpsClient& operator=(const QtHttpsClient&) = delete;

  HttpsReply Get(const std::string& address, const HttpsLimits& limits) override;
  // Needs the thread's Qt event loop running for the reply to come.
  void Start(const std::string& address, const HttpsLimits& limits, HttpsReplyHandler done) override;

  // Tests only: trust this certificate (PEM) and no other, so that a local
  // test server with a certificate made for the test is accepted. False when
  // the text holds no certificate.
  bool TrustOnlyCertificate(const std::string& pem);

 private:
  class Exchange;
  WaitHooks m_Hooks;
  std::string m_TrustedPem;
  // The requests started and not yet answered.
  std::set<Exchange*> m_Pending;
};

}  // namespace vorne::net
