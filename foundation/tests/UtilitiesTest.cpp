/*
 * Exercises small helpers for keys, screens, pictures, text, links, the scrap and alerts, mostly
 * against platform state that the tests control. They set that state up, call the helper and read
 * its result or what the platform recorded, such as beeps, opened links and shown alerts. Keys,
 * screens and the scrap are set through free functions, so the tests put them back at the end; the
 * link opener and the alerts are replaced by scoped objects instead.
 */
#include "foundation/Utilities.h"

#include "foundation/HMemory.h"
#include "foundation/StoredResource.h"
#include "foundation/tests/ResourceFileFixture.h"
#include "platform/core/ByteOrder.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Screens.h"
#include "platform/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using vorne::Rect;

TEST(Utilities, ModifiersAndKeys) {
  EXPECT_TRUE(is_command_key(0x0100));
  EXPECT_TRUE(is_shift_key(0x0200));
  EXPECT_TRUE(is_alphaLock_key(0x0400));
  EXPECT_TRUE(is_option_key(0x0800));
  EXPECT_TRUE(is_control_key(0x1000));
  EXPECT_FALSE(is_command_key(0x0200));
  // From 0x1234C1 the character is the lowest byte, C1, read as signed (-63), and the key code is
  // the byte above it, 34; the 12 is ignored.
  EXPECT_EQ(get_char_code(0x1234C1), static_cast<signed char>(0xC1));
  EXPECT_EQ(get_key_code(0x1234C1), 0x34);
  vorne::ReleaseAllKeys();
  EXPECT_EQ(is_pressed(53), 0);
  vorne::SetKeyDown(53, true);
  EXPECT_EQ(is_pressed(53), 1);
  vorne::ReleaseAllKeys();
  EXPECT_EQ(is_pressed(500), 0);
}

TEST(Utilities, MoveRectInsideScreenBound) {
  vorne::SetScreenRects({Rect{0, 0, 800, 1000}, Rect{-100, 1000, 600, 1600}});
  Rect bound;
  GetScreenBound(bound);
  // Rectangles list top, left, bottom, right, so the two screens join to the smallest top and left
  // and the largest bottom and right.
  EXPECT_TRUE((bound == Rect{-100, 0, 800, 1600}));

  struct Case {
    Rect in;
    Rect out;
    long beeps;
  };
  // clang-format off
  const Case cases[] = {
      {{100, 100, 200, 300}, {100, 100, 200, 300}, 0},     // already inside
      {{100, 300, 200, 100}, {100, 300, 200, 350}, 1},     // right < left: 50 wide, beep
      {{100, 1500, 200, 1700}, {100, 1400, 200, 1600}, 0}, // moved left
      {{10, 2, 20, 12}, {10, 20, 20, 30}, 0},              // kept clear of the left edge
      {{0, 0, 2000, 100}, {-50, 20, 800, 120}, 0},         // taller than the screens: shrunk, then moved
      {{-200, 100, -150, 200}, {-78, 100, -28, 200}, 0},   // kept clear of the top edge
  };
  // clang-format on
  for (const auto& c : cases) {
    vorne::ResetBeepCount();
    Rect r = c.in;
    // The margins 20 and 22 apply to the left and top of the joined screens: left 0 + 20 = 20 and
    // top -100 + 22 = -78, as the fourth and sixth cases expect. The right and bottom edges take
    // none: a right edge of 1700 comes back to 1600.
    MoveRectInsideScreenBound(r, 20, 22);
    EXPECT_TRUE(r == c.out) << r.top << "," << r.left << "," << r.bottom << "," << r.right;
    EXPECT_EQ(vorne::BeepCount(), c.beeps);
  }
  vorne::SetScreenRects({});
  GetScreenBound(bound);
  EXPECT_TRUE((bound == Rect{}));
  vorne::ResetScreenRects();
}

TEST(Utilities, PictureAndIconFrames) {
  char** pict = new_handle_clear(12);
  vorne::WriteBE16(*pict + 2, 10);   // top
  vorne::WriteBE16(*pict + 4, 20);   // left
  vorne::WriteBE16(*pict + 6, 110);  // bottom
  vorne::WriteBE16(*pict + 8, 70);   // right
  Rect r{1, 1, 1, 1};
  // The frame is read from four big-endian words starting at offset 2 and moved to the origin: 110
  // - 10 = 100 high and 70 - 20 = 50 wide.
  EXPECT_TRUE(get_picture_rect(reinterpret_cast<vorne::PicHandle>(pict), &r));
  EXPECT_TRUE((r == Rect{0, 0, 100, 50}));
  // Four bytes end before the frame does, so the call fails and clears the rectangle.
  set_handle_size(pict, 4);
  EXPECT_FALSE(get_picture_rect(reinterpret_cast<vorne::PicHandle>(pict), &r));
  EXPECT_TRUE((r == Rect{}));
  EXPECT_FALSE(get_picture_rect(nullptr, &r));
  dispose_handle(pict);

  char** record = new_handle_clear(sizeof(vorne::CIcon));
  reinterpret_cast<vorne::CIcon*>(*record)->iconPMap.bounds = Rect{5, 5, 37, 21};
  EXPECT_TRUE(get_icon_rect(reinterpret_cast<vorne::CIconHandle>(record), &r));
  EXPECT_TRUE((r == Rect{0, 0, 32, 16}));
  Rect kept{9, 9, 9, 9};
  EXPECT_FALSE(get_icon_rect(nullptr, &kept));
  EXPECT_TRUE((kept == Rect{9, 9, 9, 9}));
  dispose_handle(record);
}

