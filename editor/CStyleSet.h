#pragma once
// One document's work with the style sets while its style-set dialog runs:
// a snapshot of the equation's settings taken at the start (so that Cancel
// can restore them), and saving, applying and making default.
#include "editor/CStyleSetManager.h"
#include "model/EqTables.h"
#include "model/EqTypes.h"

#include <string>

class CStyleSet {
 public:
  // `eqn` is the document's equation (may be null); `manager` the
  // application's style-set manager, through which sets are applied.
  CStyleSet(CEqEdit* eqn, CStyleSetManager* manager);

  int getStyleSetList(StyleSetSpec* list, int capacity);
  bool loadSelectedStyleSet(const StyleSetSpec& spec, std::string& text) const;
  bool setStyleSet(const std::string& text);
  // Writes the equation's information and setting blocks as the style set
  // `name` in the folder; false for a name that is no plain file name.
  bool saveStyleSetOfDocument(const std::string& name);
  // Makes a style-set text the preference default and applies it.
  bool makeDefault(const std::string& text);

  CEqEdit* m_Document;
  CStyleSetManager* m_Manager;
  HUnit m_Sizes[kSizeCount];
  HUnit m_Spacing[kSpaceEntryCount];
  STYLE_TABLE m_Styles[kStyleCount] = {};
  char m_Gap[kRelationRows * kRelationCols] = {};
  EqFontName m_Fonts[kFontSlotCount] = {};
  std::int16_t m_SumSymbolIdx = 0;
  std::int16_t m_IntSymbolIdx = 0;
  std::int16_t m_UseGlyphVectorAccent = 0;
  std::int16_t m_noUCVariableForWord = 0;
  std::uint8_t m_Applied = 0;
};
