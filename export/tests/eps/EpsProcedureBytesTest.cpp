// The procedure set's texts are part of the format the page-layout plug-in
// reads back, byte for byte: several procedures are put together from shared
// pieces, and the whole set must stay exactly as it was written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "export/eps/EpsProcedureSet.h"

namespace eps::test {
namespace {

// FNV-1a over the bytes: a short fingerprint of a long fixed text.
std::uint64_t Fingerprint(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

TEST(EpsProcedureBytes, TheWholeSetKeepsEveryByte) {
  EpsProcedures all;
  for (bool EpsProcedures::*flag :
       {&EpsProcedures::fs, &EpsProcedures::ellipse, &EpsProcedures::sh, &EpsProcedures::traptext, &EpsProcedures::line,
        &EpsProcedures::sqr, &EpsProcedures::rsqr, &EpsProcedures::angle, &EpsProcedures::bracket, &EpsProcedures::oval,
        &EpsProcedures::rrect, &EpsProcedures::rRrect, &EpsProcedures::slash, &EpsProcedures::gsh,
        &EpsProcedures::ovalfill, &EpsProcedures::rrectfill, &EpsProcedures::rRrectfill, &EpsProcedures::spot})
    all.*flag = true;
  std::string text;
  epsf_save_dict(text, all);
  EXPECT_EQ(text.size(), 7509u);
  EXPECT_EQ(Fingerprint(text), 0xa45d56dad9f1f758ull);
}

}  // namespace
}  // namespace eps::test
