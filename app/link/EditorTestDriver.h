#pragma once
// A driver that plays a short script on the editor, for tests that run the
// real program: it exists only in builds configured with VORNE_TEST_DRIVER,
// never in a release. A test posts the notification "VORNE_TEST_DRIVER" with
// "SCRIPT" set to commands separated by ";":
//   quit              quits the editor as the Quit command does
//   next:STEPS        plays STEPS (separated by ",") on the next document made
//                     for a plug-in: "type TEXT", "fraction" (a fraction at
//                     the caret), "tab" (to the next slot), "end" (to the end
//                     of the line), "mark FILE" (the monotonic clock's
//                     seconds into FILE), "save", "close"
//   open:STEPS        plays STEPS now on the newest document still open for a
//                     plug-in's request
//   report:FILE       writes to FILE a line for each document open for a
//                     plug-in's request: "listened", or "withdrawn" once its
//                     requester takes no answer any more
// The same script may come in the environment variable VORNE_TEST_DRIVER_SCRIPT,
// played when the driver starts.
#ifdef VORNE_TEST_DRIVER
namespace vorne {
inline constexpr char kTestDriverScriptVariable[] = "VORNE_TEST_DRIVER_SCRIPT";

class CEqApp;
namespace link {
class NotificationCenter;
}

// Starts observing the driver's notifications on `center` for `app`.
void InstallEditorTestDriver(CEqApp& app, link::NotificationCenter& center);
}  // namespace vorne
#endif
