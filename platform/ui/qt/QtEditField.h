#pragma once
// The Qt widget of an edit field. The model sees the keys that leave or end
// the field before Qt does (Qt's focus chain would take Tab first), hears
// every click after Qt has placed it, follows the focus, and judges every
// change of the text however it came (typing, paste, drop, input method,
// undo): a refused change puts the earlier text back, with one beep.
#include "platform/ui/EditText.h"

#include <QLineEdit>

namespace vorne::ui {

class EditFieldWidget : public QLineEdit {
 public:
  EditFieldWidget(LEditText& field, QWidget* parent);
  // The model field is going away: the widget hears nothing more.
  void Detach() { m_Field = nullptr; }
  // Brings text and selection in line with the model.
  void SyncFromModel();

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void TextEdited(const QString& text);
  void NoteSelection();
  LEditText* m_Field;
  // While the model takes an edit, the widget's own caret is the truth.
  bool m_TakingEdit = false;
};

}  // namespace vorne::ui
