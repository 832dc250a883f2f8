// The preference window's styles panel: a group's fonts and faces, and the
// size-and-position buttons.
#include "app/dialogs/PreferenceWindowParts.h"

namespace vorne::dialogs {

using namespace prefpane;
using namespace prefwin;
using ui::PaneIDT;

void CEqPreferenceDialog::Set_Style_Value(const STYLE_TABLE* styles) {
  if (!styles) return;
  std::copy(styles, styles + kStyleCount, m_Styles);
  ShowStyleGroup();
}

void CEqPreferenceDialog::ShowStyleGroup() {
  const int g = m_StyleGroup;
  for (int row = 0; row <= kStyleRows; ++row) {
    const bool etc = row == kStyleRows;
    STYLE_TABLE& entry = m_Styles[etc ? kEtcEntry + g : kStyleRows * g + row];
    std::string name = SlotName(entry.m_FontName);
    std::int16_t face = entry.m_Face;
    // The program's OpenType families show their faces as fonts of their own.
    const bool programFamily = name.rfind("QX", 0) == 0 || (!etc && name.rfind("TS", 0) == 0);
    if (face != 0 && programFamily && IsOpenType(name, face)) name = ComposedName(name, face);
    if (face != 0 && programFamily) face = 0;
    ui::LPane& popup = Pane(etc ? kEtcFont : kFirstRowFont + row);
    bool underAnotherName = false;
    const int item = FindFontItem(popup, name, face, underAnotherName);
    const bool unlisted = item == 0;
    PutQuietly(popup.GetPaneID(), unlisted ? static_cast<std::int32_t>(popup.Items().size()) : item);
    ShownRow& shown = m_ShownRows[static_cast<std::size_t>(row)];
    shown.item = popup.GetValue();
    shown.ownName = underAnotherName ? SlotName(entry.m_FontName) : std::string();
    if (etc) {
      m_EtcFontUnlisted = unlisted;
      continue;
    }
    m_RowFontUnlisted[row] = unlisted;
    // The menu lists each family once, never a face of its own, so a listed
    // font's faces are chosen in the boxes; a font the menu lacks keeps its
    // face, as it keeps its name.
    EnableIf(kFirstRowBold + row, !unlisted);
    EnableIf(kFirstRowItalic + row, !unlisted);
    PutQuietly(kFirstRowBold + row, (face & kRowFaceBold) ? 1 : 0);
    PutQuietly(kFirstRowItalic + row, (face & kRowFaceItalic) ? 1 : 0);
    shown.bold = Value(kFirstRowBold + row);
    shown.italic = Value(kFirstRowItalic + row);
  }
  ShowPositionTitles();
}

void CEqPreferenceDialog::ShowPositionTitles() {
  const int g = m_StyleGroup;
  auto show = [&](PaneIDT button, const STYLE_TABLE& entry) {
    std::string title;
    if (entry.m_SizeChange.m_Value != 0) {
      char number[48];
      float2str(entry.m_SizeChange.m_Value, 1, number, false);
      title = number;
    }
    if (entry.m_BaseShift.m_Value > 0) title += " +B";
    if (entry.m_BaseShift.m_Value < 0) title += " -B";
    Pane(button).SetDescriptor(title);
    PutQuietly(button, title.empty() ? 0 : 1);
  };
  for (int row = 0; row < kStyleRows; ++row) show(kFirstRowPosition + row, m_Styles[kStyleRows * g + row]);
  show(kSymbolPosition, m_Styles[kSymbolEntry + g]);
  show(kEtcPosition, m_Styles[kEtcEntry + g]);
}

bool CEqPreferenceDialog::RowUntouched(int row) const {
  const ShownRow& shown = m_ShownRows[static_cast<std::size_t>(row)];
  if (Value(row < kStyleRows ? kFirstRowFont + row : kEtcFont) != shown.item) return false;
  return row == kStyleRows ||
         (Value(kFirstRowBold + row) == shown.bold && Value(kFirstRowItalic + row) == shown.italic);
}

void CEqPreferenceDialog::ReadStyleGroup() {
  const int g = m_StyleGroup;
  for (int row = 0; row < kStyleRows; ++row) {
    // A font the menu lacks keeps its name and face, and so does a row left as it was shown.
    if (m_RowFontUnlisted[row] || RowUntouched(row)) continue;
    STYLE_TABLE& entry = m_Styles[kStyleRows * g + row];
    const ui::LPane& popup = Pane(kFirstRowFont + row);
    const std::int32_t item = popup.GetValue();
    const ShownRow& shown = m_ShownRows[static_cast<std::size_t>(row)];
    if (item == shown.item && !shown.ownName.empty())
      SetSlotName(entry.m_FontName, shown.ownName);
    else if (item >= 1 && item <= static_cast<std::int32_t>(popup.Items().size()))
      SetSlotName(entry.m_FontName, popup.Items()[item - 1]);
    entry.m_Face = static_cast<std::int16_t>((Value(kFirstRowBold + row) ? kRowFaceBold : 0) |
                                             (Value(kFirstRowItalic + row) ? kRowFaceItalic : 0));
  }
  if (!m_EtcFontUnlisted && !RowUntouched(kStyleRows)) {
    const ui::LPane& popup = Pane(kEtcFont);
    const std::int32_t item = popup.GetValue();
    if (item >= 1 && item <= static_cast<std::int32_t>(popup.Items().size())) {
      SetSlotName(m_Styles[kEtcEntry + g].m_FontName, popup.Items()[item - 1]);
      m_Styles[kEtcEntry + g].m_Face = 0;
    }
  }
}

const STYLE_TABLE* CEqPreferenceDialog::Get_Style_Value() {
  ReadStyleGroup();
  return m_Styles;
}

void CEqPreferenceDialog::ChooseRowFont(int row) {
  ui::LPane& popup = Pane(row < kStyleRows ? kFirstRowFont + row : kEtcFont);
  const std::int32_t item = popup.GetValue();
  const std::int32_t blank = static_cast<std::int32_t>(popup.Items().size());
  // The blank item is no font, and a disabled item no choice: choosing one
  // keeps the font as it was.
  if (item < 1 || item >= blank || !popup.IsItemEnabled(item)) {
    const bool unlisted = row < kStyleRows ? m_RowFontUnlisted[row] : m_EtcFontUnlisted;
    if (!unlisted) ShowStyleGroup();
    return;
  }
  const std::string& name = popup.Items()[item - 1];
  // A font chosen is named as the menu names it.
  m_ShownRows[static_cast<std::size_t>(row)].ownName.clear();
  if (row == kStyleRows) {
    m_EtcFontUnlisted = false;
    SetSlotName(m_Styles[kEtcEntry + m_StyleGroup].m_FontName, name);
    return;
  }
  m_RowFontUnlisted[row] = false;
  STYLE_TABLE& entry = m_Styles[kStyleRows * m_StyleGroup + row];
  SetSlotName(entry.m_FontName, name);
  // Every item is a family: its faces are the boxes'.
  EnableIf(kFirstRowBold + row, true);
  EnableIf(kFirstRowItalic + row, true);
  PutQuietly(kFirstRowBold + row, (entry.m_Face & kRowFaceBold) ? 1 : 0);
  PutQuietly(kFirstRowItalic + row, (entry.m_Face & kRowFaceItalic) ? 1 : 0);
}

}  // namespace vorne::dialogs
