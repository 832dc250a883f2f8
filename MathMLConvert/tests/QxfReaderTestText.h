#pragma once
// Whole QXF texts for the reader's tests, written as the editor writes them
// (information block, setting block with styles, sizes and colours, content
// block), and a small runner that reads one with a chosen reader class.
#include <string>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"
#include "MathMLConvert/tests/TreeDump.h"

inline constexpr const char* kMacCreator = "Quorvitex Vorne for InDesign Mac v9.6J";
inline constexpr const char* kWinCreator = "Quorvitex Vorne for InDesign Win v7.5";

// Style rows 0 to 10 as the editor writes them (row, font, ", ", face code,
// two lengths); letters (2) italic, Greek small (3) italic, Greek capitals
// (4) and digits (6) plain, style 5 bold.
inline std::string EditorSettingRows() {
  return "\\SSNAME(Default Setting)\r"
         "\\STYLE(0,QXTimes, 0,2,0,2,0)\r\\STYLE(1,QXTimes, 0,2,0,2,0)\r\\STYLE(2,QXTimes, 2,2,0,2,0)\r"
         "\\STYLE(3,QXa Greek, 2,2,0,2,0)\r\\STYLE(4,QXa Greek, 0,2,0,2,0)\r\\STYLE(5,QXTimes, 1,2,0,2,0)\r"
         "\\STYLE(6,QXTimes, 0,2,0,2,0)\r\\STYLE(7,Times New Roman, 0,2,0,2,0)\r"
         "\\STYLE(8,Courier New, 0,2,0,2,0)\r\\STYLE(9,Times New Roman, 0,2,0,2,0)\r"
         "\\STYLE(10,QXTimes, 0,2,0,2,0)\r"
         "\\SIZE(0,2,12)\r\\SIZE(1,1,50)\r\\SIZE(2,1,35)\r\\SIZE(3,1,145)\r"
         "\\SPACING(0,1,10)\r\\QXFONTS(0,QXTimes)\r"
         "\\CLR(0,Normal Text,1,1,0,0,0,0,1.0,1)\r\\CLR(3,Red,1,1,65535,0,0,0,1.0,1)\r\\BKCLR(0)\r"
         "\\SUM(2)\r\\INT(1)\r\\SHOWBASE(0)\r\\VECACC(0)\r\\NOUCVAR(0)\r";
}

// A whole text around a content body; the editor ends its lines with CR.
inline std::string QxfText(const std::string& content, const std::string& creator = kMacCreator,
                           const std::string& settingRows = EditorSettingRows()) {
  return "\\INFORMATION\r{\r\\CREATOR(" + creator +
         ")\r\\TITLE(Quorvitex Document)\r\\VERSION(7, 2, 3)\r"
         "\\DATE(12, 13, 2026, 07:50:00)\r\\EXPLAIN()\r}\r\r\\SETTING\r{\r" +
         settingRows + "}\r\r\\CONTENT\r{\r" + content + "\r}\r";
}

struct QxfReadOutcome {
  bool ok = false;
  std::string dump;
  int code = 0;
  std::string function;
  std::string warnings;
};

// Reads with the reader class R after emptying the error and warning records.
template <class R>
QxfReadOutcome ReadWith(const std::string& text);

template <class R, class Param>
QxfReadOutcome ReadWithReader(R& reader, const std::string& text) {
  CMlSingleton<CMlError>::GetInstance()->ResetError();
  CMlSingleton<CMlWarning>::GetInstance()->ResetWarning();
  QxfReadOutcome outcome;
  outcome.ok = reader.ReadQxf(text);
  outcome.dump = DumpTree(reader.GetTopEquation());
  outcome.code = CMlSingleton<CMlError>::GetInstance()->GetErrorCode();
  outcome.function = CMlSingleton<CMlError>::GetInstance()->GetFunctionName();
  outcome.warnings = CMlSingleton<CMlWarning>::GetInstance()->OutputToString();
  return outcome;
}

template <>
inline QxfReadOutcome ReadWith<CMlQxf>(const std::string& text) {
  std::string a, b, c;
  CMlQxf reader(st_export_param{}, a, b, c);
  return ReadWithReader<CMlQxf, st_export_param>(reader, text);
}
template <>
inline QxfReadOutcome ReadWith<CMlQxfLtx>(const std::string& text) {
  std::string a, b, c;
  CMlQxfLtx reader(st_export_param_ltx{}, a, b, c);
  return ReadWithReader<CMlQxfLtx, st_export_param_ltx>(reader, text);
}
template <>
inline QxfReadOutcome ReadWith<CMlQxfAsciiMath>(const std::string& text) {
  CMlQxfAsciiMath reader(st_export_param_asciimath{});
  return ReadWithReader<CMlQxfAsciiMath, st_export_param_asciimath>(reader, text);
}
template <>
inline QxfReadOutcome ReadWith<CMlQxfMathSpeech>(const std::string& text) {
  CMlQxfMathSpeech reader(st_export_param_mathspeech{});
  return ReadWithReader<CMlQxfMathSpeech, st_export_param_mathspeech>(reader, text);
}

// The dump of the root's children only (the root line dropped), indented as
// children of the root.
inline std::string ContentDump(const QxfReadOutcome& outcome) {
  const std::size_t lineEnd = outcome.dump.find('\n');
  return lineEnd == std::string::npos ? std::string() : outcome.dump.substr(lineEnd + 1);
}
