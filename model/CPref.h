// The import, export, naming, speech and display options kept in the
// key-value preferences: one process-wide record, made on first use from the
// factory values and the stored keys, and written back by SavePref.
#pragma once

#include <cstdint>
#include <string>

namespace vorne {
class PreferenceDomain;
}

// The text-to-speech web service of speech service 1: its site key, its
// language and, last, the key the spoken text is appended to.
extern const char kSpeechServiceAddress[];

// The domain the options are kept in.
inline constexpr const char* kOptionsDomainName = "com.Belvander.Quorvitex_Vorne_InD.Defaults";

// How a kind of saving names and places its files.
struct NamingGroup {
  uint8_t m_UseDefaultFormat = 0;
  std::string m_UserFormat;
  int32_t m_NextValue = 0;
  uint8_t m_UseLocation = 0;
  std::string m_LocationPath;  // a POSIX path
};

// Kinds of saving that have a naming group.
enum NamingKind : int { kNamingUnused = 0, kNamingSaveAs = 1, kNamingBatchConvert = 2, kNamingStyleSet = 3 };
constexpr int kNamingGroupCount = 4;

class CPref {
 public:
  // The process-wide record; made on the first call.
  static CPref& GetDefault();
  // A record of the factory values alone, never read from the store (the
  // command-line tools write as a fresh installation does).
  static const CPref& FactoryRecord();

  // Every value, and the fifteen display flags of CEqPref, to its factory value.
  void FactorySettings();
  // Every value of this record to its factory value; the display flags stay.
  void FactoryOptions();
  // Overlays the stored keys; true when at least one was found. A stored
  // file that cannot be read is reported and set aside, and the factory
  // values stay.
  bool ReadPref_Current();
  // Stores every key; false when the domain could not be written.
  bool SavePref();
  // Replaces the user-defined name format of a naming group; null changes nothing.
  void SetString(int group, const char* text);

  // The domain the record reads and writes (made on first use).
  vorne::PreferenceDomain& Domain();
  // Makes the next read and save use a domain kept in `path` (tests).
  void UseDomainFile(const std::string& path);

  uint8_t m_UseCompactQXF;
  uint8_t m_UseBitmapPICT;
  int16_t m_ImageResolution;    // dots per inch
  int16_t m_PictBaselineShift;  // tenths of a point
  uint8_t m_WhiteBackground;
  uint8_t m_EpsUseRGB;
  uint8_t m_EpsStringByChar;
  uint8_t m_EpsEmbedTwoByteFonts;
  uint8_t m_EpsIncludePICTPreview;
  uint8_t m_EpsIncludeMathML;
  uint8_t m_UseMinimumBoundingBox;
  int16_t m_MathMLExportFormat;
  int16_t m_MathMLOutputEntity;
  uint8_t m_MathMLIncludeQXData;
  uint8_t m_MathMLIncludeCompactQXData;
  uint8_t m_MathMLIncludeTeX;
  uint8_t m_MathMLContentMarkup;
  uint8_t m_MathMLHTMLHeader;
  uint8_t m_MathMLWarningComments;
  uint8_t m_MathMLForWord;
  uint8_t m_MathMLIndent;
  uint8_t m_MathMLMinimizeAttributes;
  uint8_t m_MathMLOpenAllTags;
  uint8_t m_MathMLUseQXData;
  uint8_t m_MathMLUseTeX;
  uint8_t m_MathMLIgnoreRemoteDTD;
  uint8_t m_TeXIncludeQXData;
  uint8_t m_TeXIncludeCompactQXData;
  uint8_t m_TeXWarningComments;
  uint8_t m_TeXDocumentClass;
  int16_t m_TeXMathMode;
  int16_t m_TeXNewLineMark;  // 0 LF, 1 CR, 2 CR LF: see TeXLineEnd
  int32_t m_LaTeXAMSPackages;
  uint8_t m_TeXOpenAllBlocks;
  uint8_t m_TeXUseQXData;
  uint8_t m_MathTypeUseMathML;
  uint8_t m_UseMTEFData;
  uint8_t m_ClipboardPICT;
  uint8_t m_ClipboardPDF;
  uint8_t m_ClipboardText;
  uint8_t m_ClipboardJPEG;
  uint8_t m_ClipboardURL;
  int16_t m_ClipboardTextKind;
  int16_t m_AsciiMathDelimiter;
  uint8_t m_AsciiMathOmitAsterisk;
  int16_t m_SpeechReadByWord;
  int16_t m_SpeechWholeNumber;
  int16_t m_SpeechAllEndClause;
  int16_t m_SpeechLastEndClause;
  int16_t m_SpeechDashBetweenWords;
  int16_t m_SpeechService;
  std::string m_SpeechCustomLink;
  uint8_t m_SvgEmbedFonts;
  uint8_t m_SvgXmlHeader;
  NamingGroup m_Naming[kNamingGroupCount];
  uint8_t m_BatchConvertLog;
  uint8_t m_ExtractWordImages;
  // Older page-layout plug-ins may reach the editor over loopback TCP (off:
  // any local program could then talk to the editor).
  uint8_t m_ServePluginsOverLoopback;

 private:
  CPref() = default;
  vorne::PreferenceDomain* m_Domain = nullptr;
};

// The line end a TeX export writes for the new-line mark of the preferences.
inline const char* TeXLineEnd(int16_t newLineMark) {
  constexpr int16_t kNewLineCR = 1, kNewLineCRLF = 2;
  return newLineMark == kNewLineCR ? "\r" : newLineMark == kNewLineCRLF ? "\r\n" : "\n";
}
