// A batch run writes every kind through the document's save dispatch: its
// output is the document's Save As output, byte for byte apart from the
// time stamps a format carries of its own.
#include "app/tests/DocumentTestSupport.h"

#include "app/batch/BatchConvert.h"
#include "app/document/DocumentKinds.h"

#include <regex>

using namespace doctest;

namespace {

// The bytes without what tells when they were written: the date lines of
// EPS and the dates and document ids of PDF.
std::string WithoutTimeStamps(std::string bytes) {
  static const std::regex stamps(
      "%%CreationDate:[^\r\n]*|/CreationDate *\\([^)]*\\)|/ModDate *\\([^)]*\\)|/ID *\\[[^\\]]*\\]|"
      "<xmp:(Create|Modify|Metadata)Date>[^<]*|<xmpMM:(DocumentID|InstanceID)>[^<]*|uuid:[0-9a-f-]+");
  return std::regex_replace(bytes, stamps, "");
}

class BatchSaveAs : public DocumentTest {};

}  // namespace

TEST_F(BatchSaveAs, EveryKindIsWhatSaveAsWrites) {
  const fs::path in = home / "in";
  fs::create_directories(in);
  fs::copy_file(Example("07-accents.qxf"), in / "a.qxf");
  CPref::GetDefault().m_Naming[kNamingBatchConvert].m_UseLocation = 1;
  // clang-format off
  const char* kinds[] = {"QXFF", "EPSF", "PDF ", "svg ", "PICT", "TIFF", "PNGf", "JPEG", "GIFf", "TEXT", "LTeX",
                         "AMTX", "WIKI", "MML ", "AMAT", "SPCH"};
  // clang-format on
  for (const char* name : kinds) {
    const doc::FourCharCode kind = vorne::FourCharCodeFromText(name);
    const fs::path saved = home / ("saved-" + std::string(name));
    vorne::CEqDocument* document = Open((in / "a.qxf").string());
    ASSERT_TRUE(document->Opened());
    ASSERT_TRUE(document->DoAESave(saved.string(), kind)) << name;
    vorne::DisposeDocument(document);

    batch::BatchConvert::ConvertParam param;
    param.saveType = kind;
    param.locationPath = (home / ("out-" + std::string(name))).string();
    param.nameMacro = "a";
    batch::BatchConvert run;
    run.CollectItem((in / "a.qxf").string());
    const batch::BatchConvert::RunCounts counts = run.DoConvert(param);
    ASSERT_EQ(counts.converted, 1) << name;
    const std::string made =
        ReadBytes(fs::path(param.locationPath) / ("a" + batch::BatchConvert::FileTypeToExtName(kind)));
    const std::string expected = ReadBytes(saved);
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_TRUE(WithoutTimeStamps(made) == WithoutTimeStamps(expected))
        << name << ": " << made.size() << " bytes by the batch, " << expected.size() << " by Save As";
  }
}
