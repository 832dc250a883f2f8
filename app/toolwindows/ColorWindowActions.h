#pragma once
// What the colour window does with its two lists, apart from drawing them:
// the application's colours and the front document's, each with a selected
// row; new, edit and delete on the active list, copies between the lists,
// applying a colour to the selection and the typing colour, and the box,
// frame and equation backgrounds. Alerts go to the alert back end; the
// colour dialog is run through the function the window hands in.
#include "model/CColorTable.h"

#include <functional>
#include <string>
#include <vector>

class CEq;
class CEqEdit;

namespace vorne::toolwindows {

enum class ColorList { None = 0, Application = 1, Document = 2 };

// Runs the colour dialog on a colour; true and the edited colour when the
// user confirmed.
using ColorDialogRunner = std::function<bool(COLOR_UNIT& colour)>;

// Enabled controls and button titles (items of the colour window's texts).
struct ColorButtons {
  bool newColor = true, edit = false, remove = false, apply = false;
  bool boxBackground = false, fullBackground = false;
  bool copyToDocument = false, copyToApplication = false;
  unsigned short boxTitle = 0, fullTitle = 0;
};

// One item of the document's colour menu after its fixed items.
struct ColorMenuItem {
  std::string name;  // UTF-8
  int command = 0;
  bool checked = false;
};
inline constexpr int kFirstColorMenuCommand = 20000;

class ColorWindowActions {
 public:
  ColorWindowActions(CColorTable& application, ColorDialogRunner runDialog);

  // The front document's editor, or null without one.
  void SetDocument(CEqEdit* editor);
  CEqEdit* Document() const { return m_Document; }
  CColorTable* TableOf(ColorList list) const;

  ColorList Active() const { return m_Active; }
  void SetActive(ColorList list);
  // Selected rows; -1 when none.
  int SelectedRow(ColorList list) const;
  void SelectRow(ColorList list, int row);
  // The selected colour of a list (row 0 when none is selected); false
  // without a table or a colour there.
  bool SelectedColor(ColorList list, COLOR_UNIT& colour) const;

  // The buttons of the window.
  // Into the active list; the dialog starts from `start` when given.
  void NewColor(const COLOR_UNIT* start = nullptr);
  void NewDocumentColor();  // the document's New Colour command
  void EditColor();
  void DeleteColor();
  void CopyToDocument();
  void CopyToApplication();
  void ApplyColor();
  void ApplyApplicationColor();  // a double click in the application list
  void BoxBackground();
  void FullBackground();

  // A row chosen by a click: edit and delete, and the copy buttons, follow.
  void RowClicked(ColorList list, int row);
  ColorButtons Buttons();

  // Usage tests of a row of the document list, for the writers and deleting.
  bool IsColorUsedInDocument(int row) const;
  bool IsColorUsedInSelection(int row) const;

  // The document's colours for its colour menu, the typing colour checked.
  std::vector<ColorMenuItem> ColorMenu() const;

 private:
  bool HasDocument() const;
  int RowCount(ColorList list) const;
  bool NewInto(ColorList list, const COLOR_UNIT* start = nullptr);
  // Copies the application list's colour into the document; the row it has
  // there (-1 when it could not be copied).
  int CopyApplicationColorToDocument();
  // The UID of the document list's selected row for a background, after an
  // alert or a beep when it cannot be one; -1 then.
  int BackgroundUID();
  void SetBackground(CEq* box);
  CEq* EnclosingFrame() const;

  CColorTable& m_Application;
  ColorDialogRunner m_RunDialog;
  CEqEdit* m_Document = nullptr;
  ColorList m_Active = ColorList::Application;
  int m_ApplicationRow = 0;
  int m_DocumentRow = -1;
  bool m_RowChosen[2] = {false, false};
  bool m_CopyToDocument = false;
  bool m_CopyToApplication = false;
};

}  // namespace vorne::toolwindows
