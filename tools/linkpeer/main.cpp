// vorne_link_peer [--timeout S] [--qxf FILE] [--data FILE] [--save-eps FILE]
//                 [--save-pic FILE] [--raise] [--post-driver SCRIPT] KEY=VALUE...
// Posts one request of the page-layout link to the editor that owns
// org.vorne.Editor on the session bus, waits for its answer and prints the
// answer's keys, one "KEY=VALUE" a line (6-bit payloads by their length).
// A VALUE written "n:NUMBER" is sent as a 16-bit number, "u:NUMBER" as an
// unsigned 32-bit one, anything else as text. --qxf sends the equation file
// as QXF_6bit, --data the file's bytes as DATA_6bit; --save-eps and
// --save-pic write the decoded result. --raise calls the editor's Raise;
// --post-driver hands a script to the editor's test driver (test builds
// only) and does not wait. Exit status: 0 answered, 1 no answer
// in time, 2 bad arguments, 3 no editor on the bus.
#include "export/codec/SixBitText.h"
#include "foundation/HMemory.h"
#include "foundation/HString.h"
#include "platform/link/LinkProtocol.h"
#include "platform/link/dbus/DBusNotificationCenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace vorne::link;

std::optional<std::string> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Value> ParseValue(const std::string& text) {
  if (text.rfind("n:", 0) == 0) {
    if (auto number = ParseNumber<std::int16_t>(text.substr(2))) return Value(*number);
    return std::nullopt;
  }
  if (text.rfind("u:", 0) == 0) {
    if (auto number = ParseNumber<std::uint32_t>(text.substr(2))) return Value(*number);
    return std::nullopt;
  }
  return Value(text);
}

std::string Decoded(const std::string& text) {
  HStHandle bytes(Decode6bitTo8bit(text.data(), static_cast<long>(text.size())));
  if (!bytes.Get()) return {};
  return std::string(*bytes.Get(), static_cast<std::size_t>(get_handle_size(bytes.Get())));
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  int timeoutSeconds = 30;
  std::string saveEps, savePic;
  bool raise = false;
  std::string driverScript;
  Dictionary request{{kKeyPluginVersion, kOwnPluginVersion}};
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--timeout" && hasValue) {
      const auto seconds = ParseNumber<int>(argv[++i]);
      if (!seconds || *seconds <= 0) return 2;
      timeoutSeconds = *seconds;
    } else if ((argument == "--qxf" || argument == "--data") && hasValue) {
      const std::optional<std::string> bytes = ReadFile(argv[++i]);
      if (!bytes) {
        std::fprintf(stderr, "vorne_link_peer: cannot read %s\n", argv[i]);
        return 2;
      }
      if (argument == "--qxf") {
        HString text(bytes->c_str());
        HStHandle web(MakeQXFWebData(text));
        if (!web.Get()) return 2;
        request[kKeyQxf6bit] = std::string(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
      } else {
        request[kKeyData6bit] = SixBitWebText(*bytes);
      }
    } else if (argument == "--save-eps" && hasValue) {
      saveEps = argv[++i];
    } else if (argument == "--save-pic" && hasValue) {
      savePic = argv[++i];
    } else if (argument == "--post-driver" && hasValue) {
      driverScript = argv[++i];
    } else if (argument == "--raise") {
      raise = true;
    } else if (const std::size_t equals = argument.find('='); equals != std::string::npos && equals > 0) {
      const std::optional<Value> value = ParseValue(argument.substr(equals + 1));
      if (!value) return 2;
      request[argument.substr(0, equals)] = *value;
    } else {
      std::fprintf(stderr, "vorne_link_peer: unknown argument %s\n", argument.c_str());
      return 2;
    }
  }

  std::string error;
  std::unique_ptr<DBusNotificationCenter> bus = DBusNotificationCenter::ConnectSessionBus(&error);
  if (!bus) {
    std::fprintf(stderr, "vorne_link_peer: no session bus: %s\n", error.c_str());
    return 3;
  }
  QElapsedTimer timer;
  timer.start();
  const qint64 limitMs = qint64{timeoutSeconds} * 1000;
  std::string editor = bus->NameOwner(kEditorBusName);
  while (editor.empty() && timer.elapsed() < limitMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    editor = bus->NameOwner(kEditorBusName);
  }
  if (editor.empty()) {
    std::fprintf(stderr, "vorne_link_peer: no editor owns %s\n", kEditorBusName);
    return 3;
  }
  if (raise) {
    // A just-started editor owns its name before its event loop answers:
    // ask again until the time is up.
    while (!bus->CallRaise(kEditorBusName))
      if (timer.elapsed() >= limitMs) return 1;
    return 0;
  }
  if (!driverScript.empty()) {
    bus->Post("VORNE_TEST_DRIVER", {{"SCRIPT", driverScript}}, editor);
    bus->Flush();
    return 0;
  }

  std::optional<Dictionary> answer;
  bus->AddObserver(kAnswerNotification, [&](const Delivery& delivery) {
    if (delivery.sender == editor && !answer) answer = delivery.userInfo;
  });
  bus->Post(kRequestNotification, request, editor);
  while (!answer && timer.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!answer) {
    std::fprintf(stderr, "vorne_link_peer: no answer within %d s\n", timeoutSeconds);
    return 1;
  }
  for (const auto& [key, value] : *answer) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      if (key == kKeyEps6bit || key == kKeyPic6bit)
        std::printf("%s=<%zu characters>\n", key.c_str(), text->size());
      else
        std::printf("%s=%s\n", key.c_str(), text->c_str());
    } else if (const auto* number = std::get_if<std::int16_t>(&value)) {
      std::printf("%s=n:%d\n", key.c_str(), *number);
    } else if (const auto* number = std::get_if<std::uint32_t>(&value)) {
      std::printf("%s=u:%u\n", key.c_str(), *number);
    } else {
      std::printf("%s=i:%d\n", key.c_str(), std::get<std::int32_t>(value));
    }
  }
  if (const std::string* eps = GetString(*answer, kKeyEps6bit); eps && !saveEps.empty())
    if (!WriteFile(saveEps, Decoded(*eps))) return 2;
  if (const std::string* pic = GetString(*answer, kKeyPic6bit); pic && !savePic.empty())
    if (!WriteFile(savePic, Decoded(*pic))) return 2;
  return 0;
}
