#pragma once
// What the plug-in keeps for as long as it is loaded: its host, its two
// preference records, its table of request threads and the editor's
// process. Every operation takes it, so nothing of the plug-in lives in
// globals.
#include "QX_Mac/EditorProcess.h"
#include "QX_Mac/Preferences.h"
#include "QX_Mac/RequestThread.h"
#include "QX_Mac/ThreadManager.h"
#include "platform/pagehost/PageHost.h"

namespace vorne::qxplugin {

struct PluginContext {
  explicit PluginContext(pagehost::PageHost& h) : host(h), threads(h) {}
  PluginContext(const PluginContext&) = delete;
  PluginContext& operator=(const PluginContext&) = delete;

  pagehost::PageHost& host;
  Preferences pref;         // the plug-in preferences, defaults until loaded
  EqConversionPref eqPref;  // the conversion preferences, empty until read
  ThreadManager threads;
  EditorProcess editor;
  // Makes the request threads; empty: the plain request thread.
  RequestThreadFactory makeRequestThread;
};

}  // namespace vorne::qxplugin
