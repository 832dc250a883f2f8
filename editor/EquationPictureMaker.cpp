#include "editor/EquationPictureMaker.h"

namespace {
EquationPictureMaker* gPictureMaker = nullptr;
}

EquationPictureMaker* ed_picture_maker() { return gPictureMaker; }

EquationPictureMaker* ed_set_picture_maker(EquationPictureMaker* maker) {
  EquationPictureMaker* previous = gPictureMaker;
  gPictureMaker = maker;
  return previous;
}
