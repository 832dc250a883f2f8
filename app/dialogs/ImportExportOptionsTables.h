#pragma once
// The item tables of the options dialog's pop-ups: what each item stands for
// and the texts the pop-ups show. A separator item is the text "-".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorne::dialogs {

inline constexpr const char* kSeparatorItem = "-";

// Image resolution (dots per inch): items 1-6 and 8-13 and 15, with
// separators at 7 and 14.
std::vector<std::string> ResolutionItems();
// The item that shows `dpi`; none when no item does.
std::optional<int> ResolutionItemOf(int dpi);
// The resolution of an item; none for a separator or an item out of range.
std::optional<int> ResolutionOfItem(int item);

// Scale pop-ups: eleven presets, a separator and the stored value.
inline constexpr int kScaleStoredItem = 13;
inline constexpr int kScaleSeparatorItem = 12;
inline constexpr int kFactoryScale = 200;  // the Default button's scale, item 5
inline constexpr int kDefaultScaleItem = 5;
// The range a scale is kept in when taken back, in percent.
inline constexpr int kLeastScale = 50;
inline constexpr int kGreatestScale = 800;
std::vector<std::string> ScalePresetItems();
// The preset of items 1 to 11; none for any other item.
std::optional<int> ScaleOfPresetItem(int item);
// The preset item equal to `percent`, else the stored-value item.
int ScaleItemOf(int percent);
std::string ScaleItemText(int percent);

// LaTeX packages: item 1 none, item 2 "chosen packages", items 3 to 11 one
// bit each (2 to 512).
inline constexpr int kPackageNoneItem = 1;
inline constexpr int kPackageChosenItem = 2;
inline constexpr int kFirstPackageItem = 3;
inline constexpr int kLastPackageItem = 11;
std::uint32_t PackageBitOfItem(int item);  // 0 outside items 3 to 11
std::vector<std::string> PackageItems();

std::vector<std::string> ClipboardTextItems();  // item = value
std::vector<std::string> MathMLFormatItems();   // item = value + 1
std::vector<std::string> MathMLEntityItems();
std::vector<std::string> NewLineItems();
std::vector<std::string> MathModeItems();
std::vector<std::string> AsciiDelimiterItems();

// Only web links may carry spoken text out: another scheme could start a
// program through the desktop's opener.
bool IsSpeechLinkAllowed(const std::string& link);

}  // namespace vorne::dialogs
