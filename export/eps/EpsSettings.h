#pragma once
// What an EPS export is asked for: the colour mode, the export options the
// user chose, the document's names and the moment of the export.
#include "MathMLConvert/ConvertParams.h"

#include <string>

namespace eps {

// The export mode that writes colours; any other value writes grey levels.
inline constexpr int kEpsColourMode = 2;
inline constexpr int kEpsBlackAndWhiteMode = 1;

// A local date and time, given by the caller so that the text can be reproduced.
struct EpsMoment {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
};

// The local date and time now.
EpsMoment CurrentMoment();

struct EpsSettings {
  int mode = -1;  // never set: black and white
  bool useRgbColour = false;          // "Use RGB color in EPS"
  bool minimumBoundingBox = false;    // "Use Minimum Bounding Box"
  bool saveStringByChar = false;      // "Save string by char in EPS"
  bool includeMathML = false;         // "Include MathML data in EPS"
  st_export_param mathmlParams;       // how the MathML block is written
  // Overprint threshold, a percentage; 0 writes no overprint operator.
  float overprintThreshold = 0;
  // Set while the EPS is the source of a PDF: the copy rate then scales it.
  bool forPdf = false;
  int copyRatePercent = 100;
  std::string title;         // the document's title
  std::string styleSetName;  // the current style set
  EpsMoment moment = CurrentMoment();
};

}  // namespace eps
