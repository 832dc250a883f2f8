#include "platform/net/qt/QtHttpsClient.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace vorne::net {
namespace {

// What one request of the chain ended with.
struct Step {
  HttpsOutcome outcome = HttpsOutcome::ConnectionFailed;
  int status = 0;
  QByteArray body;
  QUrl redirect;  // set for a 3xx reply with a Location
  std::string error;
};

bool IsRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpsOutcome OutcomeOfError(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::SslHandshakeFailedError: return HttpsOutcome::CertificateRefused;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return HttpsOutcome::TimedOut;
    default: return HttpsOutcome::ConnectionFailed;
  }
}

class Request {
 public:
  // `finished` is called once the reply has ended, however it ended.
  Request(QNetworkAccessManager& manager, const QUrl& url, const QSslConfiguration* tls, std::size_t maxBody,
          std::function<void()> finished)
      : m_MaxBody(maxBody) {
    QNetworkRequest request(url);
    // Redirects are ours to follow, so that each target is checked first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (tls) request.setSslConfiguration(*tls);
    m_Reply.reset(manager.get(request));
    // Qt reads no further from the connection than this holds, and the
    // body is taken out of it as it arrives, decoded.
    m_Reply->setReadBufferSize(static_cast<qint64>(maxBody) + 1);
    QObject::connect(m_Reply.get(), &QNetworkReply::readyRead, [this] { Take(); });
    QObject::connect(m_Reply.get(), &QNetworkReply::finished, std::move(finished));
  }

  void Abort() { m_Reply->abort(); }

  // What the ended reply gave.
  Step Result(bool timedOut) {
    Step step;
    if (!m_TooLarge && !timedOut) Take();
    step.status = m_Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut) {
      step.outcome = HttpsOutcome::TimedOut;
      step.error = "time limit reached";
    } else if (m_TooLarge) {
      step.outcome = HttpsOutcome::TooLarge;
      step.error = "reply too large";
    } else if (m_Reply->error() != QNetworkReply::NoError && !IsRedirectStatus(step.status) && step.status == 0) {
      step.outcome = OutcomeOfError(m_Reply->error());
      step.error = m_Reply->errorString().toStdString();
    } else {
      step.outcome = HttpsOutcome::Answered;
      const QByteArray location = m_Reply->rawHeader("Location");
      if (IsRedirectStatus(step.status) && !location.isEmpty())
        step.redirect = m_Reply->url().resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
      step.body = std::move(m_Body);
    }
    return step;
  }

 private:
  void Take() {
    if (m_TooLarge) return;
    const QByteArray chunk = m_Reply->readAll();
    if (static_cast<std::size_t>(m_Body.size()) + static_cast<std::size_t>(chunk.size()) > m_MaxBody) {
      m_TooLarge = true;
      m_Body.clear();
      m_Reply->abort();
      return;
    }
    m_Body.append(chunk);
  }

  struct Later {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
  };
  std::unique_ptr<QNetworkReply, Later> m_Reply;
  QByteArray m_Body;
  std::size_t m_MaxBody;
  bool m_TooLarge = false;
};

HttpsReply Failure(HttpsOutcome outcome, std::string error, int status = 0) {
  HttpsReply reply;
  reply.outcome = outcome;
  reply.status = status;
  reply.error = std::move(error);
  return reply;
}

}  // namespace

bool QtHttpsClient::TrustOnlyCertificate(const std::string& pem) {
  const QList<QSslCertificate> certificates = QSslCertificate::fromData(QByteArray::fromStdString(pem), QSsl::Pem);
  if (certificates.isEmpty()) return false;
  m_TrustedPem = pem;
  return true;
}

