#pragma once
// Comparing and converting the typographic settings that style sets carry.
#include "model/CEqn.h"

// Equal settings as the style-set list judges them: spacing and size
// entries of the same unit whose values agree to a thousandth, style rows
// of equal font (ignoring case), face, size change and shift (the own
// alphabets of rows 33 to 35 compare only their size change and shift),
// and equal relation bytes.
bool SameStyleSetting(const CEqn& eqn, const HUnit* spacing, const HUnit* sizes, const STYLE_TABLE* styles,
                      const char* gap);
// All 48 names equal, ignoring case and accents; false when either is null.
bool isSameFontTable(const unsigned char* a, const unsigned char* b);

// The equation text keeps the style rows in an older order; these turn a
// whole table from that order into the one in memory and back, in place.
void ConvertToNewStyleTableOrderAfterReading(STYLE_TABLE* table);
void ConvertToOldStyleTableOrderForSaving(STYLE_TABLE* table);
