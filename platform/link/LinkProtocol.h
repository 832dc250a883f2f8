#pragma once
// The names both sides of the page-layout link speak: the plug-in posts
// requests, the editor answers them. One header, so that the editor and the
// plug-in cannot drift apart on a key or a name.
#include <cstddef>
#include <cstdint>

namespace vorne::link {

// Notification names.
inline constexpr char kRequestNotification[] = "QXKYV_APPL";
inline constexpr char kAnswerNotification[] = "QXPlugIns";
// The editor owns this name while it runs; its Raise brings its front window forward.
inline constexpr char kEditorBusName[] = "org.vorne.Editor";
// Set in the environment of an editor a plug-in starts for a request: that
// editor makes no untitled window and asks nothing before the request.
inline constexpr char kLaunchedForPluginVariable[] = "VORNE_LAUNCHED_FOR_PLUGIN";
// Where the host's title and menu bar lie on the screen ("left top right
// bottom", whole pixels), which the host's plug-in sets for the editor it
// starts: the editor's tool windows keep clear of it.
inline constexpr char kHostMenuBarVariable[] = "VORNE_HOST_MENU_BAR";

// Keys of requests.
inline constexpr char kKeyCommandType[] = "COMMAND_TYPE";
inline constexpr char kKeyPluginVersion[] = "QX_Plugin_Ver";
inline constexpr char kKeyEqIndex[] = "EQ_INDEX";
inline constexpr char kKeyDocName[] = "DOC_NAME";
inline constexpr char kKeyQxf6bit[] = "QXF_6bit";
inline constexpr char kKeyStyleSetName[] = "SSET_NAME";
inline constexpr char kKeyText[] = "TEXT";
inline constexpr char kKeyData6bit[] = "DATA_6bit";
// A 32-bit number the requester may add; every answer to that request
// carries it back, so a stale answer can be told from a current one.
inline constexpr char kKeyRequestId[] = "QX_REQ_ID";
// Keys of answers.
inline constexpr char kKeyMessage[] = "QX_MSG_KEY";
inline constexpr char kKeyEps6bit[] = "EPS_6bit";
inline constexpr char kKeyPic6bit[] = "PIC_6bit";

// Requests.
inline constexpr char kRequestNewEquation[] = "QX_R_NEW_EQUATION";
inline constexpr char kRequestEditEquation[] = "QX_R_EDIT_EQUATION";
inline constexpr char kRequestUseStyleSet[] = "QX_R_USE_STYLESET";
inline constexpr char kRequestForceUseStyleSet[] = "QX_R_FORCE_USE_STYLESET";
inline constexpr char kRequestConvertText[] = "QX_R_CONVERT_TEXT_TO_EPS";
inline constexpr char kRequestConvertImage[] = "QX_R_CONVERT_IMAGE_TO_EPS";
inline constexpr char kRequestConvertEpsPrefix[] = "QX_R_CONVERT_EPS_TO_";
// The requester takes no answer to one of its earlier requests any more (the
// document that asked was closed): it names that request by its "EQ_INDEX"
// and "QX_REQ_ID". The editor then keeps the request's window as a document
// of its own, as when the requester has left the bus. Never answered.
inline constexpr char kRequestWithdraw[] = "QX_R_WITHDRAW";

// Answers.
inline constexpr char kAnswerResultReady[] = "QX_M_RESULT_READY";
inline constexpr char kAnswerNoChange[] = "QX_M_NO_CHANGE";
inline constexpr char kAnswerOk[] = "QX_M_OK";
inline constexpr char kAnswerPluginNotSupported[] = "QX_ME_PLUGIN_NOT_SUPPORTED";
inline constexpr char kAnswerUnknownCommand[] = "QX_ME_UNKNOWN_COMMAND";
inline constexpr char kAnswerTooManyOpened[] = "QX_ME_TOO_MANY_EQN_OPENED";
inline constexpr char kAnswerInvalidStyleSetName[] = "QX_ME_INVALID_STYLESETNAME";
inline constexpr char kAnswerInvalidData[] = "QX_ME_INVALID_DATA";
inline constexpr char kAnswerErrorPrefix[] = "QX_ME_";

// Style-set names that stand for the default style set and the factory settings.
inline constexpr char kDefaultStyleSetName[] = "..sSet_Default..";
inline constexpr char kFactoryStyleSetName[] = "..sSet_Factory..";

// The protocol version of this build's plug-in.
inline constexpr std::int16_t kOwnPluginVersion = 100;
// Versions the editor serves: every build's, from the oldest to ours.
inline constexpr std::int16_t kAcceptedPluginVersions[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// The plug-in refuses graphics larger than this before sending them; the
// editor refuses larger ones too.
inline constexpr std::uint32_t kMaxLinkGraphicBytes = 256000;
// Longest requester document name the editor takes (a window title, not a
// path); a longer one is refused as invalid data.
inline constexpr std::size_t kMaxDocNameBytes = 255;

}  // namespace vorne::link
