#pragma once
// Drags on the desktop through Qt: an item's flavours as MIME data (made
// when a receiver asks for them), and what a Qt drop offers as drop data.
#include "platform/ui/Drag.h"

#include <QMimeData>
#include <functional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QWidget;

namespace vorne::ui {

// The MIME data of a drag of this program's: each flavour under its MIME
// type, text flavours also as plain text for other programs.
class DragMimeData : public QMimeData {
 public:
  explicit DragMimeData(const DragItem& item);
  ~DragMimeData() override;
  const DragItem& Item() const { return m_Item; }
  QStringList formats() const override;
  bool hasFormat(const QString& mimeType) const override;
  // Whether this data was made by this process and still lives.
  static const DragMimeData* Own(const QMimeData* data);

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  std::optional<DragFlavor> FlavorFor(const QString& mimeType) const;
  DragItem m_Item;
};

// What a drop of this data offers a drop area: a drag of this process's
// with all its flavours, another program's without the program's own.
DropData DropDataOf(const QMimeData& data);

// The desktop's drag events over a widget that stands for `pane` (null: the
// pane is gone), handed to the pane through the drag layer; points are in
// the pane's coordinates. A drop a pane took counts as dropped here.
void PaneDragEnter(LPane* pane, QDragEnterEvent& event);
void PaneDragMove(LPane* pane, QDragMoveEvent& event, Point at);
void PaneDragLeave(LPane* pane);
void PaneDrop(LPane* pane, QDropEvent& event, Point at);

// Runs a drag of this process's from the widget with QDrag.
DragEnd RunQtDrag(QWidget* source, const DragItem& item);
// Whether a pane of this program took the drop of the drag now running; set
// by the pane widgets.
void NoteDroppedHere();

// Tests replace the desktop's drag (which the offscreen platform ends at
// once) by one that hands the data to a widget of their choice; none
// restores QDrag.
using DragDriver = std::function<DragEnd(QMimeData* data, const DragItem& item)>;
void SetDragDriver(DragDriver driver);
// Sends the passage of a drag to a widget as the desktop would (enter, move,
// drop at `at`): here when a pane of this program took the drop, elsewhere
// when another widget did (it stands for another program). The data stays
// the caller's.
DragEnd SendDragTo(QWidget* target, QPoint at, QMimeData* data, Qt::KeyboardModifiers modifiers);

}  // namespace vorne::ui
