#pragma once
// What the editor asks of the application around it. There is one
// application per process; without one installed the request does nothing.
class ApplicationHooks {
 public:
  virtual ~ApplicationHooks() = default;
  // Opens the preferences dialog on the tab the preferences name.
  virtual void DoPreferences() = 0;
};

// The installed application, or null.
ApplicationHooks* ed_application();
// Installs the application (null removes it); returns the previous one.
ApplicationHooks* ed_set_application(ApplicationHooks* application);
