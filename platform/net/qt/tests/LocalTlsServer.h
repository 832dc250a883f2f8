#pragma once
// A small HTTPS server on 127.0.0.1 for tests, served from the thread that
// waits for the reply (the client's local event loop runs it). Its
// certificate is made by the build for the tests alone.
#include <QPointer>
#include <QSslServer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorne::net::testing {

// The certificate the test server presents (PEM), and another one that no
// test client trusts.
std::string ServerCertificatePem();
std::string OtherCertificatePem();

// A QCoreApplication for the process, made on first use.
void EnsureQtApplication();

// gzip-compressed bytes of `data`.
std::string Gzip(const std::string& data);

// A whole HTTP/1.1 response with a body.
std::string HttpResponse(int status, const std::string& body, const std::string& extraHeaders = {});

class LocalTlsServer {
 public:
  // The raw response to a request for `path`; an empty answer leaves the
  // connection open and silent.
  using Handler = std::function<std::string(const std::string& path)>;
  enum class Certificate { Trusted, Untrusted };

  explicit LocalTlsServer(Handler handler, Certificate certificate = Certificate::Trusted);
  ~LocalTlsServer();

  int Port() const;
  std::string Address(const std::string& path) const;  // https://127.0.0.1:port/path
  // The paths asked for, in order.
  const std::vector<std::string>& Requests() const { return m_Requests; }
  // Answers the requests left silent so far with `response`: a server that
  // answers late.
  void AnswerHeld(const std::string& response);

 private:
  void Serve(QSslSocket* socket);
  Handler m_Handler;
  std::unique_ptr<QSslServer> m_Server;
  std::vector<std::string> m_Requests;
  std::vector<QPointer<QSslSocket>> m_Held;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

}  // namespace vorne::net::testing
