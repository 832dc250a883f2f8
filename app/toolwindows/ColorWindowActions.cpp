/*
 * Carries out the commands of the colour window on two colour tables, the application's and that
 * of the open document. Each list has its own selected row, and the active list decides which
 * table a command works on. Documents refer to colours by UID, so an application colour is copied
 * into the document's table before it is applied, and the UID found there is used. Clicks and
 * copies set the flags from which the copy buttons are enabled. The document may be missing at any
 * time, so the commands test for it and its table first.
 */
#include "app/toolwindows/ColorWindowActions.h"

#include "app/toolwindows/ColorFields.h"
#include "editor/CEqEdit.h"
#include "editor/SelectionWalk.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "model/ColorUsage.h"
#include "platform/ui/Beep.h"

namespace vorne::toolwindows {

namespace {

// The colour every document has and the white every application list keeps.
constexpr int kDefaultColorUID = 0;
constexpr int kFixedApplicationUID = 1;
// Frame styles past this one draw no inside that a background could fill.
constexpr BOX_STYLE kLastFillableFrameStyle = 36;
// Marks nodes drawn since the last full drawing; an edited colour redraws all.
constexpr std::uint32_t kDrawnWithColourFlag = 0x800;
constexpr short kColorActionCancelItem = 2;

// Index into m_RowChosen: 0 for the application's list, 1 for the document's.
std::size_t Slot(ColorList list) { return list == ColorList::Document ? 1 : 0; }

// The colour's own entry is skipped by its UID, so keeping a name while editing is no clash.
bool NameTakenByAnother(CColorTable& table, const COLOR_UNIT& colour) {
  COLOR_UNIT other;
  for (unsigned i = 0; i < table.getUsedCount(); ++i)
    if (table.getByIndex(i, &other) == kColorOK && other.uid != colour.uid &&
        eq_color_names_equal(other.name, colour.name))
      return true;
  return false;
}

// The zeroed struct already is black with an empty name and UID 0; only the fields for which zero
// is not wanted are set.
COLOR_UNIT BlackRgb() {
  COLOR_UNIT c{};
  c.model = kColorModelRGB;
  c.kind = kColorKindProcess;
  c.tint = 1.0f;
  c.entryMode = kOverprintAutomatic;
  return c;
}

}  // namespace

// The application's table is held by reference and must outlive this object.
ColorWindowActions::ColorWindowActions(CColorTable& application, ColorDialogRunner runDialog)
    : m_Application(application), m_RunDialog(std::move(runDialog)) {}

void ColorWindowActions::SetDocument(CEqEdit* editor) {
  m_Document = editor;
  // Row and copy flag spoke of the former document's table and mean nothing in the new one.
  m_DocumentRow = -1;
  m_RowChosen[Slot(ColorList::Document)] = false;
  m_CopyToApplication = false;
  if (!HasDocument()) m_Active = ColorList::Application;
}

bool ColorWindowActions::HasDocument() const { return m_Document && m_Document->m_ColorTable; }

CColorTable* ColorWindowActions::TableOf(ColorList list) const {
  if (list == ColorList::Application) return &m_Application;
  if (list == ColorList::Document && m_Document) return m_Document->m_ColorTable;
  return nullptr;
}

int ColorWindowActions::RowCount(ColorList list) const {
  CColorTable* table = TableOf(list);
  return table ? static_cast<int>(table->getUsedCount()) : 0;
}

void ColorWindowActions::SetActive(ColorList list) {
  if (list == ColorList::Document && !HasDocument()) return;
  m_Active = list;
}

// The stored row is checked against the present count at every call, so one left over from a
// longer table reads as -1 instead of reaching past the end.
int ColorWindowActions::SelectedRow(ColorList list) const {
  const int row = list == ColorList::Application ? m_ApplicationRow : m_DocumentRow;
  return row >= 0 && row < RowCount(list) ? row : -1;
}

void ColorWindowActions::SelectRow(ColorList list, int row) {
  if (row < 0 || row >= RowCount(list)) row = -1;
  (list == ColorList::Application ? m_ApplicationRow : m_DocumentRow) = row;
}

// Without a selection this answers with the first row's colour. A caller that needs a row really
// chosen has to ask SelectedRow, as DeleteColor does.
bool ColorWindowActions::SelectedColor(ColorList list, COLOR_UNIT& colour) const {
  CColorTable* table = TableOf(list);
  if (!table) return false;
  const int row = SelectedRow(list);
  return table->getByIndex(static_cast<unsigned>(row < 0 ? 0 : row), &colour) == kColorOK;
}

// Runs the dialog until it is cancelled or gives a free name. The colour lives outside the loop,
// so after a name clash the dialog opens again with what was entered.
bool ColorWindowActions::NewInto(ColorList list, const COLOR_UNIT* start) {
  COLOR_UNIT colour = start ? *start : BlackRgb();
  while (m_RunDialog(colour)) {
    // Fetched anew after each dialog rather than kept from before it; without a table the colour
    // is dropped.
    CColorTable* table = TableOf(list);
    if (!table) return false;
    if (table->hasSameName(colour) != kColorNone) {
      NoteAlertToUser(texts::kMessageList, texts::kColourNameTaken);
      continue;
    }
    if (table->append(colour) != kColorOK) return false;
    SelectRow(list, RowCount(list) - 1);
    return true;
  }
  return false;
}

void ColorWindowActions::NewColor(const COLOR_UNIT* start) {
  if (m_Active == ColorList::Application || (m_Active == ColorList::Document && HasDocument()))
    NewInto(m_Active, start);
}

void ColorWindowActions::NewDocumentColor() {
  if (HasDocument()) NewInto(ColorList::Document);
}

void ColorWindowActions::EditColor() {
  CColorTable* table = TableOf(m_Active);
  COLOR_UNIT colour;
  if (table && SelectedColor(m_Active, colour)) {
    // The dialog works on a copy, so a cancel leaves the colour as read from the table.
    COLOR_UNIT edited = colour;
    bool confirmed = m_RunDialog(edited);
    // Two colours of one list never share a name: the colour menu shows names.
    while (confirmed && NameTakenByAnother(*table, edited)) {
      NoteAlertToUser(texts::kMessageList, texts::kColourNameTaken);
      confirmed = m_RunDialog(edited);
    }
    // Whatever the dialog did to the UID is undone: update has to meet the same entry, and the
    // document's nodes refer to it by this number.
    edited.uid = colour.uid;
    if (confirmed && table->hasSameColor(edited) == kColorNone) table->update(edited);
  }
  if (m_Document && m_Document->m_Root) {
    // This part runs after a cancel too, and also when the application's list was edited.
    m_Document->ed_hide_caret();
    CEqn::eq_set_all_flag(m_Document->m_Root, kDrawnWithColourFlag, 0);
  }
}

// Refuses, in this order, a colour in use in the document, then the colours that must stay, and
// only then asks the user. Without a selected row nothing happens, unlike EditColor, which falls
// back to the first.
void ColorWindowActions::DeleteColor() {
  CColorTable* table = TableOf(m_Active);
  const int row = SelectedRow(m_Active);
  if (!table || row < 0) return;
  // Only a document's own colours can be in use: the application's are copied
  // into a document before anything there refers to them.
  if (m_Active == ColorList::Document && IsColorUsedInDocument(row)) {
    NoteAlertToUser(texts::kMessageList, texts::kColourInUse);
    return;
  }
  const int uid = table->getUIDFromIndex(static_cast<unsigned>(row));
  if (uid < 0) return;
  // UID 0 is kept in both lists, UID 1 only in the application's; a document may delete its copy
  // of that one when nothing uses it.
  if (uid == kDefaultColorUID || (m_Active == ColorList::Application && uid == kFixedApplicationUID)) {
    NoteAlertToUser(texts::kMessageList, texts::kColourInUse);
    return;
  }
  if (CautionAlertToUser(texts::kMessageList, texts::kColourDeleteAsk, texts::kConfirmAlertId) ==
      kColorActionCancelItem)
    return;
  table->remove(static_cast<unsigned>(row));
  const int count = RowCount(m_Active);
  // The selection stays at the same place and so moves on to the next colour. Removing row 4 of 5
  // leaves 4 rows and selects row 3; removing the only row gives -1.
  SelectRow(m_Active, row < count ? row : count - 1);
}

// Makes sure the document has the selected application colour and selects it there. Returns its
// row, or -1 when there is no document table, no colour or no room for it.
int ColorWindowActions::CopyApplicationColorToDocument() {
  CColorTable* document = TableOf(ColorList::Document);
  COLOR_UNIT colour;
  if (!document || !SelectedColor(ColorList::Application, colour)) return -1;
  int row = -1;
  // An equal colour already in the document is reused, so copying twice adds nothing.
  if (const int same = document->hasSameColor(colour); same != kColorNone) {
    row = document->getIndexFromUID(static_cast<unsigned>(same));
  } else if (colour.uid == kFixedApplicationUID && document->appendWithFixedUID(colour) == kColorOK) {
    // The fixed colour keeps its UID in the document as well; if that append fails, the next
    // branch adds it as an ordinary colour.
    row = document->getIndexFromUID(kFixedApplicationUID);
  } else if (document->append(colour) == kColorOK) {
    row = RowCount(ColorList::Document) - 1;
  }
  // When every attempt failed, row is still -1 and this clears the document's selection.
  SelectRow(ColorList::Document, row);
  return SelectedRow(ColorList::Document);
}

void ColorWindowActions::CopyToDocument() {
  if (!HasDocument()) return;
  CopyApplicationColorToDocument();
  m_CopyToDocument = false;
}

void ColorWindowActions::CopyToApplication() {
  if (!HasDocument()) return;
  COLOR_UNIT colour;
  if (!SelectedColor(ColorList::Document, colour)) return;
  // Cleared before the test below, as the colour is either there already or about to be added.
  m_CopyToApplication = false;
  if (m_Application.hasSameColor(colour) != kColorNone) return;
  if (m_Application.append(colour) == kColorOK) SelectRow(ColorList::Application, RowCount(ColorList::Application) - 1);
}

void ColorWindowActions::ApplyColor() {
  if (!HasDocument()) return;
  // The copy also selects the colour in the document's list, and the selected row is read from
  // there next.
  if (m_Active == ColorList::Application) CopyApplicationColorToDocument();
  const int row = SelectedRow(ColorList::Document);
  if (row < 0) return;
  const int uid = m_Document->m_ColorTable->getUIDFromIndex(static_cast<unsigned>(row));
  if (uid < 0) return;
  // Only a selected block is recoloured now; the current colour below is set in either case.
  if (m_Document->m_BlockOn) m_Document->EEq_Color(static_cast<unsigned>(uid));
  // The editor and its base class CEqn each have a member of this name, and both must change
  // together. ColorMenu places its mark by the editor's one.
  m_Document->m_CurColor = static_cast<std::uint32_t>(uid);
  m_Document->CEqn::m_CurColor = uid;
}

void ColorWindowActions::ApplyApplicationColor() {
  if (!HasDocument()) return;
  if (CopyApplicationColorToDocument() < 0) return;
  const ColorList active = m_Active;
  // Makes ApplyColor take the row just selected in the document instead of copying a second time;
  // the active list is put back afterwards.
  m_Active = ColorList::Document;
  ApplyColor();
  m_Active = active;
  m_CopyToDocument = false;
}

// Gives the UID to use as background, or -1 after telling the user why not. The caller must have
// checked HasDocument, since the document is used here without a test.
int ColorWindowActions::BackgroundUID() {
  if (m_Active == ColorList::Application) CopyApplicationColorToDocument();
  const int row = SelectedRow(ColorList::Document);
  const int uid = row < 0 ? -1 : m_Document->m_ColorTable->getUIDFromIndex(static_cast<unsigned>(row));
  if (uid < 0) {
    SysBeep();
    return -1;
  }
  // A background of 0 means none, so the colour with UID 0 cannot be told from no background and
  // is refused.
  if (uid == kDefaultColorUID) {
    NoteAlertToUser(texts::kColourWindowList, texts::kDefaultColourNoBackground);
    return -1;
  }
  return uid;
}

// Works as a switch: an existing background is removed whatever colour is selected, and only where
// there is none is the selected one set. A null box stands for the whole equation.
void ColorWindowActions::SetBackground(CEq* box) {
  const int current = box ? box->m_BackColor : m_Document->m_BackColor;
  if (current != 0) {
    m_Document->EEq_BackColor(0, box);
    return;
  }
  const int uid = BackgroundUID();
  if (uid < 0) return;
  m_Document->EEq_BackColor(static_cast<unsigned>(uid), box);
  m_CopyToDocument = false;
}

void ColorWindowActions::BoxBackground() {
  if (!HasDocument() || !m_Document->m_CurBox) return;
  SetBackground(m_Document->m_CurBox);
}

// Finds the frame template around the current box and returns its second child, the node that
// carries the background. Null means no such frame, which FullBackground passes on as the whole
// equation.
CEq* ColorWindowActions::EnclosingFrame() const {
  if (!m_Document || !m_Document->m_CurBox) return nullptr;
  CEq* enclosing = CEqn::eq_find_template(m_Document->m_CurBox, EQTEMP_temp_box);
  return enclosing && enclosing->m_Child ? enclosing->m_Child->m_Next : nullptr;
}

void ColorWindowActions::FullBackground() {
  if (!HasDocument()) return;
  SetBackground(EnclosingFrame());
}

void ColorWindowActions::RowClicked(ColorList list, int row) {
  if (list == ColorList::Document && !HasDocument()) return;
  SelectRow(list, row);
  // Asked back from SelectedRow, so a click below the last row counts as no choice.
  m_RowChosen[Slot(list)] = SelectedRow(list) >= 0;
  COLOR_UNIT colour;
  if (!SelectedColor(list, colour)) return;
  if (list == ColorList::Application) {
    // Copying is offered only while the document has no equal colour. After a click outside the
    // rows this speaks of the first colour, which SelectedColor then returns.
    m_CopyToDocument = HasDocument() && m_Document->m_ColorTable->hasSameColor(colour) == kColorNone;
  } else {
    m_CopyToApplication = m_Application.hasSameColor(colour) == kColorNone;
  }
}

// Also moves the active list back to the application when the document has gone, so it is not a
// mere query. Without a document only edit and remove can be enabled.
ColorButtons ColorWindowActions::Buttons() {
  ColorButtons b;
  b.boxTitle = texts::kSetBoxBackground;
  b.fullTitle = texts::kSetEquationBackground;
  if (!HasDocument()) m_Active = ColorList::Application;
  b.edit = b.remove = RowCount(m_Active) > 0;
  if (!HasDocument()) return b;
  b.apply = b.boxBackground = b.fullBackground = true;
  b.copyToDocument = m_CopyToDocument;
  b.copyToApplication = m_CopyToApplication;
  if (m_Document->m_CurBox && m_Document->m_CurBox->m_BackColor != 0) b.boxTitle = texts::kRemoveBoxBackground;
  // Inside a frame the button acts on that frame, otherwise on the equation, matching what
  // FullBackground will do.
  if (CEq* frame = EnclosingFrame()) {
    b.fullTitle = frame->m_BackColor != 0 ? texts::kRemoveFrameBackground : texts::kSetFrameBackground;
    b.fullBackground = frame->GetVariableInfo()->m_BoxStyle <= kLastFillableFrameStyle;
  } else if (m_Document->m_BackColor != 0) {
    b.fullTitle = texts::kRemoveEquationBackground;
  }
  return b;
}

bool ColorWindowActions::IsColorUsedInDocument(int row) const {
  if (!HasDocument() || row < 0) return false;
  const int uid = m_Document->m_ColorTable->getUIDFromIndex(static_cast<unsigned>(row));
  if (uid < 0) return false;
  // The equation's own background is compared separately from the search that starts at the root
  // node.
  return m_Document->m_BackColor == uid || IsColorUsedInEq(static_cast<unsigned>(uid), m_Document->m_Root);
}

bool ColorWindowActions::IsColorUsedInSelection(int row) const {
  if (!HasDocument() || row < 0 || !m_Document->m_BlockOn) return false;
  CEq* first = m_Document->m_BlockBox1;
  // Both ends on one box without children is a selection that holds nothing to look at.
  if (!first || (first == m_Document->m_BlockBox2 && !first->m_Child)) return false;
  const int uid = m_Document->m_ColorTable->getUIDFromIndex(static_cast<unsigned>(row));
  if (uid < 0) return false;
  const auto wanted = static_cast<unsigned>(uid);
  if (first->m_BackColor == uid) return true;
  if (first->m_Type == EQ_MULTIBOX) return IsColorUsedInNode(wanted, first);
  bool used = false;
  // The walk has no early end, but once a use is found the remaining nodes are no longer searched.
  ed_for_each_selected(*m_Document, [&](CEq* node) { used = used || IsColorUsedInNode(wanted, node); });
  return used;
}

std::vector<ColorMenuItem> ColorWindowActions::ColorMenu() const {
  std::vector<ColorMenuItem> items;
  if (!HasDocument()) return items;
  CColorTable& table = *m_Document->m_ColorTable;
  for (unsigned i = 0; i < table.getUsedCount(); ++i) {
    COLOR_UNIT colour;
    // Stopping here keeps position and row equal. The command number is the base plus the row, so
    // row 2 has kFirstColorMenuCommand + 2.
    if (table.getByIndex(i, &colour) != kColorOK) break;
    items.push_back({ColorNameText(colour), kFirstColorMenuCommand + static_cast<int>(i),
                     static_cast<std::uint32_t>(colour.uid) == m_Document->m_CurColor});
  }
  return items;
}

}  // namespace vorne::toolwindows
