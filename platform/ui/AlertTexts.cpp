/*
 * Turns a recorded alert into the texts the screen shows. AlertTextsFor looks for the alert's
 * template; with one, the parameters are put into its message, and without one they become the
 * message themselves. All of this works on the program's single-byte text, and ScreenText converts
 * the finished strings last, so the parameters and the text around them go through the same
 * conversion once.
 */
#include "platform/ui/AlertTexts.h"

#include "platform/res/AlertTemplate.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ResourceManager.h"
#include "platform/text/MacRoman.h"

namespace vorne {
namespace {

constexpr char kParameterMark = '^';
constexpr int kParameterCount = 4;
constexpr char kPlainButton[] = "OK";

// What ProgramTextResource supplies wins over what GetResource finds. If those bytes do not
// decode, the result is final: GetResource is not tried after them.
std::optional<AlertTemplate> FindTemplate(std::int16_t alertId) {
  std::vector<std::uint8_t> bytes;
  if (ProgramTextResource(kAlertTemplateType, alertId, bytes)) return DecodeAlertTemplate(bytes.data(), bytes.size());
  Handle stored = GetResource(kAlertTemplateType, alertId);
  if (!stored) return std::nullopt;
  return DecodeAlertTemplate(reinterpret_cast<const std::uint8_t*>(*stored),
                             static_cast<std::size_t>(GetHandleSize(stored)));
}

// The stand-in shows whatever parameter texts were given, one per line.
std::string PlainMessage(const std::string (&params)[4]) {
  std::string message;
  for (const std::string& param : params) {
    if (param.empty()) continue;
    // The separator goes in only once something is there, so empty parameters leave no blank
    // lines: "a", "", "b" gives "a\rb".
    if (!message.empty()) message += '\r';
    message += param;
  }
  return message;
}

// UTF-8 for the screen: the program ends its lines with CR, the screen with LF.
std::string ScreenText(const std::string& macRoman) {
  std::string text = MacRomanToUtf8(macRoman);
  for (char& c : text)
    if (c == '\r') c = '\n';
  return text;
}

}  // namespace

std::string FillAlertParameters(const std::string& message, const std::string (&params)[4]) {
  std::string filled;
  for (std::size_t i = 0; i < message.size(); ++i) {
    // A mark at the very end has no character after it, and -1 keeps it as plain text. "^2" gives
    // '2' - '0' = 2, a parameter; "^7" gives 7, out of range, so the caret stays.
    const int which = i + 1 < message.size() ? message[i + 1] - '0' : -1;
    if (message[i] == kParameterMark && which >= 0 && which < kParameterCount) {
      filled += params[which];
      // Steps onto the digit; the loop's own increment then steps past it.
      ++i;
    } else {
      filled += message[i];
    }
  }
  return filled;
}

AlertTexts AlertTextsFor(const AlertRecord& alert) {
  AlertTexts texts;
  if (std::optional<AlertTemplate> found = FindTemplate(alert.alertId)) {
    texts.fromTemplate = true;
    texts.message = ScreenText(FillAlertParameters(found->message, alert.params));
    for (const std::string& button : found->buttons) texts.buttons.push_back(ScreenText(button));
    texts.defaultItem = found->defaultItem;
    texts.cancelItem = found->cancelItem;
  } else {
    texts.message = ScreenText(PlainMessage(alert.params));
    // Without a text of its own the alert still says which one it is.
    if (texts.message.empty()) texts.message = "Alert " + std::to_string(alert.alertId);
    texts.buttons.push_back(kPlainButton);
  }
  texts.checkBox = ScreenText(alert.checkBox);
  return texts;
}

}  // namespace vorne
