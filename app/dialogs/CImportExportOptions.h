#pragma once
// The import and export options dialog: shows the options record, the two
// picture scales and the three start-folder groups in its controls, keeps
// the rules between the controls, and takes everything back on OK. Nothing
// changes before OK, not even with Default; a control the user did not
// touch keeps the stored value, even one no item or text could show.
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class CPref;

namespace vorne::dialogs {

class CImportExportOptions : public ui::LWindow, public ui::LListener {
 public:
  CImportExportOptions(const ui::WindowDescription& description, ui::LCommander* super);

  // Makes every panel, checks every control (a missing one or one of the
  // wrong kind throws 'nilP') and sets the fields' limits.
  void FinishCreateSelf() override;

  void SelectPanel(std::int32_t panel);
  void Set_Value(const CPref* record);
  // Takes the controls back into the record, its folder groups and the two
  // scales; the style-set list is rebuilt elsewhere (the caller knows the manager).
  void Get_Value(CPref* record);
  void Set_PackageOptions(std::uint32_t set);
  std::uint32_t PackageSet() const { return m_PackageSet; }
  bool PackageItemMarked(int item) const;

  // Why OK cannot be taken yet (a speech link that is no web link); empty
  // when it can.
  std::string ReasonOKRefused() const;

  void ListenToMessage(ui::MessageT message, void* param) override;

 private:
  static constexpr int kFolderGroups = 3;
  struct ShownPath {
    std::string bytes;  // the path the field stands for, byte for byte
    std::string text;   // what the field showed for it
  };

  ui::LPane& Pane(ui::PaneIDT id) const;
  std::int32_t Value(ui::PaneIDT id) const;
  void Put(ui::PaneIDT id, std::int32_t value);
  void EnableIf(ui::PaneIDT id, bool enabled);
  std::string Text(ui::PaneIDT id) const;
  void PutText(ui::PaneIDT id, const std::string& text);

  void KeepOneClipboardFlavour();
  void TakeScalePreset(ui::PaneIDT presets, ui::PaneIDT field, std::int16_t stored);
  void ShowScale(ui::PaneIDT presets, ui::PaneIDT field, std::int16_t percent);
  void ChoosePackageItem(int item);
  void ShowFolder(int group, std::uint8_t useFolder, const std::string& path);
  void ChooseFolder(int group);
  void SetDefaults();
  void ShowPackageMarks();

  std::uint32_t m_PackageSet = 0;
  std::array<bool, 12> m_PackageMarks{};
  std::array<ShownPath, kFolderGroups> m_Paths;
  // What the untouched controls stood for when the record was shown.
  std::int32_t m_ResolutionItemShown = 0;
  std::int16_t m_ResolutionStored = 0;
  std::string m_BaselineShown;
  std::string m_LinkShown;
};

}  // namespace vorne::dialogs
