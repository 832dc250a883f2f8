#pragma once
// The EPS writers of the stretchy shapes, one per shape kind in the model's
// kind order. A kind without a writer draws nothing in the EPS.
#include "export/eps/EpsContext.h"
#include "export/eps/EpsDrawingList.h"

#include <string>

namespace eps {

using EpsStretchyWriter = void (*)(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold);

inline constexpr int kStretchyWriterCount = 98;

// The writer of a shape kind, or null.
EpsStretchyWriter StretchyWriterOf(std::int32_t kind);

}  // namespace eps
