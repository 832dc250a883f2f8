/*
 * Builds the program's menus in code and installs them in a menu bar. Small helpers turn a text, a
 * command number and a key into items, one function per menu lists them in display order, and
 * LoadMenuBar empties the bar and puts the menus in. The size menu differs by unit: one table row
 * gives its identifier, its ten sizes and the unit of its steps, and the toolbar's pop-up list
 * draws on the same row, so the two agree. Commands are plain numbers here, and what they do is
 * decided by whoever receives them.
 */
#include "app/application/MenuBarResource.h"

#include "app/application/WindowCommandNumbers.h"
#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/LatexFormNames.h"
#include "foundation/HUnit.h"

#include <initializer_list>
#include <iterator>
#include <string>

namespace vorne {

using namespace ui;

namespace {

// The modifier sets of the key equivalents. Letters are written in lower case throughout, and
// Shift is given by the set, not by a capital letter.
constexpr std::uint16_t kCmd = kCmdKey;
constexpr std::uint16_t kCmdShift = kCmdKey | kShiftKey;
constexpr std::uint16_t kCmdOption = kCmdKey | kOptionKey;
constexpr std::uint16_t kCmdControl = kCmdKey | kControlKey;

// An item without a key equivalent has key 0; its modifiers are still kCmd, so test the key and
// not the modifiers to see whether there is one.
MenuItem Item(const char* text, CommandT command, char key = 0, std::uint16_t modifiers = kCmd) {
  MenuItem item;
  item.text = text;
  item.command = command;
  item.key = {key, modifiers};
  return item;
}
MenuItem Separator() { return Item("-", kCommandNothing); }
// The item has no command of its own and only names a menu by identifier. That menu has to be
// installed separately with InstallSubmenu, as LoadMenuBar does for both Copy As menus.
MenuItem Submenu(const char* text, ResIDT id) {
  MenuItem item = Item(text, kCommandNothing);
  item.submenu = id;
  return item;
}

// Appends in the order given, and separators take a position like other items. Code that finds an
// item by its position therefore depends on the order of these lists.
LMenu Menu(ResIDT id, const char* title, std::initializer_list<MenuItem> items) {
  LMenu menu(id, title);
  for (const MenuItem& item : items) menu.AppendCommand(item);
  return menu;
}

// clang-format off
LMenu FileMenu() {
  return Menu(kFileMenuID, "File",
              {Item("New", 2, 'n'), Item("Open…", 3, 'o'), Separator(), Item("Close", 4, 'w'),
               Item("Save", 5, 's'), Item("Save As…", 6, 's', kCmdShift), Separator(),
               Item("Import MathML…", 32151), Item("Import TeX…", 32150), Item("Import and Export Options…", 32124),
               Item("Batch Conversion…", 32125), Separator(), Item("Page Setup…", 8, 'p', kCmdShift),
               Item("Print…", 9, 'p'), Separator(), Item("Quit", 10, 'q')});
}

// Three items share a letter with another and differ only in modifiers: Redo is Undo's key with
// Shift, and Paste as Text is Paste's. Convert TeX adds Control to T, because Shift with T is
// taken by Text in the Style menu.
LMenu EditMenu() {
  return Menu(kEditMenuID, "Edit",
              {Item("Undo", 10212, 'z'), Item("Redo", 10213, 'z', kCmdShift), Separator(), Item("Cut", 12, 'x'),
               Item("Copy", 13, 'c'), Item("Paste", 14, 'v'), Item("Paste as Text", 10131, 'v', kCmdShift),
               Item("Clear", 15), Item("Select All", 16, 'a'), Separator(), Submenu("Copy As", kCopyAsMenuID),
               Item("Convert TeX", 10124, 't', kCmdControl), Item("Add to Math Clips", 10100),
               Separator(), Item("Speak Equation", 10139), Item("Ask the Knowledge Engine", 10140), Separator(),
               Item("Palette Shortcut Keys", 10101), Item("Hot Keys…", 10110), Item("Style Sets…", 10112), Item("Preferences…", 10111, ',')});
}

// LaTeX is a submenu inside this submenu, so two levels hang below the Edit menu's Copy As item.
LMenu CopyAsMenu() {
  return Menu(kCopyAsMenuID, "Copy As",
              {Item("TeX", 10123), Item("TeX (Display)", 10129), Submenu("LaTeX", kCopyAsLatexMenuID),
               Item("MathML", 10125), Item("AsciiMath", 10132), Item("Spoken Text", 10133),
               Item("Knowledge-Engine Query", 10135), Separator(), Item("PDF Picture", 10134),
               Item("JPEG Picture", 10136)});
}

// The item texts are the dialogs' own constants, so a form has the same name in the menu and in
// the dialogs.
LMenu CopyAsLatexMenu() {
  return Menu(kCopyAsLatexMenuID, "LaTeX",
              {Item(dialogs::kLatexFormName, 10126), Item(dialogs::kAmsLatexFormName, 10127),
               Item(dialogs::kMediaWikiFormName, 10128), Item(dialogs::kMathOnlyFormName, 10130),
               Item(dialogs::kBracketedMathFormName, 10137)});
}

// The command numbers do not follow the order of the scales: 150% is 10239 and 500% is 10240,
// between neighbours numbered from 10200 on. A scale therefore cannot be worked out from its
// command by counting. The zoom keys = and - take the small step when Option is added.
LMenu ViewMenu() {
  return Menu(kViewMenuID, "View",
              {Item("100%", 10200, '1'), Item("150%", 10239), Item("200%", 10201, '2'), Item("300%", 10202, '3'),
               Item("400%", 10203, '4'), Item("500%", 10240), Item("600%", 10204), Item("800%", 10205, '8'),
               Item("1600%", 10206), Item("3200%", 10207), Separator(), Item("Zoom In", 10209, '=', kCmd),
               Item("Zoom Out", 10208, '-', kCmd), Item("Zoom In a Little", 10225, '=', kCmdOption),
               Item("Zoom Out a Little", 10235, '-', kCmdOption), Item("Zoom In One Point", 10226),
               Item("Zoom Out One Point", 10236), Separator(), Item("Control Marks", 10211), Item("Empty Boxes", 10222),
               Item("Master Baseline", 10232), Item("Baselines", 10220), Item("Bounds", 10221),
               Item("Master Centre Line", 10233), Item("Centre Lines", 10223), Item("Bold Large Symbols", 10224),
               Item("Maximum-Width Line", 10227), Item("Nudged Parts", 10229), Item("Nest Levels", 10231),
               Item("Grey Drawing", 10230), Item("Export Baseline", 10228), Separator(),
               Item("Lay Out Again", 10210), Item("Current-Character Information", 10234), Item("Caret", 10237),
               Item("Remember View Options", 10241)});
}

LMenu StyleMenu() {
  return Menu(kStyleMenuID, "Style",
              {Item("Math", 10400, 'm', kCmdShift), Item("Function", 10401, 'f', kCmdShift),
               Item("Variable", 10402, 'i', kCmdShift), Item("Vector", 10403, 'b', kCmdShift),
               Item("Number", 10404), Item("Text", 10405, 't', kCmdShift), Item("User 1", 10406),
               Item("User 2", 10407), Item("Operator", 10408), Item("Blackboard", 10451),
               Item("Calligraphic", 10452), Item("Fraktur", 10453), Item("Sans Serif", 10454),
               Item("Monospace", 10455),
               Separator(), Item("Plain", 401), Item("Bold", 402, 'b'), Item("Italic", 403, 'i'),
               Item("Bold Italic", 10411), Item("Plain Large Symbol", 10413), Item("Bold Large Symbol", 10414),
               Separator(), Item("Automatic Style 1", 10431), Item("Automatic Style 2", 10432),
               Item("Automatic Style 3", 10433), Item("Automatic Style 4", 10434), Item("Automatic Style 5", 10435),
               Item("Automatic Style 6", 10436), Item("Upright Variables in Words", 10437), Separator(),
               Item("Define Styles…", 10420), Item("Style Dialog…", 10421)});
}

// Close All Windows has the key of the File menu's Close with Shift added.
LMenu FormatMenu() {
  return Menu(kFormatMenuID, "Format",
              {Item("Rule Above Line", 10641), Item("Thin Rule Above", 10643), Item("Thick Rule Above", 10644),
               Separator(), Item("Rule Below Line", 10645), Item("Thin Rule Below", 10647),
               Item("Thick Rule Below", 10648), Separator(), Item("Align Left", 10600), Item("Align Centre", 10601),
               Item("Align Right", 10602), Item("Align at =", 10603), Item("Align at Decimal Point", 10604),
               Item("Align at Comma", 10605), Item("Align at Marker", 10606), Separator(), Item("Align Top", 10610),
               Item("Align Baseline", 10611), Item("Align Bottom", 10612), Separator(), Item("Line Spacing…", 10639),
               Item("Fence Alignment…", 10650), Item("Next Fence Alignment", 10651), Item("Cycle Fence Alignment", 10652),
               Item("Fence Height: Natural", 10653), Item("Fence Height: Taller", 10654),
               Item("Fence Height: Shorter", 10655), Item("Fence Height…", 10656), Item("Fence Type…", 10657),
               Item("Script Alignment…", 10661), Item("Cycle Script Alignment", 10662), Item("Root Alignment…", 10663),
               Item("Cycle Alignment", 10664), Item("Operator Alignment…", 10665),
               Item("Cycle Operator Alignment", 10666), Item("Box Height…", 10670), Item("Cycle Box Height", 10671),
               Item("Variable-Size Integral", 10672), Item("Limits Position", 10673), Separator(),
               Item("Insert Column Left", 10680), Item("Insert Column Right", 10681), Item("Insert Row Above", 10682),
               Item("Insert Row Below", 10683), Item("Delete Column", 10684), Item("Delete Row", 10685),
               Item("Change Matrix…", 10686), Item("New Matrix", 10687), Separator(), Item("Format Dialog", 10613),
               Item("Spacing…", 10620), Item("Matrix and Table…", 10630), Item("Other Format…", 10640),
               Item("Close All Windows", 32110, 'w', kCmdShift)});
}

// Show Colour Window has the same command, 2215, as the item in the Window menu, so a change of
// number has to be made in both places. The same holds for Show Nudge Window, 2216, in the
// Position menu.
LMenu ColourMenu() {
  return Menu(kColourMenuID, "Colour",
              {Item("New Colour…", 10422), Item("Show Colour Window", 2215), Separator(), Item("Black", 20000),
               Item("Colour 1", 20001), Item("Colour 2", 20002), Item("Colour 3", 20003)});
}

LMenu PositionMenu() {
  return Menu(kPositionMenuID, "Position",
              {Item("Nudge Left", 10631, 0), Item("Nudge Right", 10632), Item("Nudge Up", 10633),
               Item("Nudge Down", 10634), Separator(), Item("Remove Nudge", 10636), Item("Position Dialog…", 10450),
               Item("Show Nudge Window", 2216), Separator(), Item("Spacing Dialog…", 10430)});
}

LMenu FontMenu() { return LMenu(kFontMenuID, "Font"); }  // filled from the installed fonts

// The separators count among the fixed items: eleven commands and three separators make the 14 of
// kWindowMenuFixedItems. Adding or removing an item here means changing that constant, or the
// document windows are looked for at the wrong positions.
LMenu WindowMenu() {
  // Items 1 to 14 are fixed; the document windows follow.
  return Menu(kWindowMenuID, "Window",
              {Item("Show Main Toolbar", 2212), Item("Show User Toolbar", 2213), Item("Show Math Clips", 2214),
               Item("Show Colour Window", 2215), Item("Show Nudge Window", 2216), Item("Show Size Window", 2218),
               Separator(), Item("Reset Window Positions", 2219), Item("Show Palettes", 2217),
               Item("Close All Palettes", 2222), Separator(), Item("Remember Window Location", 2220),
               Item("Remember Window Size", 2221), Separator()});
}

LMenu HelpMenu() {
  return Menu(kHelpMenuID, "Help",
              {Item("About Vorne", 1), Separator(), Item("Check for Updates", 2310), Item("Home Page", 2311),
               Item("Online Manual", 2312), Item("Support", 2313)});
}

// clang-format on

// The fixed sizes of each unit's menu (commands 10510 to 10519), read back
// in the edit's unit when chosen. Each is named with the unit's name as the
// dialogs show it; the step items name `stepUnit`'s.
struct UnitSizes {
  // Differs from row to row, so a size menu's identifier also tells its unit.
  ResIDT menuId;
  // The unit named in the +1, +0.1, -1 and -0.1 items. It is the row's own unit except for picas,
  // which step by points.
  char stepUnit;
  bool named;  // the sizes are followed by the unit's name
  // Exactly ten, one for each command from 10510 to 10519. An eleventh would get 10520, which is
  // Other Size….
  const char* sizes[10];
};
// clang-format off
constexpr UnitSizes kUnitSizes[] = {
    {kSizeMenuID, kUnitPoint, true, {"9", "10", "12", "14", "18", "24", "36", "48", "72", "96"}},
    {kSizeMenuQID, kUnitQ, true, {"10", "12", "13", "14", "16", "20", "24", "32", "38", "50"}},
    {kSizeMenuMillimetreID, kUnitMillimetre, true, {"3", "3.5", "4", "5", "6", "8", "10", "12", "16", "20"}},
    {kSizeMenuInchID, kUnitInch, true, {"0.125", "0.15", "0.2", "0.25", "0.3", "0.4", "0.5", "0.75", "1", "1.5"}},
    // Picas are written as picas and points, and step by points.
    {kSizeMenuPicaID, kUnitPoint, false, {"0p9", "0p10", "1p", "1p2", "1p6", "2p", "3p", "4p", "6p", "8p"}},
};
// clang-format on

const UnitSizes& UnitSizesOf(int sizeUnit) {
  // The unit number is used as an index, so the rows must stand in the order of the unit numbers,
  // starting at kUnitPoint. For example, kUnitPoint + 4 takes the fifth row, picas, while
  // kUnitPoint + 5 or a number below kUnitPoint falls back to the first row.
  const int row = sizeUnit - kUnitPoint;
  // Any other unit shows the points menu.
  return row >= 0 && row < static_cast<int>(std::size(kUnitSizes)) ? kUnitSizes[row] : kUnitSizes[0];
}

// Puts a space and the unit's name after each size. Pica sizes stay bare, as the p already tells
// the unit: at 12 points to the pica, 1p6 is 18 points, the same size as the fifth entry of the
// points row.
std::vector<std::string> SizeTexts(const UnitSizes& unit) {
  const std::string name = unit.named ? " " + dialogs::UnitName(unit.stepUnit) : std::string();
  std::vector<std::string> texts;
  for (const char* size : unit.sizes) texts.push_back(size + name);
  return texts;
}

}  // namespace

// Uses the same lookup as SizeMenuForUnit, so the identifier matches the menu built for that unit,
// also when an unknown unit falls back to points.
ResIDT SizeMenuIDForUnit(int sizeUnit) { return UnitSizesOf(sizeUnit).menuId; }

std::vector<std::string> SizePopupItemsForUnit(int sizeUnit) {
  const UnitSizes& unit = UnitSizesOf(sizeUnit);
  std::vector<std::string> items = SizeTexts(unit);
  // Counted from 0, the sizes are entries 0 to 9, the separator is 10, the blank entry 11 and
  // Other… 12. The blank one holds a space until a size is put there.
  for (const char* text : {"-", " ", "Other…"}) items.emplace_back(text);
  return items;
}

// The menu's layout is the same for every unit; only the identifier, the size texts and the step
// names change. Eight named sizes and a separator come first, so the ten unit sizes are items 10
// to 19.
LMenu SizeMenuForUnit(int sizeUnit) {
  const UnitSizes& unit = UnitSizesOf(sizeUnit);
  LMenu menu(unit.menuId, "Size");
  for (const MenuItem& item :
       {Item("Full", 10500), Item("Subscript", 10501), Item("Sub-Subscript", 10502), Item("Symbol", 10503),
        Item("Sub-Symbol", 10504), Item("User 1", 10505), Item("User 2", 10506), Item("User 3", 10507), Separator()})
    menu.AppendCommand(item);
  const std::vector<std::string> sizes = SizeTexts(unit);
  // The command carries only the position in the row, not the size. In the points menu "12" is at
  // i = 2 and gets kCmdFirstMenuSize + 2; in the millimetre menu the same command stands for "4".
  // Reordering a row thus changes what its commands mean.
  for (int i = 0; i < static_cast<int>(sizes.size()); ++i)
    menu.AppendCommand(Item(sizes[static_cast<std::size_t>(i)].c_str(), kCmdFirstMenuSize + i));
  const std::string name = dialogs::UnitName(unit.stepUnit);
  menu.AppendCommand(Separator());
  // The texts are kept in named strings because Item takes a plain character pointer, which has to
  // stay valid while the item is made.
  const std::string up = "+1 " + name, upLittle = "+0.1 " + name, down = "-1 " + name, downLittle = "-0.1 " + name;
  // Only the whole steps have keys, the square brackets with Shift; the tenth steps are reached
  // from the menu alone.
  for (const MenuItem& item : {Item(up.c_str(), 10523, ']', kCmdShift), Item(upLittle.c_str(), 10524),
                               Item(down.c_str(), 10525, '[', kCmdShift), Item(downLittle.c_str(), 10526), Separator(),
                               Item("Other Size…", 10520), Item("Size Unit…", 10530), Item("Define Sizes…", 10521)})
    menu.AppendCommand(item);
  return menu;
}

// Can be called on a bar that already has menus, since it removes these first. The document's own
// unit is not known here, so the size menu starts in points, and the Font menu goes in empty.
void LoadMenuBar(LMenuBar& bar) {
  // Runs over a copy, because RemoveMenu changes the bar's list during the loop.
  for (const LMenu& m : std::vector<LMenu>(bar.Menus())) bar.RemoveMenu(m.GetMenuID());
  for (const LMenu& m : std::vector<LMenu>(bar.Submenus())) bar.RemoveMenu(m.GetMenuID());
  // The size menu stands just before the colour menu: a document's size
  // unit swaps it in that place.
  for (LMenu menu : {FileMenu(), EditMenu(), ViewMenu(), StyleMenu(), FontMenu(), FormatMenu(),
                     SizeMenuForUnit(kUnitPoint), ColourMenu(), PositionMenu(), WindowMenu(), HelpMenu()})
    bar.InstallMenu(std::move(menu));
  // The identifiers must be those named by the Submenu items in EditMenu and CopyAsMenu.
  bar.InstallSubmenu(CopyAsMenu());
  bar.InstallSubmenu(CopyAsLatexMenu());
  // Redo as Linux desktops have it too, beside the key its item shows.
  bar.AddSecondKey(KeyEquivalent{'y', kCmd}, kCmdRedoEdit);
}

}  // namespace vorne
