/*
 * Drives CMlImportReader through a minimal subclass, from the target check to the finished QXF
 * text. Read has to succeed before Output, since Output writes the tree that Read builds. Each
 * test opens a CMlConversionScope before it creates its reader.
 */
#include <gtest/gtest.h>

#include "MathMLConvert/convert/CMlImportReader.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/tests/TreeTestHelpers.h"
#include "MathMLConvert/tree/CMlSymbol.h"

namespace {
// The smallest import reader: one symbol of the given code.
class SymbolReader : public CMlImportReader {
 public:
  using CMlImportReader::CMlImportReader;
  bool Read(int symbol) {
    // Returning here leaves m_pTopEquation unset, which is why a later Output fails too. The name
    // passed in is the one the error record reports.
    if (!PrepareImport("SymbolReader::Read")) return false;
    m_pTopEquation = std::make_unique<CMlTopEquation>();
    m_pTopEquation->SetAttribute(PresentAttribute());
    auto* box = new CMlBox;
    m_pTopEquation->AddChild(box);
    box->AddChild(new CMlSymbol(symbol, 0));
    return true;
  }
  bool Output(std::string& qxf) { return OutputQxfText(qxf, kMlErrorIllegalMathML, "SymbolReader::OutputQxf"); }
};

st_import_param Target(int platform, int version) {
  st_import_param p;
  p.platform = static_cast<std::int16_t>(platform);
  p.version = static_cast<std::int16_t>(version);
  return p;
}
}  // namespace

TEST(MlImportReader, WritesTheThreeBlocksAndColoursUnknownSymbols) {
  CMlConversionScope scope;
  std::string qxf;
  {
    // The inner block destroys the reader before the preference pointer is checked.
    SymbolReader reader(Target(0, 371));
    ASSERT_TRUE(reader.Read(600));  // Windows 3.71 knows symbols up to 538
    EXPECT_EQ(CMlSymbol::m_iMaxSymbolId, 538);
    ASSERT_TRUE(reader.Output(qxf));
  }
  EXPECT_EQ(CMlBase::m_pPreference, nullptr);  // the reader's preferences died with it
  const std::size_t content = qxf.find("\\CONTENT\n");
  ASSERT_NE(content, std::string::npos);
  // The substring runs to the end of the text, so this also proves the content block comes last.
  // Symbol 600 is above 538 and is written as "?".
  EXPECT_EQ(qxf.substr(content), "\\CONTENT\n{\n\\B{\\C(?)}\n}\n");
  EXPECT_NE(qxf.find("\\SETTING\n{\n\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)\n\\CLR(128,Color 128,1,1,1,0,0,0,1.0)\n"
                     "\\BKCLR(0)\n}\n\\CONTENT"),
            std::string::npos)
      << qxf;
  // Searching backwards from position 0 can match only at the very start.
  EXPECT_EQ(qxf.rfind("\\INFORMATION\n{\n\\CREATOR(Quorvitex QXF converter Win v3.7.1)\n", 0), 0u) << qxf;
  EXPECT_EQ(qxf.find('\r'), std::string::npos);
}

TEST(MlImportReader, UnsupportedVersionAndMissingTree) {
  CMlConversionScope scope;
  SymbolReader old(Target(1, 439));
  EXPECT_FALSE(old.Read(1));
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetErrorCode(), kMlErrorVersionNotSupported);
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->m_strFunctionName, "SymbolReader::Read");
  std::string qxf = "kept";
  // Output records its own error over the version error from Read, and leaves the caller's string
  // alone.
  EXPECT_FALSE(old.Output(qxf));
  EXPECT_EQ(qxf, "kept");
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetErrorCode(), kMlErrorIllegalMathML);
}
