#include "export/eps/PictureExtent.h"

#include "export/eps/EpsContext.h"
#include "export/eps/EpsDrawingList.h"
#include "export/eps/EpsItems.h"
#include "export/eps/EpsWriter.h"

#include <algorithm>
#include <string>

namespace eps {

InkExtent BoxExtent(CEqn& eqn, const InkExtent& ink, bool minimumBoundingBox) {
  HRect F, B;
  eqn.eq_get_all_frame(F, B);
  InkExtent box = ink;
  if (box.empty) box.Add(B.left, B.top, B.right, B.bottom);
  if (minimumBoundingBox)
    return InkExtent{box.left - kBoxMargin, box.top - kBoxMargin, box.right + kBoxMargin, box.bottom + kBoxMargin,
                     false};
  // The extents with their margin, and any ink beyond them.
  const double left = std::min(F.left, B.left), top = std::min(F.top, B.top);
  const double right = std::max(F.right, B.right), bottom = std::max(F.bottom, B.bottom);
  box.Add(left - kBoxMargin, top - kBoxMargin, right + kBoxMargin, bottom + kBoxMargin);
  return box;
}

InkExtent PictureExtentOf(CEqn& eqn, bool minimumBoundingBox) {
  InkExtent none;
  CEq* root = eqn.m_Root;
  if (!root) return BoxExtent(eqn, none, minimumBoundingBox);
  EpsDrawingList list(eqn);
  if (!epsf_gather(list, root, root->m_Frame)) return BoxExtent(eqn, none, minimumBoundingBox);
  EpsSettings settings;
  settings.minimumBoundingBox = minimumBoundingBox;
  EpsContext context{eqn, settings};
  context.fakeBoldShift = std::min(eqn.getFakeBoldFaceShift(kUnitPoints), kMaxFakeBoldShift);
  std::string body;
  epsf_save_gather(context, body, list);
  return BoxExtent(eqn, context.ink, minimumBoundingBox);
}

}  // namespace eps
