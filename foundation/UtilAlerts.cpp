/*
 * Shows caution and note alerts whose text comes from a printf-style format, a length-prefixed
 * string or a numbered string list. Each route ends in the same two steps: ParamText takes the
 * message first, then ShowAlert puts up the alert and its result goes back to the caller. The
 * formatted route words its text in a per-thread buffer, which the next formatted alert of that
 * thread overwrites.
 */
#include "foundation/UtilAlerts.h"

#include "foundation/TextIds.h"
#include "foundation/UtilStrings.h"
#include "platform/core/PString.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Alerts.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr int kMessageBufferBytes = 1024;

// The printf-style alerts share one message buffer.
// Each thread words its own alerts.
thread_local char gMessage[kMessageBufferBytes];

// The caller keeps ownership of `args` and must call va_end after this returns. A null format
// shows nothing and gives 0.
short ShowFormatted(vorne::AlertKind kind, short alertId, const char* format, va_list args) {
  if (!format) return 0;
  std::vsnprintf(gMessage, sizeof gMessage, format, args);
  // c2pas keeps at most 254 characters, so a longer message is cut although the buffer holds more.
  c2pas(gMessage);
  vorne::ParamText(vorne::PStringToString(reinterpret_cast<unsigned char*>(gMessage)));
  return vorne::ShowAlert(kind, alertId);
}

}  // namespace

short say_alert(const char* format, ...) {
  va_list args;
  va_start(args, format);
  short item = ShowFormatted(vorne::AlertKind::Caution, texts::kSayAlertId, format, args);
  va_end(args);
  return item;
}

short say_notify(const char* format, ...) {
  va_list args;
  va_start(args, format);
  short item = ShowFormatted(vorne::AlertKind::Note, texts::kSayNotifyId, format, args);
  va_end(args);
  return item;
}

short CautionAlertToUser(unsigned char* message, unsigned short alert) {
  vorne::ParamText(vorne::PStringToString(message));
  return vorne::ShowAlert(vorne::AlertKind::Caution, static_cast<short>(alert));
}

namespace {

// 256 bytes hold the length byte and the longest text it can count, 255.
std::string ListItem(unsigned short list, unsigned short index) {
  unsigned char item[256];
  vorne::GetIndString(item, static_cast<std::int16_t>(list), static_cast<std::int16_t>(index));
  return vorne::PStringToString(item);
}

}  // namespace

short NoteAlertToUser(unsigned short list, unsigned short index) {
  vorne::ParamText(ListItem(list, index));
  return vorne::ShowAlert(vorne::AlertKind::Note, texts::kMessageAlertId);
}

short CautionAlertToUser(unsigned short list, unsigned short index, unsigned short alert) {
  vorne::ParamText(ListItem(list, index));
  return vorne::ShowAlert(vorne::AlertKind::Caution, static_cast<short>(alert));
}