TEST(Utilities, MacRomanUrlAndScrap) {
  EXPECT_EQ(Unicode2MacRoman(0x20AC), 0xDB);
  EXPECT_EQ(Unicode2MacRoman(0x0100), 0);
  EXPECT_EQ(Unicode2MacRoman('a'), 'a');
  EXPECT_EQ(MacRoman2Unicode(0xBD), 0x03A9);
  EXPECT_EQ(MacRoman2Unicode(0x100), 0);

  vorne::ScopedRecordingUrlOpener opener;
  // Only the first 19 characters count, which ends the address right after its host.
  EXPECT_EQ(LaunchURL("https://example.org/abcdef", 19), 0);
  EXPECT_EQ(LaunchURL(reinterpret_cast<const unsigned char*>("\x0Ehttp://x.org/y")), 0);
  EXPECT_EQ(LaunchURL("-option", 7), vorne::kUrlRefused);
  EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.org", "http://x.org/y"}));

  vorne::ScrapRef scrap = nullptr;
  vorne::GetCurrentScrap(&scrap);
  vorne::ClearCurrentScrap();
  const auto text = vorne::FourCharCodeFromText("TEXT");
  unsigned char has = 7;
  EXPECT_EQ(ScrapHasFlavor(scrap, text, &has), 0);
  EXPECT_EQ(has, 0);
  // Not a real handle: a call that read or freed the old value here would likely crash.
  char** data = reinterpret_cast<char**>(1);
  EXPECT_EQ(GetScrapFlavorDataH(scrap, text, &data), vorne::noTypeErr);
  vorne::PutScrapFlavor(scrap, text, 0, 3, "abc");
  EXPECT_EQ(ScrapHasFlavor(scrap, text, &has), 0);
  EXPECT_EQ(has, 1);
  EXPECT_EQ(GetScrapFlavorDataH(scrap, text, &data), 0);
  EXPECT_EQ(std::string(*data, get_handle_size(data)), "abc");
  dispose_handle(data);
  has = 7;
  EXPECT_EQ(ScrapHasFlavor(nullptr, text, &has), vorne::paramErr);
  EXPECT_EQ(has, 7);
  vorne::ClearCurrentScrap();
}

using UtilityAlerts = ResourceFileFixture;

TEST_F(UtilityAlerts, AlertsFromListsAndFormats) {
  // A two-byte count of 2, then each string behind its length byte: 2 + 6 + 7 = 15 bytes. The size
  // is passed because the first byte is zero and would end the text at once.
  std::string list("\0\2\5First\6Second", 15);
  ASSERT_EQ(WritePlainResource(vorne::kStringListType, 201, nullptr, list.data(), static_cast<long>(list.size())), 1);
  vorne::ScopedHeadlessAlerts alerts;
  alerts->ScriptAnswers({2});
  // Strings are counted from 1. The scripted 2 answers this alert only; the later ones return 1.
  EXPECT_EQ(NoteAlertToUser(201, 2), 2);
  EXPECT_EQ(CautionAlertToUser(201, 1, 300), 1);
  unsigned char message[] = "\3Hey";
  EXPECT_EQ(CautionAlertToUser(message, 301), 1);
  EXPECT_EQ(say_alert("%d%% of %s", 50, "it"), 1);
  EXPECT_EQ(say_notify("%s", std::string(2000, 'x').c_str()), 1);
  const auto& shown = alerts->Shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].params[0], "Second");
  EXPECT_EQ(shown[0].alertId, 129);
  EXPECT_EQ(shown[0].kind, vorne::AlertKind::Note);
  EXPECT_EQ(shown[1].params[0], "First");
  EXPECT_EQ(shown[1].alertId, 300);
  EXPECT_EQ(shown[2].params[0], "Hey");
  EXPECT_EQ(shown[3].params[0], "50% of it");
  EXPECT_EQ(shown[3].alertId, 20000);
  EXPECT_EQ(shown[4].params[0].size(), 254u) << "long messages are cut to 254 characters";
  EXPECT_EQ(shown[4].alertId, 20001);
}

}  // namespace
