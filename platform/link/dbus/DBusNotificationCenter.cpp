#include "platform/link/dbus/DBusNotificationCenter.h"

#include "platform/link/dbus/DBusReceivers.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

#include <map>

namespace vorne::link {

namespace {

const QString kPath = QStringLiteral("/org/vorne/DistributedNotifications");
const QString kInterface = QStringLiteral("org.vorne.DistributedNotifications");
const QString kSignal = QStringLiteral("Posted");
// The Raise method lives at one path under one interface, whatever the
// well-known name that leads to it.
const QString kRaisePath = QStringLiteral("/org/vorne/Editor");
const QString kRaiseInterface = QStringLiteral("org.vorne.Editor");
// Raise only brings a window forward: an owner that takes longer is hung,
// and the caller should not hang with it.
constexpr int kRaiseCallTimeoutMs = 2000;

QVariant ToVariant(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return QString::fromStdString(*text);
  if (const auto* number = std::get_if<std::int16_t>(&value)) return QVariant::fromValue<qint16>(*number);
  if (const auto* number = std::get_if<std::int32_t>(&value)) return QVariant::fromValue<qint32>(*number);
  return QVariant::fromValue<quint32>(std::get<std::uint32_t>(value));
}

std::optional<Value> FromVariant(const QVariant& variant) {
  switch (variant.metaType().id()) {
    case QMetaType::QString: return Value(variant.toString().toStdString());
    case QMetaType::Short: return Value(static_cast<std::int16_t>(variant.value<qint16>()));
    case QMetaType::Int: return Value(static_cast<std::int32_t>(variant.toInt()));
    case QMetaType::UInt: return Value(static_cast<std::uint32_t>(variant.toUInt()));
    default: return std::nullopt;
  }
}

}  // namespace

Dictionary DictionaryFromMessage(const QDBusMessage& message) {
  Dictionary info;
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() < 2 || !arguments[1].canConvert<QDBusArgument>()) return info;
  const QDBusArgument argument = arguments[1].value<QDBusArgument>();
  if (argument.currentSignature() != QStringLiteral("a{sv}")) return info;
  QVariantMap map;
  argument >> map;
  for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry)
    if (std::optional<Value> value = FromVariant(entry.value())) info[entry.key().toStdString()] = std::move(*value);
  return info;
}

void PostedReceiver::onPosted(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.isEmpty() || arguments[0].toString().toStdString() != m_Name) return;
  m_Observer(Delivery{m_Name, DictionaryFromMessage(message), message.service().toStdString()});
}

struct DBusNotificationCenter::State {
  explicit State(QDBusConnection bus) : connection(std::move(bus)) {}
  QDBusConnection connection;
  std::map<int, std::unique_ptr<PostedReceiver>> receivers;
  std::map<int, std::unique_ptr<QDBusServiceWatcher>> watchers;
  std::map<std::string, std::unique_ptr<RaiseTarget>> raiseTargets;
  int nextId = 1;
};

std::unique_ptr<DBusNotificationCenter> DBusNotificationCenter::ConnectSessionBus(std::string* error,
                                                                                  const std::string& connectionName) {
  QDBusConnection bus = connectionName.empty() ? QDBusConnection::sessionBus()
                                               : QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                                               QString::fromStdString(connectionName));
  if (!bus.isConnected()) {
    if (error) *error = bus.lastError().message().toStdString();
    return nullptr;
  }
  return std::unique_ptr<DBusNotificationCenter>(new DBusNotificationCenter(std::make_unique<State>(bus)));
}

DBusNotificationCenter::DBusNotificationCenter(std::unique_ptr<State> state) : m_State(std::move(state)) {}

DBusNotificationCenter::~DBusNotificationCenter() {
  for (const auto& [id, receiver] : m_State->receivers)
    m_State->connection.disconnect(QString(), kPath, kInterface, kSignal,
                                   QStringList{QString::fromStdString(receiver->Name())}, QString(), receiver.get(),
                                   SLOT(onPosted(QDBusMessage)));
  for (const auto& [wellKnown, target] : m_State->raiseTargets) {
    m_State->connection.unregisterObject(kRaisePath);
    m_State->connection.unregisterService(QString::fromStdString(wellKnown));
  }
}

