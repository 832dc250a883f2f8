#include "app/application/FirstPlaces.h"

#include <gtest/gtest.h>

#include <string>

namespace vorne {
namespace {

// The content sizes the program's windows come up with.
const std::vector<WindowToPlace> kAllWindows = {
    {FloatingWindow::MainToolbar, 800, 30}, {FloatingWindow::UserToolbar, 800, 51},
    {FloatingWindow::MathClips, 330, 252},  {FloatingWindow::Colour, 330, 290},
    {FloatingWindow::Nudge, 150, 150},      {FloatingWindow::Size, 190, 204},
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

const PlacedWindow* Find(const std::vector<PlacedWindow>& placed, FloatingWindow which) {
  for (const PlacedWindow& p : placed)
    if (p.which == which) return &p;
  return nullptr;
}

// Title bars and borders of no window manager, openbox's, a thick one and
// the desktop back end's assumption, on screens from wide to narrow.
TEST(FirstPlaces, NoTwoWindowsOverlapWithTheirTitleBarsAndBorders) {
  const WindowDecoration decorations[] = {{0, 0, 0, 0}, {22, 1, 1, 1}, {37, 0, 0, 0}, {30, 2, 2, 2}, {26, 4, 4, 4}};
  const std::int16_t screens[] = {1920, 1280, 1024, 700};
  for (const WindowDecoration& d : decorations)
    for (std::int16_t right : screens) {
      SCOPED_TRACE("title " + std::to_string(d.top) + " border " + std::to_string(d.left) + " screen " +
                   std::to_string(right));
      const std::vector<PlacedWindow> placed = FirstPlaces(kAllWindows, right, d);
      ASSERT_EQ(placed.size(), kAllWindows.size());
      for (std::size_t i = 0; i < placed.size(); ++i) {
        const Rect covered = DecoratedRect(placed[i].frame, d);
        EXPECT_GE(covered.left, 0);
        EXPECT_GE(covered.top, 0);
        for (std::size_t j = i + 1; j < placed.size(); ++j)
          EXPECT_FALSE(Overlap(covered, DecoratedRect(placed[j].frame, d)))
              << static_cast<int>(placed[i].which) << " and " << static_cast<int>(placed[j].which);
      }
      // On a screen as wide as the toolbar and both columns every window lies wholly on it.
      if (right >= 1280) {
        for (const PlacedWindow& p : placed) EXPECT_LE(DecoratedRect(p.frame, d).right, right);
      }
    }
}

// Without decoration and on a wide screen the toolbars and the left column
// keep their customary places, the right column starts past the left one's
// widest window; windows only go lower where one above needs the room.
TEST(FirstPlaces, WithoutDecorationTheCustomaryPlacesStay) {
  const std::vector<PlacedWindow> placed = FirstPlaces(kAllWindows, 1024, {});
  const struct {
    FloatingWindow which;
    Rect frame;
  } cases[] = {
      {FloatingWindow::MainToolbar, {23, 15, 53, 815}},  {FloatingWindow::UserToolbar, {54, 15, 105, 815}},
      {FloatingWindow::MathClips, {39, 926, 291, 1256}}, {FloatingWindow::Colour, {292, 926, 582, 1256}},
      {FloatingWindow::Nudge, {119, 735, 269, 885}},     {FloatingWindow::Size, {281, 735, 485, 925}},
  };
  for (const auto& c : cases) {
    const PlacedWindow* p = Find(placed, c.which);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->frame, c.frame) << static_cast<int>(c.which);
  }
}

TEST(FirstPlaces, TheUserToolbarGoesUnderTheMainToolbarsTitleBar) {
  const WindowDecoration openbox{22, 1, 1, 1};
  const std::vector<PlacedWindow> placed = FirstPlaces(kAllWindows, 1280, openbox);
  const Rect main = Find(placed, FloatingWindow::MainToolbar)->frame;
  const Rect user = Find(placed, FloatingWindow::UserToolbar)->frame;
  EXPECT_EQ(main.top, 23);
  // Content, bottom border, a gap, then the user toolbar's title bar.
  EXPECT_EQ(user.top, 23 + 30 + 1 + 1 + 22);
  // The right column starts past the left column's widest window and its borders.
  EXPECT_EQ(Find(placed, FloatingWindow::MathClips)->frame.left, 735 + 190 + 1 + 1 + 1);
}

// The first document window (640 by 400 at the cascade's left, 4) opens
// under the toolbars and left of the tool windows' columns, title bar and
// borders included.
TEST(FirstPlaces, TheFirstDocumentWindowIsClearOfEveryToolWindow) {
  constexpr std::int16_t kCascadeTop = 125, kCascadeLeft = 4, kWidth = 640, kHeight = 400;
  const WindowDecoration decorations[] = {{0, 0, 0, 0}, {22, 1, 1, 1}, {37, 0, 0, 0}, {30, 2, 2, 2}};
  for (const WindowDecoration& d : decorations) {
    SCOPED_TRACE("title " + std::to_string(d.top) + " border " + std::to_string(d.left));
    const std::int16_t top = FirstDocumentTop(kCascadeTop, d);
    EXPECT_GE(top, kCascadeTop);
    const Rect document = DecoratedRect(
        {top, kCascadeLeft, static_cast<std::int16_t>(top + kHeight), static_cast<std::int16_t>(kCascadeLeft + kWidth)},
        d);
    for (const PlacedWindow& p : FirstPlaces(kAllWindows, 1280, d))
      EXPECT_FALSE(Overlap(document, DecoratedRect(p.frame, d))) << static_cast<int>(p.which);
  }
  EXPECT_EQ(FirstDocumentTop(kCascadeTop, {}), kCascadeTop) << "without title bars the cascade keeps its top";
}

// Only the windows asked for are placed, and the toolbars' room stays kept
// when they are not among them.
TEST(FirstPlaces, OnlyTheGivenWindowsArePlacedClearOfTheToolbarsRoom) {
  const WindowDecoration d{30, 2, 2, 2};
  const std::vector<PlacedWindow> placed = FirstPlaces({{FloatingWindow::Nudge, 150, 150}}, 1280, d);
  ASSERT_EQ(placed.size(), 1u);
  const std::vector<PlacedWindow> all = FirstPlaces(kAllWindows, 1280, d);
  EXPECT_EQ(placed[0].frame, Find(all, FloatingWindow::Nudge)->frame);
  EXPECT_TRUE(FirstPlaces({}, 1280, d).empty());
}

// A document window put where the user moved a tool window goes below it, or
// left of it where there is no room below; where neither fits it stays.
TEST(FirstPlaces, ADocumentWindowGoesClearOfTheToolWindowsShown) {
  const WindowDecoration decoration{24, 1, 1, 1};
  const Rect screen{0, 0, 1080, 1920};
  const Rect toolbar = DecoratedRect(Rect{100, 0, 149, 800}, decoration);
  const Rect clips = DecoratedRect(Rect{40, 900, 1000, 1100}, decoration);
  struct Case {
    const char* name;
    Rect frame;
    Rect expected;
  };
  // clang-format off
  const Case cases[] = {
      {"clear already", Rect{300, 10, 500, 600}, Rect{300, 10, 500, 600}},
      {"under the toolbar", Rect{156, 14, 356, 614}, Rect{175, 14, 375, 614}},
      {"under the clips, no room below", Rect{300, 500, 500, 1000}, Rect{300, 397, 500, 897}},
      {"too tall for the screen", Rect{130, 14, 1079, 614}, Rect{130, 14, 1079, 614}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect placed = ClearOfToolWindows(c.frame, {toolbar, clips}, decoration, screen);
    EXPECT_EQ(placed, c.expected) << placed.top << "," << placed.left << "," << placed.bottom << "," << placed.right;
  }
}

// The host's title and menu bar across the screen's top (Scribus
// maximised under openbox), a short bar at the top left, one wholly above
// the screen and one lower on it: every window clear of the
// bar where it reaches into the toolbars' strip, all moved by one amount.
TEST(FirstPlaces, BelowTheHostsMenuBarAllMoveTogether) {
  const WindowDecoration d{22, 1, 1, 1};
  const struct {
    Rect bar;
    bool moved;
  } cases[] = {
      {{0, 0, 60, 1280}, true},
      {{0, 0, 50, 300}, true},
      {{-30, 0, -1, 1280}, false},
      {{400, 0, 450, 1280}, false},
  };
  const std::vector<PlacedWindow> first = FirstPlaces(kAllWindows, 1280, d);
  for (const auto& c : cases) {
    SCOPED_TRACE("bar bottom " + std::to_string(c.bar.bottom) + " top " + std::to_string(c.bar.top));
    const std::vector<PlacedWindow> placed = BelowHostMenuBar(first, c.bar, d);
    ASSERT_EQ(placed.size(), first.size());
    const int down = placed[0].frame.top - first[0].frame.top;
    EXPECT_EQ(down > 0, c.moved);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].frame.top - first[i].frame.top, down);
      EXPECT_EQ(placed[i].frame.left, first[i].frame.left);
      if (c.moved) {
        EXPECT_FALSE(Overlap(DecoratedRect(placed[i].frame, d), c.bar));
      }
    }
  }
}

