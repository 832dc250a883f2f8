#include "app/application/FirstPlaces.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vorne {

namespace {

// The toolbars across the top of the screen, never wider than on a wide screen.
constexpr std::int16_t kToolbarLeft = 15;
constexpr std::int16_t kMainToolbarTop = 23;
constexpr std::int16_t kUserToolbarTop = 54;
constexpr std::int16_t kMainToolbarHeight = 30;
constexpr std::int16_t kUserToolbarHeight = 51;  // its buttons over a scroll bar
constexpr std::int16_t kToolbarMaxWidth = 800;
// Kept free at the screen's right edge, so a tool window there can be grabbed.
constexpr std::int16_t kToolWindowRightMargin = 50;
// Windows side by side keep this much screen between their frames.
constexpr std::int16_t kGap = 1;
// The columns' places on a wide screen: the right one just past the toolbars
// (further right when a left-column window is wider than the room between),
// the left one clear of the first document window.
constexpr std::int16_t kRightColumnLeft = 816;
constexpr std::int16_t kLeftColumnMaxLeft = 735;
// The room the left column takes: its widest window (the size window).
// Fixed, so a window placed before the others are made leaves them room.
constexpr std::int16_t kLeftColumnWidth = 190;

struct ToolWindowPlace {
  FloatingWindow which;
  bool rightColumn;
  std::int16_t top;  // the highest it goes; lower when a window above needs the room
};
// In the order they are placed: each one goes under those before it.
constexpr ToolWindowPlace kToolWindowPlaces[] = {
    {FloatingWindow::MathClips, true, 39},
    {FloatingWindow::Nudge, false, 119},
    {FloatingWindow::Colour, true, 262},
    {FloatingWindow::Size, false, 281},
};

std::int16_t S(int v) { return static_cast<std::int16_t>(v); }

Rect FrameAt(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height) {
  return {top, left, S(top + height), S(left + width)};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::optional<WindowToPlace> Find(const std::vector<WindowToPlace>& windows, FloatingWindow which) {
  for (const WindowToPlace& w : windows)
    if (w.which == which) return w;
  return std::nullopt;
}

// Moves `frame` down until it is clear of every obstacle: each move puts its
// title bar under one of them, so at most one move per obstacle.
Rect BelowObstacles(Rect frame, const std::vector<Rect>& obstacles, WindowDecoration decoration) {
  for (std::size_t moves = 0; moves <= obstacles.size(); ++moves) {
    const Rect covered = DecoratedRect(frame, decoration);
    const auto hit =
        std::find_if(obstacles.begin(), obstacles.end(), [&](const Rect& o) { return Overlap(covered, o); });
    if (hit == obstacles.end()) break;
    const std::int16_t down = S(hit->bottom + kGap + decoration.top - frame.top);
    frame.top = S(frame.top + down);
    frame.bottom = S(frame.bottom + down);
  }
  return frame;
}

}  // namespace

Rect DecoratedRect(const Rect& frame, WindowDecoration d) {
  return {S(frame.top - d.top), S(frame.left - d.left), S(frame.bottom + d.bottom), S(frame.right + d.right)};
}

namespace {

struct ToolbarPlaces {
  Rect main, user;
};

// The toolbars' first places. Title bars and borders stay on the screen.
ToolbarPlaces ToolbarFirstPlaces(std::int16_t screensRight, WindowDecoration decoration) {
  const std::int16_t toolbarWidth = std::min(screensRight, kToolbarMaxWidth);
  const std::int16_t toolbarLeft = std::max(kToolbarLeft, decoration.left);
  const Rect main = FrameAt(toolbarLeft, std::max(kMainToolbarTop, decoration.top), toolbarWidth, kMainToolbarHeight);
  const std::int16_t userTop =
      std::max(kUserToolbarTop, S(DecoratedRect(main, decoration).bottom + kGap + decoration.top));
  return {main, FrameAt(toolbarLeft, userTop, toolbarWidth, kUserToolbarHeight)};
}

}  // namespace

Rect ClearOfToolWindows(Rect frame, const std::vector<Rect>& toolWindows, WindowDecoration decoration,
                        const Rect& screen) {
  auto fits = [&](const Rect& r) {
    const Rect covered = DecoratedRect(r, decoration);
    if (covered.top < screen.top || covered.left < screen.left || covered.bottom > screen.bottom ||
        covered.right > screen.right)
      return false;
    return std::none_of(toolWindows.begin(), toolWindows.end(), [&](const Rect& t) { return Overlap(covered, t); });
  };
  if (fits(frame)) return frame;
  if (const Rect below = BelowObstacles(frame, toolWindows, decoration); fits(below)) return below;
  // Left of the tool windows it meets, at its own height.
  Rect left = frame;
  for (std::size_t moves = 0; moves <= toolWindows.size(); ++moves) {
    const Rect covered = DecoratedRect(left, decoration);
    const auto hit =
        std::find_if(toolWindows.begin(), toolWindows.end(), [&](const Rect& t) { return Overlap(covered, t); });
    if (hit == toolWindows.end()) break;
    const std::int16_t by = S(covered.right - hit->left + kGap);
    left.left = S(left.left - by);
    left.right = S(left.right - by);
  }
  return fits(left) ? left : frame;
}

std::optional<Rect> ParseScreenRect(std::string_view text) {
  std::int16_t values[4] = {};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at == end || *at != ' ') return std::nullopt;
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc()) return std::nullopt;
    at = next;
  }
  const Rect rect{values[1], values[0], values[3], values[2]};
  if (at != end || rect.right <= rect.left || rect.bottom <= rect.top) return std::nullopt;
  return rect;
}

