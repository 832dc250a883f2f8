// A batch run writes every kind through the document's save dispatch: its
// output is the document's Save As output, byte for byte apart from the
// time stamps a format carries of its own.
#include "app/tests/DocumentTestSupport.h"

#include "app/batch/BatchConvert.h"
#include "app/document/DocumentKinds.h"

#include <string_view>

using namespace doctest;

namespace {

// A time stamp a format writes: where it starts and the characters that end it
// (an end kept in the text, or one that closes the stamp).
struct StampForm {
  std::string_view start;
  std::string_view endsBefore;  // the stamp stops before the first of these
  char closing;                 // or through this one (0 when endsBefore applies)
};

// The date lines of EPS and the dates and document ids of PDF.
constexpr StampForm kStampForms[] = {
    {"%%CreationDate:", "\r\n", 0}, {"/CreationDate", "", ')'},
    {"/ModDate", "", ')'},          {"/ID", "", ']'},
    {"<xmp:CreateDate>", "<", 0},   {"<xmp:ModifyDate>", "<", 0},
    {"<xmp:MetadataDate>", "<", 0}, {"<xmpMM:DocumentID>", "<", 0},
    {"<xmpMM:InstanceID>", "<", 0},
};

// The bytes without what tells when they were written. A hand scan instead of
// std::regex, whose compiler warnings under optimisation are false ones.
std::string WithoutTimeStamps(std::string bytes) {
  for (const StampForm& form : kStampForms) {
    for (std::size_t at = bytes.find(form.start); at != std::string::npos; at = bytes.find(form.start, at)) {
      std::size_t end = form.closing != 0 ? bytes.find(form.closing, at + form.start.size())
                                          : bytes.find_first_of(form.endsBefore, at + form.start.size());
      if (end == std::string::npos)
        end = bytes.size();
      else if (form.closing != 0)
        ++end;
      bytes.erase(at, end - at);
    }
  }
  constexpr std::string_view kUuid = "uuid:";
  for (std::size_t at = bytes.find(kUuid); at != std::string::npos; at = bytes.find(kUuid, at)) {
    std::size_t end = bytes.find_first_not_of("0123456789abcdef-", at + kUuid.size());
    if (end == std::string::npos) end = bytes.size();
    bytes.erase(at, end - at);
  }
  return bytes;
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
