#pragma once
// The preference window: the typesetting tables of the front equation
// (sizes, styles, spacing, relations), its fonts, arrowheads and symbol
// switches, and the application's general options, on five panels.
//
// The window previews on copies of its own: nothing it shows reaches the
// equation before Apply or OK. Then the four tables arrive as one undoable
// style-set redefinition, and the fonts, arrowheads and switches are written
// as they are (no undo step of their own). Cancel redefines back each table the window changed (sizes,
// styles, spacing: a step each), writes back the rest and restores every
// general option the window changed at once.
#include "app/dialogs/ArrowHeadSteps.h"
#include "editor/EquationLook.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CEqEdit;

namespace vorne::widgets {
class HUnitEditText;
class HPictureView;
}  // namespace vorne::widgets

namespace vorne::dialogs {

class CEqPrefSpaceAddition;

// The fifteen general options the window changes at once and Cancel restores.
inline constexpr int kGeneralValueCount = 15;

class CEqPreferenceDialog : public ui::LWindow, public ui::LListener {
 public:
  CEqPreferenceDialog(const ui::WindowDescription& description, ui::LCommander* super);

  // Makes every panel, checks every control (a missing one or one of the
  // wrong kind throws 'nilP'), links the fields to their unit pop-ups and
  // sets their limits.
  void FinishCreateSelf() override;

  // Binds the window to an equation and shows its tables; `redraw` draws
  // the equation's window again. Null: the application's default tables,
  // and the buttons that act on an equation do nothing.
  void SetDestination(CEqEdit* edit, std::function<void()> redraw);
  // Puts the window at its stored place (pulled onto `screen`), or 200, 100
  // from the screen's corner the first time.
  void MoveWindowToPreviousLoc(const Rect& stored, const Rect& screen);
  // Shows the window with the focus in the visible panel's first field.
  void ShowWithFocus();
  // The spacing grid chose page `item` (1 to 18).
  void SwitchTargetFromOutside(long item);
  // Shows the spacing page holding `field` with that field focused.
  void FocusSpacingField(ui::PaneIDT field);
  // What the import and export options button opens (the caller knows the options).
  void SetImportExportOpener(std::function<void()> opener) { m_ImportExport = std::move(opener); }
  // What the size-and-position buttons run over the edited style table:
  // the table, the group, the entry item (1 to 13) and the full size.
  using StylePositionEditor = std::function<void(STYLE_TABLE* styles, int group, int item, float fullSize)>;
  void SetStylePositionEditor(StylePositionEditor editor) { m_PositionEditor = std::move(editor); }

  void ListenToMessage(ui::MessageT message, void* param) override;

  // The button sequences.
  void Apply();
  // Apply, then the key-value preferences are saved.
  void OK();
  void Cancel();
  void FactorySettings();
  void SetAsApplicationDefault();
  void UseApplicationDefaults();

  // The tables as the controls show them.
  const HUnit* Get_Size_Value();
  const HUnit* Get_Spacing_Value();
  const STYLE_TABLE* Get_Style_Value();
  const std::int8_t* Get_EqRelation_Table();
  void Set_Size_Value(const HUnit* sizes);
  void Set_SpacingAndGap_Value(const HUnit* spacing, const std::int8_t* relation);
  void Set_Style_Value(const STYLE_TABLE* styles);
  void SetDialogPrefsValues();

  // What Apply would give the equation.
  EquationLook EditedLook();
  const ArrowHeads& Arrows() const { return m_Arrows; }
  int StyleGroup() const { return m_StyleGroup; }
  float FullSize() const { return m_FullSize; }
  // The illustration the spacing (or sizes) panel shows, none: -1.
  int SpacingIllustration() const;
  int SizesIllustration() const;

 private:
  ui::LPane& Pane(ui::PaneIDT id) const;
  ui::LPane& PanelPane(int panel, ui::PaneIDT id) const;
  std::int32_t Value(ui::PaneIDT id) const { return Pane(id).GetValue(); }
  void Put(ui::PaneIDT id, std::int32_t value) { Pane(id).SetValue(value); }
  void PutQuietly(ui::PaneIDT id, std::int32_t value);
  void EnableIf(ui::PaneIDT id, bool enabled);
  widgets::HUnitEditText& UnitField(ui::PaneIDT id) const;
  widgets::HPictureView& SpacingPicture() const;
  widgets::HPictureView& SizesPicture() const;

  void ShowStyleGroup();
  void ReadStyleGroup();
  void ShowPositionTitles();
  void ChooseRowFont(int row);
  void ShowSizeRow(int row);
  void SizeUnitChanged(int row);
  void SizeInfo(int row);
  void SpacingUnitChanged(ui::MessageT popup);
  void SpacingFieldFocused(ui::PaneIDT field);
  void LinkedPercentFields(ui::PaneIDT field);
  void ShowRelationCell();
  void RelationChanged(ui::MessageT message);
  // Relation classes 9 and 10 (items 10 and 11) can be chosen only while kept apart.
  void EnableApartItems(bool apart);
  void ShowLargeSizes();
  void ShowArrowStyle();
  void ShowArrows(const GLYPH& left, const GLYPH_POINT* points);
  void ArrowButton(ui::MessageT button);
  void ShowSymbolPictures();
  void GeneralChanged(ui::MessageT message);
  void ShowSwitchControls();
  void BackupSettingsForRevert();
  void RestoreGeneralValues();
  // The edited tables, when any differs from the equation's, as one redefinition.
  void ApplyTables(const EquationLook& edited);
  // The tables as the window found them, each changed one redefined back.
  void RevertTables();
  void WriteRest(const EquationLook& look);
  void Relayout();

  CEqEdit* m_Target = nullptr;
  std::function<void()> m_Redraw;
  std::function<void()> m_ImportExport;
  StylePositionEditor m_PositionEditor;
  CEqPrefSpaceAddition* m_Grid = nullptr;

  // The window's working copies.
  HUnit m_Sizes[kSizeCount];
  HUnit m_Spacing[kSpaceEntryCount];
  STYLE_TABLE m_Styles[kStyleCount] = {};
  std::int8_t m_Relation[kRelationRows * kRelationCols] = {};
  EqFontName m_Fonts[kFontSlotCount] = {};
  ArrowHeads m_Arrows = {};
  std::int16_t m_SumSymbol = 0, m_IntegralSymbol = 0, m_GlyphAccents = 0, m_NoUprightWords = 0;
  // Style rows whose font the row's menu lacks: their name and face stay
  // until the user picks another font.
  std::array<bool, 11> m_RowFontUnlisted{};
  bool m_EtcFontUnlisted = false;
  // How each row of the shown group (the last: the other fonts) was shown:
  // a row the user leaves as it was keeps its entry's name and face, even
  // where the menu shows that font under another name.
  struct ShownRow {
    std::int32_t item = 0, bold = 0, italic = 0;
    // The entry's own name when the menu shows its font under another name:
    // kept while the row keeps that item, whatever its faces become.
    std::string ownName;
  };
  std::array<ShownRow, 12> m_ShownRows{};
  bool RowUntouched(int row) const;
  int m_StyleGroup = 0;
  float m_FullSize = 12;

  // What Cancel restores.
  EquationLook m_Backup;
  std::array<std::uint8_t, kGeneralValueCount> m_GeneralBackup{};
};

}  // namespace vorne::dialogs
