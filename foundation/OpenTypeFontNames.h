#pragma once
// Translation between an OpenType font's full name ("Family Bold Italic") and
// the engine's family name plus face bits, over the application's list of
// installed OpenType and TrueType font names. Names are length-prefixed
// strings; a NUL byte is kept after the characters of every name written.
#include "foundation/HArray.h"
#include "foundation/HString.h"

#include <cstdint>

// One entry of the font list: a length-prefixed name of at most 63 characters,
// followed by a NUL only when it is shorter than that (readers go by the length).
struct OpenTypeFontEntry {
  unsigned char name[64];
};
inline constexpr int kOpenTypeFontNameMax = 63;
inline constexpr std::uint32_t kOpenTypeFontListInitial = 500;
inline constexpr std::uint32_t kOpenTypeFontListStep = 100;

using OpenTypeFontList = HArray<OpenTypeFontEntry>;

// The list the name expansion reads. The application makes its own list
// current at start-up; until it does, a list built once from the installed
// fonts serves.
OpenTypeFontList& ApplicationOpenTypeFontList();
void SetApplicationOpenTypeFontList(OpenTypeFontList* list);
// Makes `list` current, refilled as BuildOpenTypeFontList fills it when a
// name is next expanded with it: start-up need not learn every installed
// font's format.
void SetApplicationOpenTypeFontListFilledOnFirstUse(OpenTypeFontList* list);

// Refills `list` the way the application's font menu does: every item of the
// platform's standard font menu that is an OpenType or TrueType font, sorted.
// Names longer than an entry holds are left out.
void BuildOpenTypeFontList(OpenTypeFontList& list);

bool isOpenTypeFont(const unsigned char* name, short face, unsigned long* format);
bool isOpenTypeFont(const HString& name, short face, unsigned long* format);

bool Simplify_OTF_FullName_Into_FamilyAndFace(const unsigned char* src, short face, unsigned char* dst, short& outFace);
bool Expand_OTF_FamilyAndStyle_Into_Fullname(unsigned char* name, short& face, unsigned char* out);
