/*
 * Turns the paint, mouse, key, hide and tool tip events of a popup window into calls on one
 * client. Mouse points are converted to the content widget's coordinates before they are passed
 * on, and key presses are split into modifier changes and ordinary keys. Input and dismissal go
 * through QtUiBackEnd::Deliver, while painting and tips call the client directly. One flag tells a
 * hide the client asked for from one that came from outside.
 */
#include "platform/ui/qt/QtPopUpSurface.h"

#include "platform/ui/Application.h"
#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtUiBackEnd.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <cairo.h>

namespace vorne::ui {

namespace {

bool IsPopUpModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_AltGr: return true;
    default: return false;
  }
}

std::uint32_t TicksOf(const QInputEvent& event) { return QtUiBackEnd::TicksOfMilliseconds(event.timestamp()); }

}  // namespace

// The owner's window is the Qt parent and deletes the surface with itself; the client is held by
// reference and must outlive the surface.
PopUpSurfaceWidget::PopUpSurfaceWidget(PopUpSurfaceClient& client, QWidget* content)
    : QWidget(content->window(), Qt::Popup | Qt::FramelessWindowHint), m_Client(client), m_Content(content) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Cells highlight under the pointer with no button down.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void PopUpSurfaceWidget::Place(const Rect& where) {
  // The right and bottom edges are exclusive: left 10 and right 110 give a width of 100.
  const QRect place(m_Content->mapToGlobal(QPoint(where.left, where.top)),
                    QSize(where.right - where.left, where.bottom - where.top));
  if (geometry() != place) setGeometry(place);
  if (!isVisible()) show();
  update();
}

void PopUpSurfaceWidget::Withdraw() {
  // Set before hide(), which runs hideEvent at once and would otherwise report a dismissal.
  m_Withdrawn = true;
  hide();
}

Point PopUpSurfaceWidget::ToWindow(QPointF local) const {
  // Goes through screen coordinates, as the two widgets are in different windows. With the content
  // at (100, 200) and the surface at (130, 250), local (5, 7) becomes (35, 57), returned with the
  // vertical 57 first.
  const QPoint p = m_Content->mapFromGlobal(mapToGlobal(local.toPoint()));
  return {static_cast<std::int16_t>(p.y()), static_cast<std::int16_t>(p.x())};
}

void PopUpSurfaceWidget::paintEvent(QPaintEvent*) {
  CairoCanvas image(width(), height());
  if (!image.Valid()) return;
  m_Client.DrawPopUpSurface(image);
  cairo_surface_t* s = image.Surface();
  // Finishes pending drawing before the bytes are read directly. The QImage below uses them
  // without a copy, so the canvas must outlive it.
  cairo_surface_flush(s);
  // cairo's 32-bit xRGB in native order is Qt's RGB32.
  const QImage pixels(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
                      cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s), QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(0, 0, pixels);
}

void PopUpSurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
  const Point at = ToWindow(event->position());
  const std::uint16_t modifiers = MacModifiersFromQt(event->modifiers());
  QtUiBackEnd::Deliver([&] { m_Client.SurfacePointerMoved(at, modifiers, TicksOf(*event)); });
}

void PopUpSurfaceWidget::mousePressEvent(QMouseEvent* event) {
  const Point at = ToWindow(event->position());
  const std::uint16_t modifiers = MacModifiersFromQt(event->modifiers());
  QtUiBackEnd::Deliver([&] { m_Client.SurfacePointerPressed(at, modifiers, TicksOf(*event)); });
}

void PopUpSurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
  const Point at = ToWindow(event->position());
  const std::uint16_t modifiers = MacModifiersFromQt(event->modifiers());
  QtUiBackEnd::Deliver([&] { m_Client.SurfacePointerReleased(at, modifiers, TicksOf(*event)); });
}

void PopUpSurfaceWidget::keyPressEvent(QKeyEvent* event) {
  SyncModifierKeys(event->modifiers());
  if (IsPopUpModifierKey(event->key())) {
    // Asks the window system for the keys held now, since the event's own flags can lack the
    // modifier that was just pressed.
    const std::uint16_t held = MacModifiersFromQt(QGuiApplication::queryKeyboardModifiers());
    QtUiBackEnd::Deliver([&] { m_Client.SurfaceModifiersChanged(held); });
    return;
  }
  const KeyPress key = KeyPressFromEvent(KeyEventFromQt(*event, QtUiBackEnd::Ticks()));
  QtUiBackEnd::Deliver([&] { m_Client.SurfaceKeyPressed(key); });
}

void PopUpSurfaceWidget::keyReleaseEvent(QKeyEvent* event) {
  SyncModifierKeys(event->modifiers());
  if (!IsPopUpModifierKey(event->key())) return;
  const std::uint16_t held = MacModifiersFromQt(QGuiApplication::queryKeyboardModifiers());
  QtUiBackEnd::Deliver([&] { m_Client.SurfaceModifiersChanged(held); });
}

void PopUpSurfaceWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hidden by the desktop (a click in another program, a window coming
  // forward): the client closes without a choice.
  if (m_Withdrawn) return;
  // Set before the client hears, so that a further hide during its answer sends no second
  // dismissal.
  m_Withdrawn = true;
  QtUiBackEnd::Deliver([&] { m_Client.SurfaceDismissed(); });
}

bool PopUpSurfaceWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const std::string tip = m_Client.SurfaceTipAt(ToWindow(help->pos()));
  // An empty tip clears one still showing from an earlier place.
  if (tip.empty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
  return true;
}

}  // namespace vorne::ui
