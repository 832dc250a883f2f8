#pragma once
// One GET of an https address, bounded in every way a server could stretch
// it: the total time (name lookup, connection, TLS and transfer together),
// the size of the body after any content decoding, and the number of
// redirects, each of which must stay on https. The server's certificate is
// checked against the system's trusted authorities; plain http is never
// used. The client goes to an exchangeable back end: the desktop installs
// the one on Qt Network, tests a scripted stand-in.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorne::net {

struct HttpsLimits {
  // Long enough for a slow line, short enough that a server which accepts
  // and never answers cannot hold the program.
  std::chrono::milliseconds totalTime{10000};
  // A version file is a few hundred bytes; anything near this is not one.
  std::size_t maxBodyBytes = std::size_t{64} << 10;
  int maxRedirects = 3;
};

enum class HttpsOutcome {
  Answered,          // a reply with a status and a body within the limits
  RefusedAddress,    // not an https address
  NoClient,          // no network back end is installed
  ConnectionFailed,  // name lookup, connection or transfer failed
  CertificateRefused,
  TimedOut,
  TooLarge,         // the body passed maxBodyBytes; nothing of it is kept
  RedirectRefused,  // a redirect to anything but https
  TooManyRedirects,
};

struct HttpsReply {
  HttpsOutcome outcome = HttpsOutcome::NoClient;
  int status = 0;     // the HTTP status of the last reply
  std::string body;   // empty unless Answered
  std::string error;  // a short reason when not Answered

  // A reply the caller may read: answered with status 200.
  bool Succeeded() const { return outcome == HttpsOutcome::Answered && status == 200; }
};

// True for an absolute https address with a host and no control characters.
bool IsHttpsAddress(std::string_view address);

// Takes the reply of a request that was started without waiting for it.
using HttpsReplyHandler = std::function<void(HttpsReply)>;

class HttpsClient {
 public:
  virtual ~HttpsClient() = default;
  // Blocks until the reply is in or a limit is reached.
  virtual HttpsReply Get(const std::string& address, const HttpsLimits& limits) = 0;
  // Starts the request and returns: `done` gets the reply once, on the
  // thread that started it, when it is in or a limit is reached. A client
  // that has nothing to wait for (the scripted one) answers before this
  // returns. A client that ends first drops what it still waits for
  // unanswered.
  virtual void Start(const std::string& address, const HttpsLimits& limits, HttpsReplyHandler done) {
    done(Get(address, limits));
  }
};

// The stand-in for unit tests: records each address asked for and answers
// with the next scripted reply (NoClient when the script is used up).
class ScriptedHttpsClient : public HttpsClient {
 public:
  HttpsReply Get(const std::string& address, const HttpsLimits& limits) override;
  void Script(std::vector<HttpsReply> replies);
  const std::vector<std::string>& Requested() const { return m_Requested; }

 private:
  std::vector<std::string> m_Requested;
  std::deque<HttpsReply> m_Replies;
};

// The client in use; one that answers NoClient unless another is installed.
HttpsClient& CurrentHttpsClient();
void SetHttpsClient(HttpsClient* client);  // null restores the default
// False while the default is in use: a program without a network back end
// (the command-line tools, most tests) makes no request on its own.
bool HttpsClientInstalled();

// Checks the address, then asks the current client.
HttpsReply HttpsGet(const std::string& address, const HttpsLimits& limits = {});
// The same without waiting (see HttpsClient::Start); a refused address is
// answered at once.
void StartHttpsGet(const std::string& address, const HttpsLimits& limits, HttpsReplyHandler done);

// Installs a client for the lifetime of the object.
class ScopedHttpsClient {
 public:
  explicit ScopedHttpsClient(HttpsClient& client);
  ~ScopedHttpsClient();
  ScopedHttpsClient(const ScopedHttpsClient&) = delete;
  ScopedHttpsClient& operator=(const ScopedHttpsClient&) = delete;

 private:
  HttpsClient* m_Previous;
};

}  // namespace vorne::net
