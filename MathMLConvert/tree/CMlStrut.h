#pragma once
// The strut mark in force in a row when a leaf was read from QXF text.
// clang-format off
enum CMlStrutKind : int {
  kMlStrutNone = 0,
  kMlStrutMS = 1,      // after \MS
  kMlStrutMSA = 2,     // after \MSA
  kMlStrutMSD = 3,     // after \MSD
  kMlStrutMSH3 = 4,    // after \MSH(3)
  kMlStrutMSH4 = 5,    // after \MSH(4)
  kMlStrutMSH5 = 6,    // after \MSH(5)
};
// clang-format on
