#pragma once
// The pop-up surface on Qt: a frameless popup window over the owner's
// window, placed in the window's coordinates, that paints its client's
// picture and hands it every pointer and key event while it shows.
#include "platform/ui/PopUpSurface.h"

#include <QWidget>

namespace vorne::ui {

class PopUpSurfaceWidget : public QWidget {
 public:
  // `content`: the owner window's content widget, whose coordinates the client's points are in.
  PopUpSurfaceWidget(PopUpSurfaceClient& client, QWidget* content);

  PopUpSurfaceClient& Client() const { return m_Client; }
  // Places the surface at `where` (window coordinates), shows it and repaints it.
  void Place(const Rect& where);
  // Hides the surface because the client asked: the client hears no dismissal.
  void Withdraw();
  // The window point of a point of this widget.
  Point ToWindow(QPointF local) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // Presses outside the surface are the client's too: Qt's own would close it.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

 private:
  PopUpSurfaceClient& m_Client;
  QWidget* m_Content;
  bool m_Withdrawn = false;
};

}  // namespace vorne::ui
