#pragma once
// The class registry: a window description names each pane's class by a
// four-character identifier; the registry maps it to the function that makes
// the pane. A later registration of an identifier replaces the earlier.
// Window descriptions are registered by number and made into windows here.
#include "platform/ui/PaneDescription.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <vector>

namespace vorne::ui {

class LCommander;

struct PaneCreation {
  const PaneDescription& description;
  const WindowDescription* window;  // set when the pane is a window
  LCommander* super;                // a window's commander
};

using PaneCreator = std::function<std::unique_ptr<LPane>(const PaneCreation&)>;

class URegistrar {
 public:
  static void RegisterClass(ClassIDT id, PaneCreator creator);
  static bool IsRegistered(ClassIDT id);
  // The identifiers in the order they were first registered.
  static std::vector<ClassIDT> RegisteredClasses();
  // Null when the class is not registered.
  static std::unique_ptr<LPane> CreateObject(const PaneCreation& creation);
  // A pane with the sub-panes its description holds (a view that makes its
  // own sub-panes gets none); null when a class is missing.
  static std::unique_ptr<LPane> CreatePaneTree(const PaneDescription& description);
  static void Reset();  // forgets every class (tests, end of run)

  // The toolkit's own classes: views, windows, dialogs and the standard controls.
  static void RegisterStandardClasses();
};

class UReanimator {
 public:
  static void RegisterWindowDescription(WindowDescription description);
  static const WindowDescription* FindWindowDescription(ResIDT id);
  // The numbers of every registered description, ascending.
  static std::vector<ResIDT> RegisteredWindowDescriptions();
  static void ResetWindowDescriptions();
  // Makes the window of description `id` with all its panes and puts it on
  // the desktop (hidden unless described visible); null when the description
  // or a class is missing.
  static LWindow* CreateWindow(ResIDT id, LCommander* super);
};

// A register helper: the creator of a pane class T made from its description.
template <typename T>
PaneCreator PaneCreatorFor() {
  return [](const PaneCreation& c) -> std::unique_ptr<LPane> { return std::make_unique<T>(c.description); };
}
template <typename T>
PaneCreator WindowCreatorFor() {
  return [](const PaneCreation& c) -> std::unique_ptr<LPane> {
    if (!c.window) return nullptr;
    return std::make_unique<T>(*c.window, c.super);
  };
}

}  // namespace vorne::ui
