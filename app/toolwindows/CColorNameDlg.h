#pragma once
// The colour dialog ('COLN', description 1805): a colour's name (typed, or
// made from its values), its model, its values, process or spot and its
// overprint, with the system colour picker and the web colour names. The
// session keeps the working copy and answers each control; OK hands the
// colour back only with a name that may be stored.
#include "app/toolwindows/ColorFields.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

namespace vorne::toolwindows {

inline constexpr ui::ClassIDT kClassColorNameDialog = FourCharCodeFromText("COLN");
inline constexpr ui::ClassIDT kClassOtherColorDialog = FourCharCodeFromText("OCDL");
inline constexpr ui::ResIDT kColorNameDialogID = 1805;
inline constexpr ui::PaneIDT kNameField = FourCharCodeFromText("clna");
inline constexpr ui::PaneIDT kAutomaticNameBox = 2010;
inline constexpr ui::PaneIDT kAutomaticNameText = 2011;
inline constexpr ui::PaneIDT kModelPopup = 2100;
inline constexpr ui::PaneIDT kFirstValueField = 2101;  // to 2104
inline constexpr ui::PaneIDT kFirstValueLabel = 2111;  // to 2114
inline constexpr ui::PaneIDT kFirstUnitLabel = 2115;   // to 2118
inline constexpr ui::PaneIDT kPickerButton = 2122;
inline constexpr ui::PaneIDT kSwatchPane = 2123;
inline constexpr ui::PaneIDT kWebPopup = 2125;
inline constexpr ui::PaneIDT kWebLabel = 2126;
inline constexpr ui::PaneIDT kKindGroup = 2200;
inline constexpr ui::PaneIDT kProcessRadio = 2201;
inline constexpr ui::PaneIDT kSpotRadio = 2202;
inline constexpr ui::PaneIDT kOverprintAutomaticRadio = 2205;
inline constexpr ui::PaneIDT kOverprintOnRadio = 2206;
inline constexpr ui::PaneIDT kOverprintOffRadio = 2207;

// Registers the dialog's classes and description 1805.
void RegisterColorNameDialog();

// One run of the dialog over a working copy of a colour.
class ColorNameDialogSession : public ui::LListener {
 public:
  // Checks the panes (a missing one throws 'nilP') and shows the colour.
  ColorNameDialogSession(ui::LWindow& dialog, const COLOR_UNIT& colour);

  void ListenToMessage(ui::MessageT message, void*) override { Heard(message); }
  void Heard(ui::MessageT message);
  // OK: false (after its alert) while the name cannot be stored; otherwise
  // the colour with its name and values.
  bool Confirm(COLOR_UNIT& out);

  const COLOR_UNIT& Working() const { return m_Working; }
  ColorControls Controls() const;
  // The web pop-up's item that carries a check mark, 0 when none.
  int CheckedWebItem() const { return m_CheckedWebItem; }

  void SetColorValues(const COLOR_UNIT& colour);
  void GetColorValues();
  void AdjustValues(std::int16_t model);
  std::string generateColorName() const;
  // The name to store (program bytes), after its alerts.
  std::string getColorName();

 private:
  ui::LPane& Pane(ui::PaneIDT id) const;
  void ShowAutomaticName();
  void MatchWeb();
  void Redraw();

  ui::LWindow& m_Dialog;
  COLOR_UNIT m_Working;
  bool m_Updating = false;
  int m_CheckedWebItem = 0;
};

// Runs the dialog modally on `colour`; true and the edited colour on OK.
bool RunColorNameDialog(COLOR_UNIT& colour, ui::LCommander* super);

}  // namespace vorne::toolwindows
