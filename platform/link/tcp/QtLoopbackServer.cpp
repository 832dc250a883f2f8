#include "platform/link/tcp/QtLoopbackServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>
#include <vector>

namespace vorne::link {

namespace {

class QtLoopbackServer;

// One accepted socket, its timers and its session.
class QtConnection : public LoopbackConnection {
 public:
  QtConnection(QtLoopbackServer& server, QTcpSocket* socket) : m_Server(server), m_Socket(socket) {}
  ~QtConnection() override;

  void Send(std::string_view bytes) override {
    if (!m_Closing) m_Socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  void Close() override;
  void HoldOpen(bool hold) override {
    m_Held = hold;
    if (!m_Closing) m_Idle.start();
  }

  void Start(const LoopbackOptions& options, std::unique_ptr<LoopbackSession> session);
  void ReadPieces();

 private:
  QtLoopbackServer& m_Server;
  QTcpSocket* m_Socket;
  QTimer m_Idle;
  QTimer m_Quiet;
  std::size_t m_PieceBytes = 0;
  bool m_Closing = false;
  bool m_Held = false;
  std::unique_ptr<LoopbackSession> m_Session;
};

class QtLoopbackServer : public LoopbackServer {
 public:
  ~QtLoopbackServer() override { Stop(); }

  ListenOutcome Listen(const LoopbackOptions& options, SessionMaker makeSession, std::string* error) override {
    Stop();
    m_Options = options;
    m_MakeSession = std::move(makeSession);
    m_Listener = std::make_unique<QTcpServer>();
    // One pending connection is enough for a client that connects, asks and waits.
    m_Listener->setMaxPendingConnections(1);
    if (!m_Listener->listen(QHostAddress::LocalHost, options.port)) {
      const bool inUse = m_Listener->serverError() == QAbstractSocket::AddressInUseError;
      if (error) *error = m_Listener->errorString().toStdString();
      m_Listener.reset();
      return inUse ? ListenOutcome::kAddressInUse : ListenOutcome::kFailed;
    }
    QObject::connect(m_Listener.get(), &QTcpServer::newConnection, [this] { AcceptPending(); });
    return ListenOutcome::kListening;
  }

  void Stop() override {
    m_Connections.clear();
    m_Leaving.clear();
    m_Listener.reset();
  }

  std::uint16_t Port() const override { return m_Listener ? m_Listener->serverPort() : 0; }
  int ConnectionCount() const override { return static_cast<int>(m_Connections.size()); }

  // Keeps a closed connection's socket until its last answer has left.
  void LetLeave(QTcpSocket* socket) {
    m_Leaving.emplace_back(socket);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
      QTimer::singleShot(0, m_Listener.get(), [this, socket] {
        std::erase_if(m_Leaving, [socket](const auto& leaving) { return leaving.get() == socket; });
      });
    });
    socket->disconnectFromHost();
  }

  // Removes a connection once the event loop is back at its top, so that a
  // session is never destroyed inside its own call.
  void DropLater(QtConnection* connection) {
    QTimer::singleShot(0, m_Listener.get(), [this, connection] { m_Connections.erase(connection); });
  }

 private:
  void AcceptPending() {
    while (m_Listener && m_Listener->hasPendingConnections()) {
      QTcpSocket* socket = m_Listener->nextPendingConnection();
      if (!socket) return;
      // The connection owns its socket, not the listener: either may go first.
      socket->setParent(nullptr);
      if (!Admissible(*socket)) {
        socket->abort();
        delete socket;
        continue;
      }
      auto connection = std::make_unique<QtConnection>(*this, socket);
      QtConnection* raw = connection.get();
      m_Connections.emplace(raw, std::move(connection));
      raw->Start(m_Options, m_MakeSession(*raw));
    }
  }

  // Within the limit, and the peer's socket is this user's.
  bool Admissible(const QTcpSocket& socket) const {
    if (static_cast<int>(m_Connections.size()) >= m_Options.maxConnections) return false;
    if (!m_Options.ownerOf) return false;
    const std::optional<std::uint32_t> owner = m_Options.ownerOf(socket.peerPort(), socket.localPort());
    return owner && *owner == m_Options.ownUser;
  }

  LoopbackOptions m_Options;
  SessionMaker m_MakeSession;
  std::unique_ptr<QTcpServer> m_Listener;
  std::map<QtConnection*, std::unique_ptr<QtConnection>> m_Connections;
  std::vector<std::unique_ptr<QTcpSocket>> m_Leaving;
};

QtConnection::~QtConnection() {
  // The session goes first: it may still speak to its connection.
  m_Session.reset();
  m_Socket->disconnect();
  if (m_Socket->bytesToWrite() > 0 && m_Socket->state() == QAbstractSocket::ConnectedState) {
    m_Server.LetLeave(m_Socket);
  } else {
    m_Socket->abort();
    delete m_Socket;
  }
}

void QtConnection::Start(const LoopbackOptions& options, std::unique_ptr<LoopbackSession> session) {
  m_Session = std::move(session);
  m_PieceBytes = options.pieceBytes;
  m_Idle.setSingleShot(true);
  m_Idle.setInterval(static_cast<int>(options.idleClose.count()));
  m_Quiet.setSingleShot(true);
  m_Quiet.setInterval(static_cast<int>(options.quietInterval.count()));
  QObject::connect(&m_Idle, &QTimer::timeout, [this] {
    if (m_Held)
      m_Idle.start();
    else
      Close();
  });
  QObject::connect(&m_Quiet, &QTimer::timeout, [this] {
    if (!m_Closing && m_Session) m_Session->Quiet();
  });
  QObject::connect(m_Socket, &QTcpSocket::readyRead, [this] { ReadPieces(); });
  QObject::connect(m_Socket, &QTcpSocket::disconnected, [this] { Close(); });
  m_Idle.start();
  if (!m_Session)
    Close();
  else if (m_Socket->bytesAvailable() > 0)
    ReadPieces();
}

void QtConnection::ReadPieces() {
  m_Idle.start();
  m_Quiet.start();
  std::string piece(m_PieceBytes, '\0');
  while (!m_Closing && m_Socket->bytesAvailable() > 0) {
    const qint64 read = m_Socket->read(piece.data(), static_cast<qint64>(piece.size()));
    if (read <= 0) break;
    m_Session->Received(std::string_view(piece.data(), static_cast<std::size_t>(read)));
  }
}

void QtConnection::Close() {
  if (m_Closing) return;
  m_Closing = true;
  m_Idle.stop();
  m_Quiet.stop();
  // What was sent leaves before the socket closes.
  m_Socket->flush();
  m_Socket->disconnectFromHost();
  m_Server.DropLater(this);
}

}  // namespace

std::unique_ptr<LoopbackServer> MakeQtLoopbackServer() { return std::make_unique<QtLoopbackServer>(); }

}  // namespace vorne::link
