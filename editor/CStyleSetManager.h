#pragma once
// The user's style sets: named copies of an equation's typographic settings,
// each a small equation-text file (information and setting blocks) in the
// style-set folder. The manager keeps the list of those files, applies one to
// the front equation, and applies the preference defaults or the factory
// settings the same way. Nothing outside the style-set folder is written,
// renamed or deleted through it.
#include "foundation/HArray.h"
#include "model/EqTables.h"
#include "platform/core/FourCharCode.h"

#include <string>

class CEqEdit;
class StyleSetHost;
class StyleSetMenu;

// One style-set file of the folder: its name (length-prefixed, UTF-8).
struct StyleSetSpec {
  unsigned char m_Name[256];
};

inline constexpr vorne::FourCharCode kStyleSetFileType = vorne::FourCharCodeFromText("syle");
// Only the first items of the folder are looked at.
inline constexpr int kStyleSetListCapacity = 128;

// The folder: the one chosen in the options when it exists, else
// "StyleSets" in the user-data folder (made when missing). False when the
// Documents folder is missing or the folder cannot be made.
bool getStyleSetFolder(std::string& path);
// The recognition rule: a regular file of type 'syle', or one whose name
// ends in ".QXS" in any case; a file of no type at all is also taken when its
// content is a setting block without an equation.
bool isStyleSetFile(const std::string& folder, const std::string& name);
// A name a style set may have: not empty, no path separator, no control
// character, not "." or "..".
bool IsStyleSetName(const std::string& name);
// Lists the folder's style sets (of its first 128 items) into `list`
// (room for `capacity`); their number, or -1 when the folder cannot be listed.
int ListStyleSets(StyleSetSpec* list, int capacity);
// The whole file of a listed style set; false when it cannot be read, is
// empty or is larger than a style set can be.
bool ReadStyleSetFile(const StyleSetSpec& spec, std::string& text);

class StyleSetArray : public HArray<StyleSetSpec> {
 public:
  int Compare(StyleSetSpec*, StyleSetSpec*) override { return 0; }
};

class CStyleSetManager : public StyleSetArray {
 public:
  explicit CStyleSetManager(StyleSetHost* host = nullptr);
  ~CStyleSetManager() override;

  bool Initialize();
  bool loadStyleSetList();
  bool updateStyleSetList();
  int getCount() const { return static_cast<int>(Count()); }
  bool getStyleSetInfoAt(int i, StyleSetSpec* spec) const;
  bool loadSelectedStyleSet(const StyleSetSpec& spec, std::string& text) const;

  // Applying to the front equation.
  bool setStyleSetWithContent(const std::string& text);
  bool loadStyleSetWithContent(const std::string& text);
  bool setStyleSetWithName(const char* name);
  bool isStyleSetNameAvailable(const char* name) const;
  bool isSameStyleSetting(const HUnit* spacing, const HUnit* sizes, const STYLE_TABLE* styles, const char* gap);
  int checkMarkStyleSet(StyleSetMenu* menu, int current);
  bool setDefaultStyleSet();
  bool setFactoryStyleSet();

  // Renaming and deleting a listed style set, inside the folder only.
  bool renameStyleSet(const StyleSetSpec& spec, const std::string& newName);
  bool deleteStyleSet(const StyleSetSpec& spec);

  StyleSetHost* Host() const { return m_Host; }

 private:
  CEqEdit* FrontEquation() const;
  StyleSetHost* m_Host;
};
