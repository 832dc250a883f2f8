#pragma once
// The plug-in's start-up and shut-down: at start-up it reads its two
// preference files, clears its request slots and starts listening for the
// editor's answers on the session bus; at shut-down it stops listening.
namespace vorne::link {
class NotificationCenter;
}

namespace vorne::qxplugin {

struct PluginContext;

class QXStartupShutdown {
 public:
  // `center` is the session bus (null when there is none: nothing is
  // observed, and requests find no editor).
  QXStartupShutdown(PluginContext& context, link::NotificationCenter* center) : m_Context(context), m_Center(center) {}
  void Startup();
  void Shutdown();

 private:
  PluginContext& m_Context;
  link::NotificationCenter* m_Center;
};

}  // namespace vorne::qxplugin
