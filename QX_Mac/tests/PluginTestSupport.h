// Shared set-up of the plug-in's tests: a private home folder (QX_HOME) so
// that preference and cache files never touch the real user's, a simulated
// host with the plug-in's strings, and the plug-in's context over it.
#pragma once

#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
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
  PluginTest() : context(host) { RegisterPluginStrings(host); }

  std::vector<std::string> AlertTexts() const {
    std::vector<std::string> texts;
    for (const auto& alert : host.Alerts()) texts.push_back(alert.text);
    return texts;
  }
  std::string Text(const char* key) const { return host.Translate(key); }

  ScopedHome home;
  pagehost::sim::SimHost host;
  PluginContext context;
};

}  // namespace vorne::qxplugin::test
