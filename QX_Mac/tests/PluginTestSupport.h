// Shared set-up of the plug-in's tests: a private home folder (QX_HOME) so
// that preference and cache files never touch the real user's, a simulated
// host with the plug-in's strings, and the plug-in's context over it,
// started on an in-process bus. The editor is a scripted stand-in that
// does not run until the plug-in "launches" it (the spawner starts the
// stand-in instead of a process).
#pragma once

#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXEditEquationTaskThread.h"
#include "QX_Mac/QXStartupShutdown.h"
#include "ScriptedEditor.h"
#include "platform/pagehost/sim/SimHost.h"
#include "platform/tests/ScopedHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vorne::qxplugin::test {

using vorne::test::ReadBytes;
using vorne::test::ScopedHome;
using vorne::test::WriteBytes;

class PluginTest : public ::testing::Test {
 protected:
  PluginTest() : context(host) {
    RegisterPluginStrings(host);
    QXStartupShutdown(context, pluginCenter.get()).Startup();
    context.editor.SetSpawner([this](const std::string&) {
      standIn.Start();
      return std::optional<pid_t>(0);
    });
  }
  // Sets an application path, so that the plug-in may launch the editor:
  // any executable will do, the stand-in spawner starts no process.
  void LetEditorLaunch() { context.pref.applicationPath = "/bin/true"; }

  std::vector<std::string> AlertTexts() const {
    std::vector<std::string> texts;
    for (const auto& alert : host.Alerts()) texts.push_back(alert.text);
    return texts;
  }
  std::string Text(const char* key) const { return host.Translate(key); }
  // The file named by the one alert that says a result was kept because
  // its document had closed; empty when the alerts are not just that one.
  std::string KeptResultOfClosedDocument() const {
    const std::vector<std::string> texts = AlertTexts();
    const std::string lead = kDocumentClosedText;
    if (texts.size() != 1 || !texts[0].starts_with(lead)) return {};
    return texts[0].substr(lead.size());
  }

  ScopedHome home;
  pagehost::sim::SimHost host;
  link::InProcessBus bus;
  ScriptedEditor standIn{bus};
  std::unique_ptr<link::InProcessNotificationCenter> pluginCenter = bus.Connect();
  PluginContext context;
};

}  // namespace vorne::qxplugin::test
