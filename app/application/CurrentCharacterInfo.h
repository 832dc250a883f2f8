#pragma once
// The current-character information: five lines under the equation that
// describe the element at the caret (its font; its size class and style; its
// point size and bounds; the character, symbol or shape; the structure that
// holds it). Read from the editable equation; nothing in it changes.
#include "platform/ui/Pane.h"

#include <array>
#include <optional>
#include <string>

class CEqEdit;

namespace vorne {

// The panes the lines go to, 'ins1' to 'ins5', and their labels 'inf1' to 'inf5'.
inline constexpr std::array<ui::PaneIDT, 5> kCharacterInfoLinePanes = {
    FourCharCodeFromText("ins1"), FourCharCodeFromText("ins2"), FourCharCodeFromText("ins3"),
    FourCharCodeFromText("ins4"), FourCharCodeFromText("ins5")};
inline constexpr std::array<ui::PaneIDT, 5> kCharacterInfoLabelPanes = {
    FourCharCodeFromText("inf1"), FourCharCodeFromText("inf2"), FourCharCodeFromText("inf3"),
    FourCharCodeFromText("inf4"), FourCharCodeFromText("inf5")};

// A line holds at most this many bytes, as a length-prefixed string does.
inline constexpr std::size_t kCharacterInfoLineBytes = 255;

using CharacterInfoLines = std::array<std::string, 5>;  // UTF-8

// The five lines for the equation's caret or selection.
CharacterInfoLines DescribeCurrentCharacter(CEqEdit& equation);

// Writes the lines into the window's 'ins' panes. Nothing changes when the
// preference to show the information is off, there is no equation, or one
// of the five panes is missing.
void UpdateCurrentCharacterInfo(ui::LPane& window, CEqEdit* equation);

}  // namespace vorne