TEST(FirstPlaces, AScreenRectIsReadOnlyWhole) {
  EXPECT_EQ(ParseScreenRect("0 -5 1280 60"), (Rect{-5, 0, 60, 1280}));
  for (const char* bad :
       {"", "0 0 1280", "0 0 1280 60 ", "0 0 1280 x", "0,0,1280,60", "10 60 5 70", "0 60 10 60", "0 0 99999 60"})
    EXPECT_EQ(ParseScreenRect(bad), std::nullopt) << bad;
}

// A new document window never hides an open one's title bar: one whose top
// lies less than a title bar above it is passed by a title bar's height.
TEST(FirstPlaces, ANewDocumentWindowLeavesEveryTitleBarSeen) {
  constexpr std::int16_t kTitle = 24, kStep = 10;
  const Rect first{175, 4, 575, 644};
  struct Case {
    const char* name;
    Rect frame;
    std::vector<Rect> open;
    Rect expected;
  };
  // clang-format off
  const Case cases[] = {
      {"a cascade step below", Rect{150, 14, 550, 654}, {Rect{125, 4, 525, 644}}, Rect{150, 14, 550, 654}},
      {"4 pixels below the first", Rect{179, 14, 579, 654}, {first}, Rect{199, 24, 599, 664}},
      {"level with it", Rect{175, 14, 575, 654}, {first}, Rect{199, 24, 599, 664}},
      {"past two windows", Rect{179, 14, 579, 654}, {first, Rect{199, 30, 599, 670}},
       Rect{223, 34, 623, 674}},
      {"beside it, not over it", Rect{179, 700, 579, 1340}, {first}, Rect{179, 700, 579, 1340}},
      {"above it", Rect{160, 14, 560, 654}, {first}, Rect{160, 14, 560, 654}},
      {"the very same place", first, {first}, first},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect placed = ClearOfTitleBars(c.frame, c.open, kTitle, kStep);
    EXPECT_EQ(placed, c.expected) << placed.top << "," << placed.left << "," << placed.bottom << "," << placed.right;
  }
  EXPECT_EQ(ClearOfTitleBars(Rect{179, 14, 579, 654}, {first}, 0, kStep), (Rect{179, 14, 579, 654}))
      << "no title bars, nothing to pass";
}

}  // namespace
}  // namespace vorne
