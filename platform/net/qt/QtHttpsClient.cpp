#include "platform/net/qt/QtHttpsClient.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <memory>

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
  Request(QNetworkAccessManager& manager, const QUrl& url, const QSslConfiguration* tls, std::size_t maxBody)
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
  }

  Step Run(QDeadlineTimer deadline) {
    Step step;
    if (deadline.hasExpired()) {
      step.outcome = HttpsOutcome::TimedOut;
      step.error = "time limit reached";
      return step;
    }
    QEventLoop loop;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      timedOut = true;
      m_Reply->abort();
    });
    QObject::connect(m_Reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)));
    if (!m_Reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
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

HttpsReply QtHttpsClient::Get(const std::string& address, const HttpsLimits& limits) {
  if (!IsHttpsAddress(address)) return Failure(HttpsOutcome::RefusedAddress, "not an https address");
  QNetworkProxyFactory::setUseSystemConfiguration(true);
  QNetworkAccessManager manager;
  std::unique_ptr<QSslConfiguration> tls;
  if (!m_TrustedPem.empty()) {
    tls = std::make_unique<QSslConfiguration>(QSslConfiguration::defaultConfiguration());
    tls->setCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(m_TrustedPem), QSsl::Pem));
  }
  const QDeadlineTimer deadline(limits.totalTime.count());
  const bool wasWorking = m_Hooks.pause ? m_Hooks.pause() : false;
  HttpsReply reply;
  QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  for (int redirects = 0;; ++redirects) {
    Request request(manager, url, tls.get(), limits.maxBodyBytes);
    Step step = request.Run(deadline);
    if (step.outcome != HttpsOutcome::Answered) {
      reply = Failure(step.outcome, step.error, step.status);
      break;
    }
    if (step.redirect.isEmpty()) {
      reply.outcome = HttpsOutcome::Answered;
      reply.status = step.status;
      reply.body = step.body.toStdString();
      break;
    }
    if (step.redirect.scheme().compare("https", Qt::CaseInsensitive) != 0 || step.redirect.host().isEmpty()) {
      reply = Failure(HttpsOutcome::RedirectRefused, "redirect away from https", step.status);
      break;
    }
    if (redirects >= limits.maxRedirects) {
      reply = Failure(HttpsOutcome::TooManyRedirects, "too many redirects", step.status);
      break;
    }
    url = step.redirect;
  }
  if (m_Hooks.resume) m_Hooks.resume(wasWorking);
  return reply;
}

}  // namespace vorne::net