std::string DBusNotificationCenter::UniqueName() const { return m_State->connection.baseService().toStdString(); }

bool DBusNotificationCenter::Post(const std::string& name, const Dictionary& info, const std::string& destination) {
  QDBusMessage message = destination.empty() ? QDBusMessage::createSignal(kPath, kInterface, kSignal)
                                             : QDBusMessage::createTargetedSignal(QString::fromStdString(destination),
                                                                                  kPath, kInterface, kSignal);
  QVariantMap map;
  for (const auto& [key, value] : info) map.insert(QString::fromStdString(key), ToVariant(value));
  message << QString::fromStdString(name) << map;
  return m_State->connection.send(message);
}

int DBusNotificationCenter::AddObserver(const std::string& name, Observer observer) {
  auto receiver = std::make_unique<PostedReceiver>(name, std::move(observer));
  const bool connected =
      m_State->connection.connect(QString(), kPath, kInterface, kSignal, QStringList{QString::fromStdString(name)},
                                  QString(), receiver.get(), SLOT(onPosted(QDBusMessage)));
  if (!connected) return 0;
  const int id = m_State->nextId++;
  m_State->receivers[id] = std::move(receiver);
  return id;
}

void DBusNotificationCenter::RemoveObserver(int id) {
  const auto found = m_State->receivers.find(id);
  if (found == m_State->receivers.end()) return;
  m_State->connection.disconnect(QString(), kPath, kInterface, kSignal,
                                 QStringList{QString::fromStdString(found->second->Name())}, QString(),
                                 found->second.get(), SLOT(onPosted(QDBusMessage)));
  m_State->receivers.erase(found);
}

bool DBusNotificationCenter::OwnName(const std::string& wellKnown, std::function<void()> raise) {
  if (m_State->raiseTargets.count(wellKnown)) return true;
  auto target = std::make_unique<RaiseTarget>(std::move(raise));
  if (!m_State->connection.registerObject(kRaisePath, target.get(), QDBusConnection::ExportScriptableSlots))
    return false;
  if (!m_State->connection.registerService(QString::fromStdString(wellKnown))) {
    m_State->connection.unregisterObject(kRaisePath);
    return false;
  }
  m_State->raiseTargets[wellKnown] = std::move(target);
  return true;
}

void DBusNotificationCenter::ReleaseName(const std::string& wellKnown) {
  if (!m_State->raiseTargets.erase(wellKnown)) return;
  m_State->connection.unregisterObject(kRaisePath);
  m_State->connection.unregisterService(QString::fromStdString(wellKnown));
}

std::string DBusNotificationCenter::NameOwner(const std::string& wellKnown) {
  const QDBusReply<QString> owner = m_State->connection.interface()->serviceOwner(QString::fromStdString(wellKnown));
  return owner.isValid() ? owner.value().toStdString() : std::string();
}

int DBusNotificationCenter::WatchNameOwner(const std::string& wellKnown, OwnerWatcher watcher) {
  auto serviceWatcher = std::make_unique<QDBusServiceWatcher>(QString::fromStdString(wellKnown), m_State->connection,
                                                              QDBusServiceWatcher::WatchForOwnerChange);
  QObject::connect(
      serviceWatcher.get(), &QDBusServiceWatcher::serviceOwnerChanged,
      [watcher](const QString&, const QString&, const QString& newOwner) { watcher(newOwner.toStdString()); });
  const int id = m_State->nextId++;
  m_State->watchers[id] = std::move(serviceWatcher);
  return id;
}

void DBusNotificationCenter::UnwatchNameOwner(int id) { m_State->watchers.erase(id); }

bool DBusNotificationCenter::CallRaise(const std::string& wellKnown) {
  const QDBusMessage call =
      QDBusMessage::createMethodCall(QString::fromStdString(wellKnown), kRaisePath, kRaiseInterface, "Raise");
  const QDBusMessage reply = m_State->connection.call(call, QDBus::Block, kRaiseCallTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

void DBusNotificationCenter::Flush() {
  // Messages leave in order: once the bus has answered a call sent after
  // them, every earlier signal has left this process.
  m_State->connection.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
}

}  // namespace vorne::link
