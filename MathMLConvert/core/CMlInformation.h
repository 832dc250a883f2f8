#pragma once
// The platform and application version of the QXF text a conversion reads or
// writes, checked against the version tables, and the \INFORMATION block.
#include <cstdint>
#include <ctime>
#include <string>

#include "MathMLConvert/ConvertParams.h"

class CMlInformation {
 public:
  CMlInformation() = default;
  virtual ~CMlInformation() = default;

  // From the platform and version words of a \CREATOR line ("9.6J" -> 960).
  bool SetVersion(int platform, const std::string& versionText);
  // From the import parameters (960 -> "9.60"; Windows below 372: 370 -> "3.7.0").
  bool SetVersionNumber(int platform, int versionNumber);
  // Whether the version is in the platform's table; sets the highest symbol id.
  bool CheckVersion();

  int GetVersionNumber() const { return m_sVersionNumber; }
  int GetMaxSymbolId() const { return m_sMaxSymbolId; }
  int GetPlatform() const { return m_sPlatform; }
  const std::string& GetVersionText() const { return m_strVersion; }

  // The \INFORMATION block; the platform and version come from the object.
  std::string GenerateQxf(const st_import_param& param) const;

  // Three-digit version number of a version text: its first three decimal
  // digits, padded with zeros; 0 when it has none.
  static int VersionNumberOfText(const std::string& versionText);
  // Highest symbol id of a version; -1 when the platform's table lacks it.
  static int MaxSymbolIdOf(int platform, int versionNumber);

 private:
  // The \INFORMATION block written afresh, dated `now`.
  std::string InformationText(std::time_t now) const;

  std::int16_t m_sPlatform = 1;
  std::string m_strVersion;
  std::int16_t m_sVersionNumber = 0;
  std::int16_t m_sMaxSymbolId = -1;
};
