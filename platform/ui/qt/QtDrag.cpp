#include "platform/ui/qt/QtDrag.h"

#include "platform/clip/ScrapMimeTypes.h"
#include "platform/ui/qt/QtClipboard.h"
#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtPointerButtons.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstring>
#include <set>

namespace vorne::ui {

namespace {

constexpr char kPlainText[] = "text/plain";

std::set<const DragMimeData*>& LiveData() {
  static std::set<const DragMimeData*> live;
  return live;
}

DragDriver& Driver() {
  static DragDriver driver;
  return driver;
}

bool gDroppedHere = false;

QString MimeOf(DragFlavor type) { return QString::fromStdString(MimeTypeForFlavor(type)); }

QPixmap PixmapOf(const DragImage& image) {
  if (image.Empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) return {};
  const QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                    QImage::Format_ARGB32_Premultiplied);
  QPixmap pixmap = QPixmap::fromImage(view.copy());
  pixmap.setDevicePixelRatio(image.pixelRatio);
  return pixmap;
}

// application/x-color as other programs send it: four 16-bit channels.
constexpr qsizetype kColorBytes = 8;
FlavorBytes ColorBytesOf(const QColor& colour) {
  const QRgba64 wide = colour.rgba64();
  const std::uint16_t channels[4] = {wide.red(), wide.green(), wide.blue(), wide.alpha()};
  FlavorBytes bytes(sizeof channels);
  std::memcpy(bytes.data(), channels, sizeof channels);
  return bytes;
}

// A refused drag ended outside the source's window, by letting go: Escape
// ends a drag with the button still held, and that drag was cancelled.
bool LetGoOutsideSourceWindow(const QWidget& source) {
  const QWidget* window = source.window();
  if (PointerButtonHeld()) return false;
  return window && !window->frameGeometry().contains(QCursor::pos());
}

}  // namespace

DragMimeData::DragMimeData(const DragItem& item) : m_Item(item) { LiveData().insert(this); }

DragMimeData::~DragMimeData() { LiveData().erase(this); }

const DragMimeData* DragMimeData::Own(const QMimeData* data) {
  for (const DragMimeData* live : LiveData())
    if (live == data) return live;
  return nullptr;
}

QStringList DragMimeData::formats() const {
  QStringList types;
  for (DragFlavor type : m_Item.Flavors()) {
    const QString mime = MimeOf(type);
    if (!types.contains(mime)) types << mime;
    if (IsTextFlavor(type) && !types.contains(kPlainText)) types << kPlainText;
  }
  return types;
}

bool DragMimeData::hasFormat(const QString& mimeType) const { return FlavorFor(mimeType).has_value(); }

std::optional<DragFlavor> DragMimeData::FlavorFor(const QString& mimeType) const {
  const QString wanted = mimeType.toLower();
  for (DragFlavor type : m_Item.Flavors()) {
    if (wanted == MimeOf(type).toLower()) return type;
    if (IsTextFlavor(type) && wanted == kPlainText) return type;
  }
  return std::nullopt;
}

QVariant DragMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
  const std::optional<DragFlavor> flavor = FlavorFor(mimeType);
  if (!flavor) return {};
  const std::optional<FlavorBytes> bytes = m_Item.FlavorData(*flavor);
  if (!bytes) return {};
  const QByteArray raw(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
  if (type.id() == QMetaType::QString) return QString::fromUtf8(raw);
  return raw;
}

DropData DropDataOf(const QMimeData& data) {
  if (const DragMimeData* own = DragMimeData::Own(&data)) return DropData::OfItem(own->Item());
  std::vector<DragFlavor> offered;
  auto offer = [&offered](DragFlavor type) {
    if (std::find(offered.begin(), offered.end(), type) == offered.end()) offered.push_back(type);
  };
  // The two text flavours share their types: text offers both.
  auto offerText = [&offer] {
    offer(FourCharCodeFromText("TEXT"));
    offer(FourCharCodeFromText("utf8"));
  };
  for (const QString& format : data.formats())
    if (std::optional<ScrapFlavorType> type = FlavorReadFromMimeType(format.toStdString())) {
      if (IsTextFlavor(*type))
        offerText();
      else
        offer(*type);
    }
  if (data.hasText()) offerText();
  // Read while the drop event lives, which is as long as a drop area sees the data.
  const QMimeData* source = &data;
  return DropData(
      std::move(offered),
      [source](DragFlavor type) -> std::optional<FlavorBytes> {
        std::optional<QByteArray> bytes = FlavorBytesOf(*source, type);
        // A colour a Qt widget of this process drags is a QColor, not the bytes other programs send.
        if (type == kFlavorOtherProgramColor && (!bytes || bytes->size() != kColorBytes)) {
          const QColor colour = qvariant_cast<QColor>(source->colorData());
          if (colour.isValid()) return ColorBytesOf(colour);
        }
        if (!bytes) return std::nullopt;
        return FlavorBytes(bytes->begin(), bytes->end());
      },
      false);
}

void NoteDroppedHere() { gDroppedHere = true; }

void PaneDragEnter(LPane* pane, QDragEnterEvent& event) {
  if (!pane || !DropEnter(*pane, DropDataOf(*event.mimeData()))) {
    event.ignore();
    return;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
}

void PaneDragMove(LPane* pane, QDragMoveEvent& event, Point at) {
  if (!pane) {
    event.ignore();
    return;
  }
  DropMove(*pane, DropDataOf(*event.mimeData()), at);
  event.setDropAction(Qt::CopyAction);
  event.accept();
}

void PaneDragLeave(LPane* pane) {
  if (pane) DropLeave(*pane);
}

void PaneDrop(LPane* pane, QDropEvent& event, Point at) {
  if (!pane) return;
  DropPlace place;
  place.where = at;
  place.modifiers = MacModifiersFromQt(event.modifiers());
  if (!DropReceive(*pane, DropDataOf(*event.mimeData()), place)) {
    event.ignore();
    return;
  }
  NoteDroppedHere();
  event.setDropAction(Qt::CopyAction);
  event.accept();
}

void SetDragDriver(DragDriver driver) { Driver() = std::move(driver); }

DragEnd RunQtDrag(QWidget* source, const DragItem& item) {
  if (!source) return DragEnd::kRefused;
  gDroppedHere = false;
  if (Driver()) {
    DragMimeData data(item);
    return Driver()(&data, item);
  }
  // Qt deletes the drag (and with it the data) once it has ended.
  auto* drag = new QDrag(source);
  drag->setMimeData(new DragMimeData(item));
  const DragImage& image = item.Image();
  if (QPixmap pixmap = PixmapOf(image); !pixmap.isNull()) {
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(image.hotSpot.h, image.hotSpot.v));
  }
  const Qt::DropAction action = drag->exec(Qt::CopyAction);
  if (gDroppedHere) return DragEnd::kDroppedHere;
  if (action != Qt::IgnoreAction) return DragEnd::kDroppedElsewhere;
  return LetGoOutsideSourceWindow(*source) ? DragEnd::kLetGoOutside : DragEnd::kRefused;
}

DragEnd SendDragTo(QWidget* target, QPoint at, QMimeData* data, Qt::KeyboardModifiers modifiers) {
  if (!target || !data) return DragEnd::kRefused;
  gDroppedHere = false;
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, modifiers);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return DragEnd::kRefused;
  QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, modifiers);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, modifiers);
  QApplication::sendEvent(target, &drop);
  if (gDroppedHere) return DragEnd::kDroppedHere;
  return drop.isAccepted() ? DragEnd::kDroppedElsewhere : DragEnd::kRefused;
}

}  // namespace vorne::ui
