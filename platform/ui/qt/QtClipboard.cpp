#include "platform/ui/qt/QtClipboard.h"

#include "platform/clip/ScrapMimeTypes.h"
#include "platform/core/Limits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vorne::ui {

namespace {

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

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
  m_Given = nullptr;
  if (QClipboard* clipboard = Clipboard()) clipboard->clear();
  return noErr;
}

OSStatus QtScrapBackEnd::Put(ScrapFlavorType type, std::vector<std::uint8_t> bytes) {
  QClipboard* clipboard = Clipboard();
  if (!clipboard) return internalScrapErr;
  if (clipboard->mimeData() != m_Given) m_Put.clear();
  m_Put[type] = std::move(bytes);
  // The clipboard takes a whole new set each time; it owns what it is given.
  auto* data = new QMimeData;
  for (const auto& [flavor, content] : m_Put) {
    const QByteArray raw(reinterpret_cast<const char*>(content.data()), static_cast<qsizetype>(content.size()));
    data->setData(QString::fromStdString(MimeTypeForFlavor(flavor)), raw);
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
  return data && FlavorBytesOf(*data, type).has_value();
}

}  // namespace vorne::ui
