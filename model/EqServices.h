// What the equation model asks of the font service and of the application.
// The model reaches both through these small interfaces so that it stays
// below them and so that tests can stand in for them.
#pragma once

#include <cstdint>

#include "foundation/HRect.h"

// Font questions of the model. Names are length-prefixed.
class EqFontService {
 public:
  virtual ~EqFontService() = default;
  // A font family of that name is installed.
  virtual bool family_exists(const unsigned char* name) = 0;
  // The desktop's other programs find the family too (the program's own
  // fonts are there for this process whether or not they are installed).
  virtual bool family_on_desktop(const unsigned char* name) { return family_exists(name); }
  // Forgets what family_on_desktop learnt, so that the next answer is fresh.
  virtual void refresh_desktop_fonts() {}
  // The font is an OpenType (or TrueType) font.
  virtual bool is_opentype(const unsigned char* name) = 0;
  // Expands a family and face into an OpenType full name; false when there is none.
  virtual bool expand_full_name(const unsigned char* name, int16_t face, unsigned char* fullName,
                                int16_t& fullFace) = 0;
  // Advance width and ink box (y upward) of one glyph; false when it cannot be measured.
  virtual bool measure_glyph(const unsigned char* name, int16_t face, float size, uint16_t code, int32_t& advance,
                             HRect& glyphBox) = 0;
};

// The service in use; never null.
EqFontService& eq_font_service();
// Installs a service (null restores the built-in one); returns the previous one.
EqFontService* eq_set_font_service(EqFontService* service);

// What a caller may key answers of the font service on: it changes whenever
// the answers may have changed. kFontAnswersNotKept while a service put in
// by a caller is in use, whose answers are not to be kept at all.
constexpr std::uint32_t kFontAnswersNotKept = 0;
std::uint32_t eq_font_answers_key();

// Services of the application's windows. Each hook is empty until the
// application installs it.
struct EqAppHooks {
  // Refreshes the size window (after every layout entry point).
  void (*updateSizeInfo)() = nullptr;
  // Runs an application command (12299 refreshes the floating windows).
  void (*obeyCommand)(long command, void* param) = nullptr;
  // Offers to install or activate the program's fonts for the named
  // missing fonts; true when they were installed.
  bool (*installMissingFonts)(const char* names) = nullptr;
  // Rebuilds the application's and the main toolbar's font menus after fonts were installed.
  void (*rebuildFontMenus)() = nullptr;
};

EqAppHooks& eq_app_hooks();

// Shows a caution alert with the given text.
void eq_show_caution_alert(const char* message);

// Application command that refreshes the floating windows.
constexpr long kCmdRefreshFloatingWindows = 12299;
