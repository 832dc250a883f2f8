#pragma once
// Save As: the file dialog with the custom area of kinds and name formats.
// It proposes the document's name (or the expanded name format) with the
// chosen kind's extension, opens in the default folder when one is set,
// and remembers the naming choices when the user confirms. Nothing is
// created or deleted here: the save writes the chosen file whole.
#include "app/document/DocumentKinds.h"
#include "platform/ui/FileDialogs.h"

#include <string>

namespace vorne {

class CEqDocument;

class SaveAsDialog : public ui::PutFileClient {
 public:
  SaveAsDialog(CEqDocument& document, doc::FourCharCode kind);

  // Runs the dialog; true when the user chose a file.
  bool ShowDialog();
  const std::string& ChosenPath() const { return m_ChosenPath; }
  doc::FourCharCode FileType() const { return m_FileType; }
  const std::string& BaseNameOfDocument() const { return m_BaseName; }

  void Start(ui::PutFileArea& area, std::string& folder, std::string& name) override;
  std::string Changed(const ui::PutFileArea& area, ui::PutFileControl control, const std::string& shownName) override;
  void OptionsClicked() override;
  void Accept(const ui::PutFileArea& area) override;

  // The EPS mode the kind pop-up chose last; it stays after the dialog.
  static int sEpsMode;

 private:
  std::string UpdateName(const ui::PutFileArea& area, bool fromStart, const std::string& shownName) const;
  std::string Extension() const;

  CEqDocument& m_Document;
  std::string m_BaseName;
  doc::FourCharCode m_FileType;
  std::string m_ChosenPath;
};

}  // namespace vorne
