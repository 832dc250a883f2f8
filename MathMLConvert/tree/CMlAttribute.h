#pragma once
// The formatting a node carries of its own. Every field starts at its unset
// value, so a record nobody filled never writes anything it was not given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/ByteLanes.h"

// Face bits.
inline constexpr int kMlFaceBold = 2;
inline constexpr int kMlFaceItalic = 4;
inline constexpr int kMlFaceUnset = -1;  // matches any face in comparisons

// The colour the content of a phantom takes: the equation holds a phantom as
// content drawn in white.
inline constexpr std::uint32_t kMlPhantomColour = 0xFFFFFF;

// A node without a spacing class of its own takes the one its character has.
inline constexpr std::int32_t kMlSpacingClassUnset = -1;

// The numbers and flags of a record, which copy as plain data.
struct CMlAttributeNumbers {
  bool m_bExist = false;  // the node carries its own formatting
  std::int32_t m_iNudgeX = 0;
  std::int32_t m_iNudgeY = 0;
  std::uint32_t m_uiColor = 0;     // 0xRRGGBB
  std::int32_t m_iColorIndex = 0;  // number in the colour list of the preferences
  double m_dSize = -1;             // -1: not set
  std::int32_t m_iFace = kMlFaceUnset;
  std::int32_t m_iFontIndex = -1;  // number in the font list; -1 none
  std::int32_t m_iStyle = -1;      // QXF style number; -1 none
  // The spacing class a math class command ("\mathbin" and its kin) gave a
  // character or symbol, which sets the space around it. It stands apart
  // from the formatting above: m_bExist and the comparisons leave it out.
  std::int32_t m_iSpacingClass = kMlSpacingClassUnset;
};

class CMlAttribute : public CMlAttributeNumbers {
 public:
  CMlAttribute() = default;
  CMlAttribute(const CMlAttribute&) = default;
  // Every reader copies a record into each node it makes, and nearly every
  // record holds neither text: an empty text is not copied onto an empty
  // one, where a string's own assignment would cost as much as all the numbers.
  CMlAttribute& operator=(const CMlAttribute& other) {
    CMlAttributeNumbers::operator=(other);
    CopyText(m_strSizeUnit, other.m_strSizeUnit);
    CopyText(m_strFontName, other.m_strFontName);
    return *this;
  }
  // A record handed on (a reader's fresh copy given to its node) moves its
  // texts instead of copying them.
  CMlAttribute(CMlAttribute&&) = default;
  CMlAttribute& operator=(CMlAttribute&&) = default;
  // Not virtual: no record is a kind of another, and every node and reader
  // copies records by value, so a table pointer would only widen each copy.
  ~CMlAttribute() = default;

  // Colours, size and face agree; only this record's unset size and face act
  // as wildcards, and only this record's style is tested.
  bool IsEqualSizeFaceColor(const CMlAttribute& other) const;
  // Asked for every character a reader makes: the common answers are told
  // inline, only an italic face against a family's " Italic" name apart.
  bool operator==(const CMlAttribute& other) const {
    if (m_iStyle != other.m_iStyle || m_uiColor != other.m_uiColor || m_iColorIndex != other.m_iColorIndex ||
        m_dSize != other.m_dSize || !SameText(m_strSizeUnit, other.m_strSizeUnit))
      return false;
    if ((m_iFace == other.m_iFace || m_iFace == kMlFaceUnset || other.m_iFace == kMlFaceUnset) &&
        m_iFontIndex == other.m_iFontIndex && SameText(m_strFontName, other.m_strFontName))
      return true;
    return IsItalicOfPlainFamily(other);
  }

  // Internal units per one unit of a TeX length ("em", "ex", "pt", ...).
  static double GetUnitRatio(const std::string& unit);

  std::string m_strSizeUnit;  // empty means points
  std::string m_strFontName;  // empty: not set

  // A record's texts (a unit, a font name) are a few letters: told equal by
  // a word or two read from each in place, where the library's comparison
  // calls out to compare bytes for every character a reader makes.
  static bool SameText(const std::string& a, const std::string& b) {
    const std::size_t size = a.size();
    return size == b.size() && vorne::lanes::SameBytes(a.data(), b.data(), size);
  }

 private:
  // This italic face is the other's plain face of this family's " Italic" family.
  bool IsItalicOfPlainFamily(const CMlAttribute& other) const;
  static void CopyText(std::string& to, const std::string& from) {
    if (!to.empty() || !from.empty()) to = from;
  }
};
