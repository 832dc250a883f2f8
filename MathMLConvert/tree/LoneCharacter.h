#pragma once
// The one character a part of a construct holds, for the writers that treat
// a lone mark over or under a base as an accent.
#include <cstdint>

class CMlBase;
class CMlTemplate;

// The leaf a box holds alone (through boxes that hold only it) when it is one
// character: a run of one character, a symbol or a Unicode character; null
// for anything else.
const CMlBase* LoneCharacterLeaf(const CMlTemplate* box);

// The code point of that leaf; 0 when the box holds no lone character or the
// symbol has no code point.
std::uint32_t LoneCharacterCode(const CMlTemplate* box);
