#include "platform/ui/qt/QtEditField.h"

#include "platform/ui/qt/QtKeys.h"
#include "platform/ui/qt/QtUiBackEnd.h"

#include <QMouseEvent>
#include <QSignalBlocker>

namespace vorne::ui {

namespace {

QString FieldQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Offsets: the model counts bytes of UTF-8, Qt counts UTF-16 units.
std::size_t ByteOffset(const QString& text, int index) {
  return static_cast<std::size_t>(text.left(index).toUtf8().size());
}
int QtOffset(const std::string& text, std::size_t bytes) {
  return static_cast<int>(FieldQString(text.substr(0, std::min(bytes, text.size()))).size());
}

bool LeavesField(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
}

int CommonPrefix(const QString& a, const QString& b) {
  int n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

EditFieldWidget::EditFieldWidget(LEditText& field, QWidget* parent) : QLineEdit(parent), m_Field(&field) {
  QObject::connect(this, &QLineEdit::textEdited, [this](const QString& text) { TextEdited(text); });
  QObject::connect(this, &QLineEdit::selectionChanged, [this] { NoteSelection(); });
  QObject::connect(this, &QLineEdit::cursorPositionChanged, [this] { NoteSelection(); });
}

void EditFieldWidget::SyncFromModel() {
  if (!m_Field) return;
  const QSignalBlocker quiet(this);
  const std::string& model = m_Field->GetText();
  if (text() != FieldQString(model)) setText(FieldQString(model));
  if (m_TakingEdit) return;
  const int start = QtOffset(model, m_Field->SelectionStart());
  const int end = QtOffset(model, m_Field->SelectionEnd());
  const int haveStart = hasSelectedText() ? selectionStart() : cursorPosition();
  const int haveEnd = hasSelectedText() ? selectionEnd() : cursorPosition();
  if (start != haveStart || end != haveEnd) setSelection(start, end - start);
}

void EditFieldWidget::TextEdited(const QString& edited) {
  if (!m_Field) return;
  const QString before = FieldQString(m_Field->GetText());
  bool taken = false;
  m_TakingEdit = true;
  QtUiBackEnd::Deliver([&] { taken = m_Field->UserEnteredText(edited.toStdString()); });
  m_TakingEdit = false;
  if (!m_Field) return;
  if (taken) {
    NoteSelection();
    return;
  }
  // Refused: the earlier text, with the caret where the change began.
  const QSignalBlocker quiet(this);
  setText(before);
  setCursorPosition(std::min(CommonPrefix(before, edited), static_cast<int>(before.size())));
  NoteSelection();
}

void EditFieldWidget::NoteSelection() {
  if (!m_Field) return;
  const QString shown = text();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
  m_Field->NoteSelection(ByteOffset(shown, start), ByteOffset(shown, end));
}

bool EditFieldWidget::event(QEvent* event) {
  if (m_Field && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (LeavesField(key->key())) {
      const EventRecord record = KeyEventFromQt(*key, QtUiBackEnd::Ticks());
      KeyPress press;
      press.character = static_cast<char>(record.message & 0xFF);
      press.keyCode = static_cast<std::uint16_t>((record.message >> 8) & 0xFF);
      press.modifiers = record.modifiers;
      bool taken = false;
      QtUiBackEnd::Deliver([&] { taken = m_Field->HandleKeyPress(press); });
      if (taken) {
        event->accept();
        return true;
      }
    }
  }
  return QLineEdit::event(event);
}

void EditFieldWidget::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (!m_Field || !m_Field->IsEnabled()) return;
  PaneClick click;
  click.where = {static_cast<std::int16_t>(event->position().y()), static_cast<std::int16_t>(event->position().x())};
  click.modifiers = MacModifiersFromQt(event->modifiers());
  click.when = QtUiBackEnd::TicksOfMilliseconds(event->timestamp());
  NoteSelection();
  QtUiBackEnd::Deliver([&] { m_Field->ClickSelf(click); });
}

void EditFieldWidget::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (m_Field) QtUiBackEnd::Deliver([&] { m_Field->FocusGained(); });
}

void EditFieldWidget::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (m_Field) QtUiBackEnd::Deliver([&] { m_Field->FocusLost(); });
}

}  // namespace vorne::ui
