// Feeds arbitrary bytes to the preference readers as the files they read at
// start: the typed-resource preference file (first byte even) and the
// key-value option file (first byte odd). Each must read the file or refuse
// it whole, never read outside it, and write back a file that reads again.
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqServices.h"
#include "platform/core/PString.h"
#include "platform/fs/TemporaryFolders.h"
#include "platform/fs/UserFolders.h"
#include "platform/prefs/PreferenceDomain.h"
#include "platform/ui/Alerts.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Alerts of a damaged file are answered and forgotten, so that a long run
// does not pile them up.
class ForgettingAlerts : public vorne::AlertBackEnd {
 public:
  std::int16_t Show(const vorne::AlertRecord&) override { return 1; }
};

ForgettingAlerts gAlerts;

// The style-row repair asks which families are installed: here the pair's
// second names are, so that both branches of the repair run without the
// system's font configuration.
class PairFonts : public EqFontService {
 public:
  bool family_exists(const unsigned char* name) override { return name[0] > 0 && name[name[0]] == '2'; }
  bool is_opentype(const unsigned char*) override { return false; }
  bool expand_full_name(const unsigned char*, int16_t, unsigned char*, int16_t&) override { return false; }
  bool measure_glyph(const unsigned char*, int16_t, float, uint16_t, int32_t&, HRect&) override { return false; }
};

PairFonts gFonts;
std::string gPrefPath;

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A private home of the run's own, removed when the run ends.
  const std::string home = vorne::MakeTrackedTemporaryFolder("/tmp/vorne-prefs-fuzz-XXXXXX");
  if (home.empty()) std::abort();
  std::atexit(vorne::RemoveEveryTrackedTemporaryFolder);
  ::setenv("QX_HOME", home.c_str(), 1);
  vorne::MakeFolders(vorne::ProgramConfigFolder());
  gPrefPath = vorne::JoinPath(vorne::ProgramConfigFolder(), kPreferenceFileName);
  vorne::SetAlertBackEnd(&gAlerts);
  eq_set_font_service(&gFonts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool keyValue = data[0] & 1;
  ++data;
  --size;
  if (keyValue) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto values = vorne::ParsePreferenceValues(bytes)) {
      if (!vorne::ParsePreferenceValues(vorne::SerializePreferenceValues(*values))) std::abort();
    }
    return 0;
  }
  std::remove((gPrefPath + ".damaged").c_str());
  WriteFile(gPrefPath, data, size);
  unsigned char name[256];
  vorne::PStringFromText(kPreferenceFileName, name);
  { CEqPref pref(name, kProgramCreator); }
  // What quit wrote must open again without being refused.
  std::remove((gPrefPath + ".damaged").c_str());
  { CEqPref again(name, kProgramCreator); }
  if (std::ifstream(gPrefPath + ".damaged").good()) std::abort();
  return 0;
}
