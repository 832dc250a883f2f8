#include "platform/ui/qt/QtPanes.h"

#include "platform/ui/Application.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Window.h"
#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtPointer.h"
#include "platform/ui/qt/QtUiBackEnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <cairo.h>

namespace vorne::ui {

namespace {

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A pane that draws itself: its image is painted whenever Qt asks.
class ImagePaneWidget : public QWidget {
 public:
  ImagePaneWidget(LPane& pane, QWidget* parent) : QWidget(parent), m_Pane(pane) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    ReportClick(*event, 1);
  }
  // Tab and Shift+Tab are keys of the program (the editor moves between
  // slots with them), never a move through Qt's focus chain.
  bool focusNextPrevChild(bool) override { return false; }
  void mouseDoubleClickEvent(QMouseEvent* event) override { ReportClick(*event, 2); }
  void paintEvent(QPaintEvent*) override {
    CairoCanvas image(width(), height());
    if (!image.Valid()) return;
    m_Pane.DrawImage(image);
    QImage pixels = ImageOf(image);
    QPainter painter(this);
    painter.drawImage(0, 0, pixels);
  }

 private:
  static QImage ImageOf(const CairoCanvas& canvas);
  void ReportClick(const QMouseEvent& event, int count) {
    if (!m_Pane.IsActive() || !m_Pane.IsEnabled()) return;
    PaneClick click;
    click.where = {static_cast<std::int16_t>(event.position().y()), static_cast<std::int16_t>(event.position().x())};
    click.modifiers = MacModifiersFromQt(event.modifiers());
    // The right button is the desktop's context click: Control alone, as the
    // program knows it.
    if (event.button() == Qt::RightButton) click.modifiers = kControlKey;
    click.clickCount = count;
    click.when = QtUiBackEnd::TicksOfMilliseconds(event.timestamp());
    SetPressedPane(&m_Pane);
    QtUiBackEnd::Deliver([&] { m_Pane.ClickSelf(click); });
    SetPressedPane(nullptr);
  }
  LPane& m_Pane;
};

QImage ImagePaneWidget::ImageOf(const CairoCanvas& canvas) {
  cairo_surface_t* s = canvas.Surface();
  cairo_surface_flush(s);
  // The cairo image is 32-bit xRGB in native order, which is Qt's RGB32; copied
  // so the widget does not keep the canvas's memory.
  QImage view(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
              cairo_image_surface_get_stride(s), QImage::Format_RGB32);
  return view.copy();
}

// Whichever widget a control class is.
QWidget* MakeControl(LPane& pane, QWidget* parent) {
  const ClassIDT kind = pane.GetClassID();
  if (kind == kClassPushButton) {
    auto* b = new QPushButton(Text(pane.GetDescriptor()), parent);
    // A push button broadcasts its message with itself as the parameter.
    QObject::connect(b, &QPushButton::clicked, [&pane] { pane.BroadcastMessage(pane.GetValueMessage(), &pane); });
    return b;
  }
  if (kind == kClassCheckBox) {
    auto* c = new QCheckBox(Text(pane.GetDescriptor()), parent);
    QObject::connect(c, &QCheckBox::toggled, [&pane](bool on) { pane.SetValue(on ? 1 : 0); });
    return c;
  }
  if (kind == kClassRadioButton) {
    auto* r = new QRadioButton(Text(pane.GetDescriptor()), parent);
    r->setAutoExclusive(false);  // the radio group of the model decides
    QObject::connect(r, &QRadioButton::clicked, [&pane] { pane.SetValue(1); });
    return r;
  }
  if (kind == kClassPopupButton || kind == kClassPopupMenu) {
    auto* p = new QComboBox(parent);
    QObject::connect(p, &QComboBox::activated, [&pane](int index) { pane.SetValue(index + 1); });
    return p;
  }
  if (kind == kClassEditText) {
    auto* e = new QLineEdit(parent);
    QObject::connect(e, &QLineEdit::textEdited, [&pane](const QString& t) { pane.SetDescriptor(t.toStdString()); });
    return e;
  }
  if (kind == kClassCaption) return new QLabel(Text(pane.GetDescriptor()), parent);
  if (kind == kClassTabs) {
    auto* t = new QTabBar(parent);
    QObject::connect(t, &QTabBar::currentChanged, [&pane](int index) { pane.SetValue(index + 1); });
    return t;
  }
  if (kind == kClassScrollBar) {
    auto* s = new QScrollBar(Qt::Vertical, parent);
    QObject::connect(s, &QScrollBar::valueChanged, [&pane](int v) { pane.SetValue(v); });
    return s;
  }
  if (kind == kClassLittleArrows) {
    auto* a = new QSpinBox(parent);
    QObject::connect(a, &QSpinBox::valueChanged, [&pane](int v) { pane.SetValue(v); });
    return a;
  }
  if (kind == kClassGroupBox) return new QGroupBox(Text(pane.GetDescriptor()), parent);
  if (kind == kClassListBox) {
    auto* l = new QListWidget(parent);
    QObject::connect(l, &QListWidget::currentRowChanged, [&pane](int row) { pane.SetValue(row + 1); });
    return l;
  }
  return nullptr;
}

void SyncControl(LPane& pane, QWidget* w) {
  const QSignalBlocker quiet(w);
  const std::int32_t value = pane.GetValue();
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    b->setText(Text(pane.GetDescriptor()));
  } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
    c->setText(Text(pane.GetDescriptor()));
    c->setChecked(value != 0);
  } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    r->setText(Text(pane.GetDescriptor()));
    r->setChecked(value != 0);
  } else if (auto* p = qobject_cast<QComboBox*>(w)) {
    // An item's text may change while the count stays (the zoom pop-up's
    // "other rate" item).
    const std::vector<std::string>& items = pane.Items();
    if (p->count() != static_cast<int>(items.size())) {
      p->clear();
      for (const std::string& item : items) p->addItem(Text(item));
    } else {
      for (int i = 0; i < p->count(); ++i)
        if (p->itemText(i) != Text(items[static_cast<std::size_t>(i)]))
          p->setItemText(i, Text(items[static_cast<std::size_t>(i)]));
    }
    p->setCurrentIndex(value - 1);
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->text() != Text(pane.GetDescriptor())) e->setText(Text(pane.GetDescriptor()));
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(Text(pane.GetDescriptor()));
  } else if (auto* t = qobject_cast<QTabBar*>(w)) {
    while (t->count() > 0) t->removeTab(0);
    for (const std::string& item : pane.Items()) t->addTab(Text(item));
    t->setCurrentIndex(value - 1);
  } else if (auto* s = qobject_cast<QScrollBar*>(w)) {
    s->setRange(pane.GetMinValue(), pane.GetMaxValue());
    s->setValue(value);
  } else if (auto* a = qobject_cast<QSpinBox*>(w)) {
    a->setRange(pane.GetMinValue(), pane.GetMaxValue());
    a->setValue(value);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(Text(pane.GetDescriptor()));
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    if (list->count() != static_cast<int>(pane.Items().size())) {
      list->clear();
      for (const std::string& item : pane.Items()) list->addItem(Text(item));
    }
    list->setCurrentRow(value - 1);
  }
}

}  // namespace

