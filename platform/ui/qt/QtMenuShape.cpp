#include "platform/ui/qt/QtMenuShape.h"

namespace vorne::ui {

namespace {

// Texts go in with their length, so no text can pass for the marks around it.
void AppendShapeText(std::string& shape, const std::string& text) {
  shape += std::to_string(text.size());
  shape += ':';
  shape += text;
}

void AppendMenuShape(std::string& shape, const LMenuBar& bar, const LMenu& menu, int depth, int maxDepth) {
  if (depth > maxDepth) return;
  shape += '{';
  shape += std::to_string(menu.GetMenuID());
  shape += ',';
  AppendShapeText(shape, menu.Title());
  for (int i = 1; i <= menu.CountItems(); ++i) {
    const MenuItem& item = *menu.Item(i);
    if (item.IsSeparator()) {
      shape += "|-";
      continue;
    }
    if (item.submenu != 0) {
      shape += "|>";
      AppendShapeText(shape, item.text);
      if (const LMenu* sub = bar.FetchMenu(item.submenu)) AppendMenuShape(shape, bar, *sub, depth + 1, maxDepth);
      continue;
    }
    shape += '|';
    shape += std::to_string(menu.CommandFromIndex(i));
    shape += ',';
    shape += std::to_string(static_cast<int>(item.key.key));
    shape += ',';
    shape += std::to_string(item.key.modifiers);
  }
  shape += '}';
}

}  // namespace

std::string BuiltMenuShape(const LMenuBar& bar, const LMenu& menu, int maxDepth) {
  std::string shape;
  AppendMenuShape(shape, bar, menu, 0, maxDepth);
  return shape;
}

}  // namespace vorne::ui
