#pragma once
// The style-set submenu of the plug-in menu: rebuilt each time before it
// shows, one action per entry of the style-set list. Choosing a style set
// applies it to the selected equation (offered while one is selected). The menu removes exactly the actions
// and items its own last rebuild added.
#include "platform/pagehost/PageHost.h"

#include <string>
#include <vector>

namespace vorne::qxplugin {

struct PluginContext;

// Entry i of the list is action kFirstStyleSetAction + i; separators share
// one action.
inline constexpr pagehost::ActionId kFirstStyleSetAction = 0x7D232;
inline constexpr pagehost::ActionId kStyleSetSeparatorAction = 0x7D212;
// The submenu lists at most this many style sets (one per request slot),
// so its actions stay within a range of their own.
inline constexpr std::size_t kMaxStyleSetMenuSets = 200;
inline constexpr const char* kStyleSetActionArea = "KBSCE Other";

class QXStyleSetMenu {
 public:
  explicit QXStyleSetMenu(PluginContext& context) : m_Context(context) {}
  void RebuildMenu();

  std::string MenuPath() const;
  std::string SeparatorPath() const { return MenuPath() + ":-"; }
  std::size_t RegisteredCount() const { return m_Registered.size(); }

 private:
  PluginContext& m_Context;
  // What the last rebuild added: each action and whether it is a separator.
  struct Added {
    pagehost::ActionId action;
    bool separator;
  };
  std::vector<Added> m_Registered;
};

}  // namespace vorne::qxplugin
