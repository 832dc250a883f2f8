#pragma once
// The loopback TCP protocol of older page-layout plug-ins: commands without
// terminator (blanks and line breaks are ignored), answers as bare text.
#include <cstddef>
#include <cstdint>

namespace vorne::pluginlink::loopback {

// The port file in the program's configuration folder, and its ports.
inline constexpr char kPortFileName[] = "Quorvitex PortNum.pref";
inline constexpr std::uint16_t kDefaultPort = 10025;
inline constexpr std::uint16_t kLowestPort = 1025;
inline constexpr std::uint16_t kHighestPort = 60000;
// A port file this long or longer holds no port.
inline constexpr std::size_t kLongestPortFile = 6;

// Commands.
inline constexpr char kDocName[] = "QX_I_DOCNAME";
inline constexpr char kNewEquation[] = "QX_R_NEW_EQUATION";
inline constexpr char kEditEquation[] = "QX_R_EDIT_EQUATION";
inline constexpr char kUseStyleSet[] = "QX_R_USE_STYLESET";
inline constexpr char kForceUseStyleSet[] = "QX_R_FORCE_USE_STYLESET";
inline constexpr char kApplyStyleSet[] = "QX_R_APPLY_STYLESETSZ";
inline constexpr char kConvertText[] = "QX_R_CONVERT_TEXT_TO_EPS";
inline constexpr char kConvertImage[] = "QX_R_CONVERT_IMAGE_TO_EPS";
inline constexpr char kConvertEpsPrefix[] = "QX_R_CONVERT_EPS_TO_";
inline constexpr char kPreviewSize[] = "QX_R_PREVIEW_PICT_SIZE";
inline constexpr char kPreviewData[] = "QX_R_PREVIEW_PICT_DATA";
inline constexpr char kDisconnect[] = "QX_R_DISCONNECT";
inline constexpr char kSupportsEquationEdit[] = "QX_Q_SUPPORT_EQUATION_EDIT";
inline constexpr char kSupportsStyleSet[] = "QX_Q_SUPPORT_STYLESET";
inline constexpr char kSupportsColour[] = "QX_Q_SUPPORT_COLOR";
inline constexpr char kAppVersion[] = "QX_Q_APPVERSION";

// Answers.
inline constexpr char kOk[] = "OK";
inline constexpr char kYes[] = "YES";
inline constexpr char kNo[] = "NO";
inline constexpr char kNoChange[] = "QX_NO_CHANGE";
inline constexpr char kCommandFailed[] = "QX_M_COMMAND_FAILD";
inline constexpr char kUnknownCommand[] = "QX_M_UNKNOWN_COMMAND";
inline constexpr char kInvalidStyleSetName[] = "QX_M_INVALID_STYLESETNAME";
// What "QX_Q_APPVERSION" is answered.
inline constexpr char kAppVersionText[] = "7.0";

// The plug-in builds' version queries, each with the text that tells the
// build it reached the right program. Longer names that begin like a shorter
// one come first.
struct VersionQuery {
  const char* query;
  const char* answer;
};
inline constexpr VersionQuery kVersionQueries[] = {
    {"QX_Q_Fr_CS55_CC_MML", "VRN55MML"}, {"QX_Q_Fr_CS5_6_SS", "VRN5_6SSET"}, {"QX_Q_FROM_CSCloud6", "VRNCLOUD6"},
    {"QX_Q_FROM_CS55", "VRNCS550"},      {"QX_Q_FROM_CS5", "VRNCS50"},       {"QX_Q_APPVER_UNIFIED", "VRNUNIFID"},
    {"QX_Q_APPVER_NEW", "VRN7"},
};

// Announced sizes the protocol takes (bytes or characters).
inline constexpr std::size_t kMaxStyleSetPayload = 255999;
inline constexpr std::size_t kMaxTextPayload = 102399;
inline constexpr std::size_t kMaxImagePayload = 511999;
inline constexpr std::size_t kMaxExportPayload = 255999;
// Equation payloads shorter than this hold no equation.
inline constexpr std::size_t kShortestEquationPayload = 51;
// Picture payloads shorter than this hold no picture.
inline constexpr std::size_t kShortestImagePayload = 11;
// Longest style-set name taken over this link.
inline constexpr std::size_t kMaxLoopbackStyleSetNameBytes = 127;

}  // namespace vorne::pluginlink::loopback
