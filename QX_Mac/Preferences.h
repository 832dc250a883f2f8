#pragma once
// The plug-in's two preference records and their files: how to reach the
// editor and where and under which names returned equations are stored, and
// the delimiters that mark text as an equation with the target of
// equation-to-text conversions.
#include <cstdint>
#include <string>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

// The only version of the plug-in preference file.
inline constexpr std::int32_t kPreferencesVersion = 2;
// The counter token restarts at 1 from this value.
inline constexpr std::int32_t kCounterWrap = 30000;

inline constexpr const char* kPlugInPrefFileName = "Quorvitex Plug-in.pref";
inline constexpr const char* kConversionPrefFileName = "Quorvitex Conversion.pref";
inline constexpr const char* kDefaultNameFormat = "{DOCNAME}-{M2}{D2}-{#4}";

struct Preferences {
  std::int32_t version = kPreferencesVersion;
  std::int16_t embedEquations = 1;
  std::int16_t clearUnlinkedFiles = 1;
  std::int16_t secondCleanUp = 0;
  std::int16_t resultsBesideDocument = 1;
  std::int16_t timestampNames = 1;
  std::int16_t counter = 1;
  std::string applicationPath;
  std::string epsFolder;
  std::string nameFormat = kDefaultNameFormat;
  std::int16_t preview = 1;
  bool operator==(const Preferences&) const = default;
};

// Targets of equation-to-text conversions, in the order of the dialog's list.
enum ConversionTarget : std::int16_t {
  kTargetPlainTeX = 0,
  kTargetLaTeX = 1,
  kTargetMathML = 2,
  kTargetSpokenMath = 3,
  kTargetQuery = 4,
  kTargetWebForm = 5,
};
inline constexpr int kConversionTargetCount = 6;

// One pair of delimiters that text is recognised by.
struct DelimiterPair {
  std::string start;
  std::string end;
  std::int16_t inUse = 0;
  bool operator==(const DelimiterPair&) const = default;
};

inline constexpr int kDelimiterPairCount = 5;
enum DelimiterPairIndex { kPairPlainTeX = 0, kPairLaTeX = 1, kPairMathML = 2, kPairFourth = 3, kPairUser = 4 };

struct EqConversionPref {
  std::int16_t textToEquation = 0;
  DelimiterPair pairs[kDelimiterPairCount];
  std::int16_t conversionTarget = kTargetPlainTeX;
  std::int16_t equationToText = 0;
  bool operator==(const EqConversionPref&) const = default;
};

// The plug-in's process-wide records live in its context; these take it.
struct PluginContext;

// The file paths; false when the user has no configuration folder.
bool GetPreferencesSysFile(std::string& path);
bool GetEqConversionPrefSysFile(std::string& path);

// Defaults, then the plug-in preference file when it is there and ours.
void Load_Pref(PluginContext& context);
// Writes the record (version 2) in place of the file, as a whole or not at
// all; a failure is shown once through the host's alert. True when written.
bool Save_Pref(PluginContext& context);
// The conversion preference file, or the defaults when it is missing or not ours.
void ReadEqconversionPref(PluginContext& context);
bool SaveEqconversionPref(PluginContext& context);
// The conversion record's defaults, with the delimiter texts translated now.
void SetEqPrefDefaultValues(PluginContext& context);

// The files' bytes, for tests and for the fuzz target: the record a file
// gives (over the defaults already in `into`), and the bytes a record gives.
// Reading answers false when the file counts as absent.
bool ReadPreferencesBytes(const std::string& bytes, Preferences& into);
std::string WritePreferencesBytes(const Preferences& pref);
bool ReadEqConversionBytes(const std::string& bytes, EqConversionPref& into);
std::string WriteEqConversionBytes(const EqConversionPref& pref);

}  // namespace vorne::qxplugin