QWidget* PaneWidget(const LPane& pane) { return static_cast<QWidget*>(pane.Peer()); }

QWidget* MakePaneWidget(LPane& pane, QWidget* parent, LApplication* app) {
  QWidget* w = pane.DrawsOwnImage() ? new ImagePaneWidget(pane, parent) : MakeControl(pane, parent);
  if (!w) w = new QWidget(parent);  // a view or a plain pane: a container
  pane.SetPeer(w);
  // In a document window the keys belong to the window, which hands them to
  // its target: a pop-up or a button there never takes the keyboard (a
  // typed digit would change the zoom). Text fields keep it.
  if (LWindow* window = pane.GetWindow(); window && window->IsRegular() && !qobject_cast<QLineEdit*>(w))
    w->setFocusPolicy(Qt::NoFocus);
  for (auto& sub : pane.SubPanes()) MakePaneWidget(*sub, w, app);
  SyncPaneWidget(pane);
  return w;
}

void SyncPaneWidget(LPane& pane) {
  QWidget* w = PaneWidget(pane);
  if (!w) return;
  const Rect& f = pane.Frame();
  w->setGeometry(f.left, f.top, f.right - f.left, f.bottom - f.top);
  w->setEnabled(pane.IsEnabled() && pane.IsActive());
  w->setVisible(pane.IsVisible());
  SyncControl(pane, w);
  w->update();
}

}  // namespace vorne::ui
