/*
 * Keeps one plain pointer, null at start and never deleted here, so whoever installs an
 * application must keep it alive.
 */
#include "editor/ApplicationHooks.h"

namespace {
ApplicationHooks* gApplication = nullptr;
}

ApplicationHooks* ed_application() { return gApplication; }

ApplicationHooks* ed_set_application(ApplicationHooks* application) {
  ApplicationHooks* previous = gApplication;
  gApplication = application;
  return previous;
}
