#include "platform/ui/qt/QtClipboard.h"

#include "platform/clip/ScrapMimeTypes.h"
#include "platform/core/Limits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vorne::ui {

namespace {

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

QString ClipboardMimeOf(ScrapFlavorType type) { return QString::fromStdString(MimeTypeForFlavor(type)); }

// The clipboard's data: the flavours put, as Qt keeps them, and the
// promised ones, made when a program (this one or another) first asks for
// their type.
class PromisingMimeData : public QMimeData {
 public:
  explicit PromisingMimeData(PromisedScrapFlavors promised) : m_Promised(std::move(promised)) {}

  QStringList formats() const override {
    QStringList types = QMimeData::formats();
    for (const auto& [flavor, promised] : m_Promised)
      if (const QString mime = ClipboardMimeOf(flavor); !types.contains(mime)) types << mime;
    return types;
  }
  bool hasFormat(const QString& mimeType) const override {
    return PromisedFor(mimeType) != nullptr || QMimeData::hasFormat(mimeType);
  }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    PromisedScrapFlavor* promised = PromisedFor(mimeType);
    if (!promised) return QMimeData::retrieveData(mimeType, type);
    const std::optional<std::vector<std::uint8_t>>& bytes = promised->Bytes();
    if (!bytes) return {};
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
  }

 private:
  PromisedScrapFlavor* PromisedFor(const QString& mimeType) const {
    for (const auto& [flavor, promised] : m_Promised)
      if (mimeType.compare(ClipboardMimeOf(flavor), Qt::CaseInsensitive) == 0) return promised.get();
    return nullptr;
  }

  PromisedScrapFlavors m_Promised;
};

}  // namespace

std::optional<QByteArray> FlavorBytesOf(const QMimeData& data, ScrapFlavorType type) {
  for (const std::string& mime : MimeTypesReadForFlavor(type)) {
    const QString name = QString::fromStdString(mime);
    if (!data.hasFormat(name)) continue;
    QByteArray bytes = data.data(name);
    if (static_cast<std::size_t>(bytes.size()) > limits::kMaxScrapFlavorBytes) return std::nullopt;
    return bytes;
  }
  // Text other programs copy may come only as the toolkit's own text.
  if (IsTextFlavor(type) && data.hasText()) {
    QByteArray bytes = data.text().toUtf8();
    if (static_cast<std::size_t>(bytes.size()) > limits::kMaxScrapFlavorBytes) return std::nullopt;
    return bytes;
  }
  return std::nullopt;
}

QtScrapBackEnd::QtScrapBackEnd() { SetScrapBackEnd(this); }

QtScrapBackEnd::~QtScrapBackEnd() {
  if (&CurrentScrapBackEnd() == this) SetScrapBackEnd(nullptr);
}

OSStatus QtScrapBackEnd::Clear() {
  m_Put.clear();
  m_Promised.clear();
  m_Given = nullptr;
  if (QClipboard* clipboard = Clipboard()) clipboard->clear();
  return noErr;
}

void QtScrapBackEnd::ForgetTakenClipboard() {
  QClipboard* clipboard = Clipboard();
  if (clipboard && clipboard->mimeData() == m_Given) return;
  m_Put.clear();
  m_Promised.clear();
}

OSStatus QtScrapBackEnd::Put(ScrapFlavorType type, std::vector<std::uint8_t> bytes) {
  if (!Clipboard()) return internalScrapErr;
  ForgetTakenClipboard();
  m_Promised.erase(type);
  m_Put[type] = std::move(bytes);
  return Offer();
}

OSStatus QtScrapBackEnd::Promise(ScrapFlavorType type, ScrapFlavorMaker make) {
  if (!Clipboard()) return internalScrapErr;
  ForgetTakenClipboard();
  m_Put.erase(type);
  m_Promised[type] = std::make_shared<PromisedScrapFlavor>(std::move(make));
  return Offer();
}

OSStatus QtScrapBackEnd::Offer() {
  QClipboard* clipboard = Clipboard();
  // The clipboard takes a whole new set each time; it owns what it is given.
  // A promise already kept is shared with the new set, not made again.
  auto* data = new PromisingMimeData(m_Promised);
  for (const auto& [flavor, content] : m_Put) {
    const QByteArray raw(reinterpret_cast<const char*>(content.data()), static_cast<qsizetype>(content.size()));
    data->setData(ClipboardMimeOf(flavor), raw);
    if (IsTextFlavor(flavor)) data->setText(QString::fromUtf8(raw));
  }
  clipboard->setMimeData(data);
  m_Given = clipboard->mimeData();
  return noErr;
}

std::optional<std::vector<std::uint8_t>> QtScrapBackEnd::Get(ScrapFlavorType type) {
  QClipboard* clipboard = Clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (!data) return std::nullopt;
  const std::optional<QByteArray> bytes = FlavorBytesOf(*data, type);
  if (!bytes) return std::nullopt;
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool QtScrapBackEnd::Has(ScrapFlavorType type) {
  QClipboard* clipboard = Clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (!data) return false;
  // A flavour this program promised is held without being made: asking
  // whether the clipboard has a picture (to enable Paste) draws none.
  if (data == m_Given && m_Promised.count(type) != 0) return true;
  return FlavorBytesOf(*data, type).has_value();
}

}  // namespace vorne::ui