// One started request and the redirects it is sent on, within one time
// limit for them all. It lives until its reply is handed over; a QObject so
// that it goes only once the reply that ended it has finished signalling.
class QtHttpsClient::Exchange : public QObject {
 public:
  Exchange(QtHttpsClient& client, const HttpsLimits& limits, HttpsReplyHandler done)
      : m_Client(client), m_Limits(limits), m_Done(std::move(done)) {
    if (!client.m_TrustedPem.empty()) {
      m_Tls = std::make_unique<QSslConfiguration>(QSslConfiguration::defaultConfiguration());
      m_Tls->setCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(client.m_TrustedPem), QSsl::Pem));
    }
    m_Deadline.setSingleShot(true);
    QObject::connect(&m_Deadline, &QTimer::timeout, this, [this] {
      m_TimedOut = true;
      if (m_Request) m_Request->Abort();
    });
  }

  ~Exchange() override { m_Finished = true; }

  void Begin(const QUrl& url) {
    m_Deadline.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(m_Limits.totalTime.count(), 0)));
    Ask(url);
  }

 private:
  void Ask(const QUrl& url) {
    const int asked = ++m_Asked;
    // The request before it, if any, goes once its reply has finished signalling.
    m_Request = std::make_unique<Request>(m_Manager, url, m_Tls.get(), m_Limits.maxBodyBytes,
                                          [this, asked] { Answered(asked); });
  }

  // Only the end of the request in flight counts, and only once.
  void Answered(int asked) {
    if (m_Finished || !m_Request || asked != m_Asked || asked == m_LastAnswered) return;
    m_LastAnswered = asked;
    const Step step = m_Request->Result(m_TimedOut);
    if (step.outcome != HttpsOutcome::Answered) return Finish(Failure(step.outcome, step.error, step.status));
    if (step.redirect.isEmpty()) {
      HttpsReply reply;
      reply.outcome = HttpsOutcome::Answered;
      reply.status = step.status;
      reply.body = step.body.toStdString();
      return Finish(std::move(reply));
    }
    if (step.redirect.scheme().compare("https", Qt::CaseInsensitive) != 0 || step.redirect.host().isEmpty())
      return Finish(Failure(HttpsOutcome::RedirectRefused, "redirect away from https", step.status));
    if (m_Redirects >= m_Limits.maxRedirects)
      return Finish(Failure(HttpsOutcome::TooManyRedirects, "too many redirects", step.status));
    ++m_Redirects;
    Ask(step.redirect);
  }

  void Finish(HttpsReply reply) {
    m_Finished = true;
    m_Deadline.stop();
    m_Client.m_Pending.erase(this);
    deleteLater();
    HttpsReplyHandler done = std::move(m_Done);
    done(std::move(reply));
  }

  QtHttpsClient& m_Client;
  HttpsLimits m_Limits;
  HttpsReplyHandler m_Done;
  std::unique_ptr<QSslConfiguration> m_Tls;
  QTimer m_Deadline;
  // Declared before the request, whose reply it owns, so that it goes after it.
  QNetworkAccessManager m_Manager;
  std::unique_ptr<Request> m_Request;
  int m_Redirects = 0;
  int m_Asked = 0;
  int m_LastAnswered = 0;
  bool m_TimedOut = false;
  bool m_Finished = false;
};

QtHttpsClient::~QtHttpsClient() {
  // Unanswered: whoever waits for them may be gone too.
  std::set<Exchange*> pending;
  pending.swap(m_Pending);
  for (Exchange* exchange : pending) delete exchange;
}

void QtHttpsClient::Start(const std::string& address, const HttpsLimits& limits, HttpsReplyHandler done) {
  if (!IsHttpsAddress(address)) return done(Failure(HttpsOutcome::RefusedAddress, "not an https address"));
  QNetworkProxyFactory::setUseSystemConfiguration(true);
  auto* exchange = new Exchange(*this, limits, std::move(done));
  m_Pending.insert(exchange);
  exchange->Begin(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

HttpsReply QtHttpsClient::Get(const std::string& address, const HttpsLimits& limits) {
  if (!IsHttpsAddress(address)) return Failure(HttpsOutcome::RefusedAddress, "not an https address");
  const bool wasWorking = m_Hooks.pause ? m_Hooks.pause() : false;
  std::optional<HttpsReply> answer;
  QEventLoop loop;
  Start(address, limits, [&](HttpsReply reply) {
    answer = std::move(reply);
    loop.quit();
  });
  if (!answer) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (m_Hooks.resume) m_Hooks.resume(wasWorking);
  return std::move(*answer);
}

}  // namespace vorne::net
