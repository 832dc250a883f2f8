// Which button a key presses and where its tip shows, on the US layout and
// on a layout whose keys give other characters.
#include "app/widgets/ButtonKeys.h"
#include "editor/HotKeys.h"
#include "platform/ui/KeyCodes.h"

#include <gtest/gtest.h>

namespace vorne::widgets {
namespace {

using namespace ui;

std::uint16_t KeyOf(char c) { return ButtonKeyOf(KeyCodeForCharacter(c)); }

TEST(ButtonKeys, KeysNameButtonsAndTips) {
  const Point fallback{40, 77};
  const struct {
    std::uint16_t key;
    bool shift, control;
    int button;
    Point tip;
  } cases[] = {
      {KeyOf('1'), false, false, 1, {15, 20}},
      {KeyOf('0'), false, false, 10, {15, 326}},
      {KeyOf('a'), false, false, 11, {15, 360}},
      {KeyOf('z'), false, false, 36, {15, 1210}},
      {KeyOf('1'), true, false, 37, {15, 34 * 37 - 14}},
      {KeyOf('z'), true, false, 72, {15, 34 * 72 - 14}},
      {KeyOf('1'), true, true, 1, {15, 20}},
      {KeyOf('1'), false, true, 1, {15, 20}},
      {ButtonKeyOf(kKeyCodeTab), false, false, kButtonTab, fallback},
      {ButtonKeyOf(kKeyCodeTab), true, false, 36, {15, 1210}},
      {ButtonKeyOf(kKeyCodeLeftArrow), false, false, kButtonLeft, {15, 34 * 100 - 14}},
      {ButtonKeyOf(kKeyCodeDownArrow), true, false, kButtonDown + 36, {15, 34 * 139 - 14}},
      // A key that presses no button stays so with Shift: no tip far off the line.
      {ButtonKeyOf(kKeyCodeEscape), false, false, kNoButton, {15, 20}},
      {ButtonKeyOf(kKeyCodeEscape), true, false, kNoButton, {15, 20}},
      {KeyOf('-'), true, false, kNoButton, {15, 20}},
  };
  for (const auto& c : cases) {
    Point tip{-1, -1};
    const ButtonKeysHeld held{c.shift, c.control};
    EXPECT_EQ(WhatIsTheButtonNumber(c.key, held), c.button) << (c.key >> 8) << " shift " << c.shift;
    EXPECT_EQ(ButtonNumberAndLocation(tip, c.key, fallback, held), c.button);
    EXPECT_EQ(tip.v, c.tip.v) << (c.key >> 8);
    EXPECT_EQ(tip.h, c.tip.h) << (c.key >> 8);
  }
}

// A layout where the key of 1 gives 'q' and the key of q gives '1', and one
// key gives a character beyond ASCII.
class SwappedLayout : public KeyCodeMap {
 public:
  int CharacterFor(std::uint8_t keyCode) const override {
    if (keyCode == KeyCodeForCharacter('1')) return 'q';
    if (keyCode == KeyCodeForCharacter('q')) return '1';
    if (keyCode == KeyCodeForCharacter(';')) return 0xE9;  // e acute in Latin-1
    return CharacterForKeyCode(keyCode) ? CharacterForKeyCode(keyCode) : -1;
  }
};

TEST(ButtonKeys, TheButtonFollowsTheLayoutsCharacterNotTheKey) {
  const SwappedLayout layout;
  const KeyCodeMap* previous = ed_set_key_code_map(&layout);
  EXPECT_EQ(GetCharCodeFromKeyCode(static_cast<std::uint8_t>(KeyCodeForCharacter('1'))), 'q');
  EXPECT_EQ(WhatIsTheButtonNumber(KeyOf('1'), {}), 11 + ('q' - 'a'));
  EXPECT_EQ(WhatIsTheButtonNumber(KeyOf('q'), {}), 1);
  // Letters and digits are ASCII only: no locale decides about the others.
  EXPECT_EQ(WhatIsTheButtonNumber(KeyOf(';'), {}), kNoButton);
  ed_set_key_code_map(previous);
}

}  // namespace
}  // namespace vorne::widgets
