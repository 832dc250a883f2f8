/*
 * Runs a TLS server on a loopback port inside the test's own thread and passes the path of a
 * request to a handler, whose string goes back byte for byte. The constructor loads a certificate
 * and key, starts listening and connects Qt signals, so accepting, reading and answering happen
 * only while that thread processes events. A connection goes to Serve, which records the path,
 * then either writes the answer and closes or parks the socket until AnswerHeld. The free
 * functions build the bodies and responses that handlers return.
 */
#include "LocalTlsServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <fstream>
#include <sstream>
#include <zlib.h>

namespace vorne::net::testing {
namespace {

// A file that cannot be opened gives an empty string here, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CertificateFile(const char* name) { return std::string(VORNE_NET_TEST_CERT_DIR) + "/" + name; }

}  // namespace

std::string ServerCertificatePem() { return ReadText(CertificateFile("server.pem")); }
std::string OtherCertificatePem() { return ReadText(CertificateFile("other.pem")); }

void EnsureQtApplication() {
  if (QCoreApplication::instance()) return;
  // QCoreApplication keeps a reference to argc and the argv pointer for its whole life, so they
  // are static like the application itself.
  static int argc = 1;
  static char name[] = "vorne-net-test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

std::string Gzip(const std::string& data) {
  z_stream stream{};
  // 15 + 16: a gzip wrapper rather than a zlib one.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst case for the settings made above, so one deflate call with
  // Z_FINISH has room for the whole result. The resize to total_out then cuts the unused tail.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Content-Length counts the body as passed, so a gzip body is measured compressed. Each line in
// extraHeaders must bring its own \r\n, as in "Location: /new\r\n", because the \r\n added after
// it is the blank line that ends the headers.
std::string HttpResponse(int status, const std::string& body, const std::string& extraHeaders) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

LocalTlsServer::LocalTlsServer(Handler handler, Certificate certificate) : m_Handler(std::move(handler)) {
  EnsureQtApplication();
  const char* stem = certificate == Certificate::Trusted ? "server" : "other";
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  const std::string certificateText = ReadText(CertificateFile((std::string(stem) + ".pem").c_str()));
  const std::string keyText = ReadText(CertificateFile((std::string(stem) + ".key").c_str()));
  tls.setLocalCertificate(QSslCertificate(QByteArray::fromStdString(certificateText), QSsl::Pem));
  tls.setPrivateKey(QSslKey(QByteArray::fromStdString(keyText), QSsl::Rsa, QSsl::Pem));
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  m_Server = std::make_unique<QSslServer>();
  m_Server->setSslConfiguration(tls);
  // One signal may stand for several waiting connections, so the loop drains the queue. QSslServer
  // queues QSslSocket objects, which is what makes the cast valid.
  QObject::connect(m_Server.get(), &QSslServer::pendingConnectionAvailable, [this] {
    while (QTcpSocket* next = m_Server->nextPendingConnection()) Serve(static_cast<QSslSocket*>(next));
  });
  // Port 0 lets the system pick a free port, which Port() reads back, so several servers can run
  // side by side.
  m_Server->listen(QHostAddress::LocalHost, 0);
}

LocalTlsServer::~LocalTlsServer() = default;

int LocalTlsServer::Port() const { return m_Server->serverPort(); }

std::string LocalTlsServer::Address(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(Port()) + path;
}

void LocalTlsServer::Serve(QSslSocket* socket) {
  // Serve returns before any data arrives, so the buffer is shared with the lambda and lives as
  // long as the connection to readyRead does.
  auto request = std::make_shared<std::string>();
  QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
    request->append(socket->readAll().toStdString());
    // A request may come in pieces. Until the blank line after the headers is there, the text
    // stays buffered for the next readyRead.
    const std::size_t end = request->find("\r\n\r\n");
    if (end == std::string::npos) return;
    // "GET /path HTTP/1.1"
    const std::size_t start = request->find(' ') + 1;
    // For "GET /old HTTP/1.1" start is 4 and the next space is at 8, so the path is the 4
    // characters "/old".
    const std::string path = request->substr(start, request->find(' ', start) - start);
    request->clear();
    m_Requests.push_back(path);
    const std::string answer = m_Handler(path);
    if (answer.empty()) {
      // The QPointer becomes null if the socket is deleted while it waits, for example after the
      // client hangs up, and AnswerHeld skips it then.
      m_Held.emplace_back(socket);
      return;
    }
    socket->write(answer.data(), static_cast<qint64>(answer.size()));
    // The close waits until the bytes written above have gone out, so the answer is not cut short.
    socket->disconnectFromHost();
  });
  // The socket is deleted from the event loop because it is still emitting its signal here. An
  // error and a disconnect may both ask for this; the second request changes nothing.
  QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QSslSocket::errorOccurred, socket,
                   [socket](QAbstractSocket::SocketError) { socket->deleteLater(); });
  socket->setParent(m_Server.get());
}

void LocalTlsServer::AnswerHeld(const std::string& response) {
  for (const QPointer<QSslSocket>& socket : m_Held) {
    if (!socket) continue;
    socket->write(response.data(), static_cast<qint64>(response.size()));
    socket->disconnectFromHost();
  }
  // A later call answers only the requests parked after this one.
  m_Held.clear();
}

int ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  // The number must be read before close, since a server that does not listen reports port 0.
  const int port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace vorne::net::testing
