/*
 * Maps the one-based item numbers of the options pop-ups to values and back, and builds the texts
 * they show. The texts and the lookups for resolutions and scales read the same arrays, so an
 * item's text and value stay in step. The functions keep no state.
 */
#include "app/dialogs/ImportExportOptionsTables.h"
#include "app/dialogs/LatexFormNames.h"

#include <array>
#include <cctype>

namespace vorne::dialogs {

namespace {

// Item n (from 1) is entry n - 1; 0 marks a separator.
constexpr std::array<int, 15> kResolutions = {72, 144, 216, 288, 360, 576, 0, 96, 100, 150, 200, 300, 600, 0, 0};
// Must agree with the zeros in kResolutions. Item 15 is also 0 there but is a real choice, "As
// drawn", and not a separator.
constexpr int kFirstSeparator = 7, kSecondSeparator = 14, kLastResolutionItem = 15;
constexpr std::array<int, 11> kScalePresets = {50, 100, 125, 150, 200, 300, 400, 500, 600, 700, 800};
constexpr const char* kPackageNames[] = {
    "color", "latexsym", "mathabx", "txfonts", "pxfonts", "wasysym", "MnSymbol", "mathdesign (utopia)", "eurosym"};

bool IsResolutionSeparator(int item) { return item == kFirstSeparator || item == kSecondSeparator; }

}  // namespace

std::vector<std::string> ResolutionItems() {
  std::vector<std::string> items;
  for (int item = 1; item <= kLastResolutionItem; ++item) {
    if (IsResolutionSeparator(item))
      items.push_back(kSeparatorItem);
    else if (item == kLastResolutionItem)
      items.push_back("As drawn");
    else
      items.push_back(std::to_string(kResolutions[static_cast<std::size_t>(item - 1)]) + " dpi");
  }
  return items;
}

// Separators are skipped before comparing, so 0 finds item 15 and not item 7; 300 finds item 12.
std::optional<int> ResolutionItemOf(int dpi) {
  for (int item = 1; item <= kLastResolutionItem; ++item)
    if (!IsResolutionSeparator(item) && kResolutions[static_cast<std::size_t>(item - 1)] == dpi) return item;
  return std::nullopt;
}

std::optional<int> ResolutionOfItem(int item) {
  if (item < 1 || item > kLastResolutionItem || IsResolutionSeparator(item)) return std::nullopt;
  return kResolutions[static_cast<std::size_t>(item - 1)];
}

// The eleven presets are followed by the separator as item 12 and the stored value as item 13,
// which starts with the factory scale's text.
std::vector<std::string> ScalePresetItems() {
  std::vector<std::string> items;
  for (int percent : kScalePresets) items.push_back(ScaleItemText(percent));
  items.push_back(kSeparatorItem);
  items.push_back(ScaleItemText(kFactoryScale));
  return items;
}

std::optional<int> ScaleOfPresetItem(int item) {
  if (item < 1 || item > static_cast<int>(kScalePresets.size())) return std::nullopt;
  return kScalePresets[static_cast<std::size_t>(item - 1)];
}

// 200 gives item 5, though item 13 may show the same text; 175 matches no preset and gives item
// 13.
int ScaleItemOf(int percent) {
  for (std::size_t i = 0; i < kScalePresets.size(); ++i)
    if (kScalePresets[i] == percent) return static_cast<int>(i) + 1;
  return kScaleStoredItem;
}

std::string ScaleItemText(int percent) { return std::to_string(percent) + "%"; }

std::uint32_t PackageBitOfItem(int item) {
  if (item < kFirstPackageItem || item > kLastPackageItem) return 0;
  // Item 3 gives 1 << 1 = 2 and item 11 gives 1 << 9 = 512. The order of kPackageNames therefore
  // fixes which bit a package has.
  return 1u << (item - 2);
}

std::vector<std::string> PackageItems() {
  std::vector<std::string> items = {"None", "Chosen packages"};
  for (const char* name : kPackageNames) items.push_back(name);
  return items;
}

// The position is the value itself, with the separator taking 8, so moving an entry changes what a
// stored number means.
std::vector<std::string> ClipboardTextItems() {
  return {"MathML",    kAmsLatexFormName, kLatexFormName, "Plain TeX",    kMediaWikiFormName,
          "AsciiMath", "Spoken math",     kSeparatorItem, "Equation text"};
}
std::vector<std::string> MathMLFormatItems() { return {"No namespace", "Prefix m:", "Default namespace"}; }
std::vector<std::string> MathMLEntityItems() { return {"Numeric references", "Names where usual", "Names"}; }
std::vector<std::string> NewLineItems() { return {"LF (Unix)", "CR (classic Mac)", "CR LF (Windows)"}; }
std::vector<std::string> MathModeItems() { return {"In line", "Display"}; }
std::vector<std::string> AsciiDelimiterItems() { return {"None", "Backquotes", "amath … endamath", "amath before"}; }

bool IsSpeechLinkAllowed(const std::string& link) {
  auto startsWith = [&](const char* scheme) {
    const std::string s(scheme);
    if (link.size() <= s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(link[i])) != s[i]) return false;
    return true;
  };
  for (char c : link)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return startsWith("http://") || startsWith("https://");
}

}  // namespace vorne::dialogs