std::vector<PlacedWindow> BelowHostMenuBar(std::vector<PlacedWindow> places, const Rect& hostBar,
                                           WindowDecoration decoration) {
  // The main toolbar's place is the highest; every other one lies under it,
  // so one move for all keeps the rule's places apart.
  const Rect highest = DecoratedRect(ToolbarFirstPlaces(kToolbarMaxWidth, decoration).main, decoration);
  const int down = hostBar.bottom + kGap - highest.top;
  // A bar lower on the screen (the host's window not at its top) is left
  // to the user: moving every window below it would push them off.
  if (hostBar.bottom <= hostBar.top || hostBar.right <= hostBar.left || hostBar.top >= highest.bottom || down <= 0)
    return places;
  for (PlacedWindow& place : places) {
    place.frame.top = S(place.frame.top + down);
    place.frame.bottom = S(place.frame.bottom + down);
  }
  return places;
}

Rect ClearOfTitleBars(Rect frame, const std::vector<Rect>& documents, std::int16_t titleHeight,
                      std::int16_t stepRight) {
  // Each step passes one window's title bar: as many steps as windows at most.
  for (std::size_t steps = 0; titleHeight > 0 && steps < documents.size(); ++steps) {
    const auto hidden = std::find_if(documents.begin(), documents.end(), [&](const Rect& d) {
      // The very same place is the cascade starting again, which it may.
      const bool samePlace = d.top == frame.top && d.left == frame.left;
      return !samePlace && d.left < frame.right && frame.left < d.right && d.top <= frame.top &&
             frame.top < d.top + titleHeight;
    });
    if (hidden == documents.end()) break;
    const std::int16_t down = S(hidden->top + titleHeight - frame.top);
    frame = {S(frame.top + down), S(frame.left + stepRight), S(frame.bottom + down), S(frame.right + stepRight)};
  }
  return frame;
}

std::int16_t FirstDocumentTop(std::int16_t cascadeTop, WindowDecoration decoration) {
  // The toolbars reach as far right as a document window: it goes under
  // them, its title bar clear of the user toolbar's bottom border. The
  // screen's width does not move the toolbars' bottom.
  const ToolbarPlaces toolbars = ToolbarFirstPlaces(kToolbarMaxWidth, decoration);
  return std::max(cascadeTop, S(DecoratedRect(toolbars.user, decoration).bottom + kGap + decoration.top));
}

std::vector<PlacedWindow> FirstPlaces(const std::vector<WindowToPlace>& windows, std::int16_t screensRight,
                                      WindowDecoration decoration) {
  std::vector<PlacedWindow> placed;
  // The toolbars' room is kept even when they are not made yet, so a tool
  // window placed before them never lies under them.
  const auto [main, user] = ToolbarFirstPlaces(screensRight, decoration);
  if (Find(windows, FloatingWindow::MainToolbar)) placed.push_back({FloatingWindow::MainToolbar, main});
  if (Find(windows, FloatingWindow::UserToolbar)) placed.push_back({FloatingWindow::UserToolbar, user});
  std::vector<Rect> obstacles = {DecoratedRect(main, decoration), DecoratedRect(user, decoration)};

  // The left column stays at its place, clear of the first document window;
  // the right column makes room for it.
  const std::int16_t pastLeftColumn =
      S(kLeftColumnMaxLeft + kLeftColumnWidth + decoration.right + kGap + decoration.left);
  const std::int16_t rightColumn =
      std::min(S(screensRight - kToolWindowRightMargin),
               std::max({kRightColumnLeft, S(obstacles[1].right + kGap + decoration.left), pastLeftColumn}));
  for (const ToolWindowPlace& p : kToolWindowPlaces) {
    const std::optional<WindowToPlace> w = Find(windows, p.which);
    if (!w) continue;
    // The left column ends, borders and all, before the right one begins.
    const std::int16_t beforeRightColumn = S(rightColumn - decoration.left - kGap - decoration.right - w->width);
    const std::int16_t left =
        p.rightColumn ? rightColumn : std::max(decoration.left, std::min(kLeftColumnMaxLeft, beforeRightColumn));
    const std::int16_t top = std::max(p.top, decoration.top);
    const Rect frame = BelowObstacles(FrameAt(left, top, w->width, w->height), obstacles, decoration);
    placed.push_back({p.which, frame});
    obstacles.push_back(DecoratedRect(frame, decoration));
  }
  return placed;
}

}  // namespace vorne
