#pragma once
// The MathType importer: finds MathType's equation format (MTEF) in the
// block it is given (raw, written as text, inside a PICT or WMF picture or
// an OLE object), reads its records of version 1 to 3 or of version 5 and 6
// into the intermediate tree, and writes that tree as QXF text. One reader
// serves one conversion call and lives on that call's stack.
//
// Every field is read through the cursor and bounded by the data held;
// malformed data ends the import with error 15 under the name of the
// function that found it. Record readers return 1 (record read), 0 (END, or
// the end of the data at a record start) or -1 (failure, already recorded).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "MathMLConvert/convert/CMlImportReader.h"
#include "MathMLConvert/tree/CMlAttribute.h"

class CMlBase;
class CMlTemplate;

// What a test hook sees of the records as they are decoded, in data order.
class MtefRecordListener {
 public:
  virtual ~MtefRecordListener() = default;
  virtual void OnTemplate(int selector, int variation) {}
  virtual void OnCharacter(int typeface, int code) {}
  virtual void OnNudge(int x, int y) {}
  virtual void OnSize(double points) {}
};

// Containers the extraction recognises.
// clang-format off
enum MtefContainer : int {
  kMtefContainerNone = 0,
  kMtefContainerText = 1,
  kMtefContainerPict = 2,
  kMtefContainerPlaceableWmf = 3,
  kMtefContainerWmf = 4,
  kMtefContainerOle = 5,  // a compound file or a bare "Equation Native" stream
  kMtefContainerRaw = 6,
};
// clang-format on

class CMlMathType : public CMlImportReader {
 public:
  explicit CMlMathType(const st_import_param& param);
  ~CMlMathType() override;

  bool ReadMathType(const char* data, int length);
  bool OutputQxf(std::string& qxf);
  bool OutputQxf(ImportedEquation& equation);

  void SetRecordListener(MtefRecordListener* listener) { m_pListener = listener; }
  int GetFormat() const { return m_iFormat; }
  const std::vector<std::uint8_t>& GetData() const { return m_data; }

  // --- Containers ---
  bool ExtractMTEF(const char* data, int length);

  struct StFontDef {
    int encodingIndex = 0;
    std::string name;
  };
  struct StColorDef {
    int number = 0;
    std::uint32_t rgb = 0;
  };

  using TemplateReader = int (CMlMathType::*)(int depth, unsigned char options, int selector, int variation,
                                              int templateOptions, CMlAttribute& attribute, CMlTemplate* parent,
                                              bool build);

 private:
  // --- Containers ---
  void DetectFormat();
  bool ExtractMTData();
  bool ReadEncoded();
  bool ReadPICT();
  bool ReadWMF();
  bool ReadRAW();
  bool ReadOLE();
  bool TakeData(const std::uint8_t* bytes, std::size_t length, const char* functionName);

  // --- Driver and bytes ---
  bool Read_mt();
  bool Read_v5(CMlAttribute& attribute, CMlTemplate* root);
  bool Read_v3(CMlAttribute& attribute, CMlTemplate* root);
  int Get_length() const { return m_iLength; }
  int Get_offset() const { return m_iOffset; }
  bool AtEnd() const { return m_iOffset >= m_iLength; }
  // The byte n places ahead of the cursor; -1 beyond the data.
  int Try_byte(int n) const;
  bool Fail(const char* functionName, int code = 15);
  // Records error 15 under the function's name; the record readers' failure value.
  int Refuse(const char* functionName) {
    Fail(functionName);
    return -1;
  }
  // A character for a character code: ASCII as itself, else by the target's
  // character set or the symbol table; false only when a node cannot be made.
  bool CreateCodeCharacter(unsigned code, CMlAttribute& attribute, CMlTemplate* parent);
  bool ReadByte(int& value, const char* functionName);        // 0 to 255
  bool ReadSignedByte(int& value, const char* functionName);  // -128 to 127
  bool ReadWord(int& value, const char* functionName);        // 16 bits, low byte first
  bool SkipBytes(long count, const char* functionName);
  bool Read_ushort(int& value, const char* functionName);
  // The end of the data where a record could start: the end of the equation
  // (0) outside every record list, else cut-off data (error 15, saying how
  // far the reading got, -1).
  int EndOfData(const char* functionName);
  // Records error 15 for a record that needs more bytes than the data has.
  bool RunsPastTheData(const char* functionName);
  // Enters one more level of records; false (error 15) beyond the nesting limit.
  bool EnterRecord(const char* functionName);
  bool LeaveRecord(int depthBefore, const char* functionName);

  // --- Records both forms read alike (version 3 and version 5) ---
 public:
  enum class MtefForm { kVersion3, kVersion5 };

 private:
  bool ReadCount(MtefForm form, int& value, const char* functionName);
  bool ReadRecordOptions(MtefForm form, int& options, const char* functionName);
  int ReadAttributes(MtefForm form, CMlAttribute& attribute, bool build);
  int ReadTagged(MtefForm form, int tag, CMlAttribute& attribute, CMlTemplate* parent, bool build,
                 const char* functionName);
  int ReadElements(MtefForm form, int depth, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int ReadElement(MtefForm form, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  // options: the tag's options in version 3; version 5 reads its own byte
  // (a line's before the call).
  int ReadLine(MtefForm form, int options, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int ReadPile(MtefForm form, int options, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int ReadMatrix(MtefForm form, int options, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  // Objects a template passes over. With `lastMayBeLeftOut`, the last one
  // may be missing: the template's END stands in its place and is left for
  // the template to read.
  int SkipElements(MtefForm form, int count, bool lastMayBeLeftOut = false);
  // True when the next record is an END (of the template being read).
  bool AtRecordEnd(MtefForm form) const;

  // --- Version 5 records ---
  bool Read_v5_header();
  int Read_v5_elements(int depth, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_element(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_line(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_templ(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_pile(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_matrix(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_embell(CMlAttribute& attribute, CMlTemplate* parent, bool build, bool placeholder);
  bool Read_v5_nudge_position(CMlAttribute& attribute);
  bool SkipRuler(const char* functionName);
  int Read_v5_attributeOfElement(CMlAttribute& attribute, CMlBase* node, bool apply, bool keep);
  int Skip_v5_element(int count, bool lastMayBeLeftOut = false);
  // The element after a tag byte already consumed (shared by the element
  // readers and the attribute-of-element reader).
  int Read_v5_tagged(int tag, CMlAttribute& attribute, CMlTemplate* parent, bool build, const char* functionName);

  // --- Version 5 characters ---
  int Read_v5_char(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  CMlTemplate* Read_v5_EmbellFromCharOption(const CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Skip_embellishment_list(CMlAttribute& attribute, bool version3);
  bool CreateSymbol(int id, int extra, CMlAttribute& attribute, CMlTemplate* parent);
  bool CreateCharacter(char ch, int extra, CMlAttribute& attribute, CMlTemplate* parent);
  bool CreateUnicode(unsigned code, CMlAttribute& attribute, CMlTemplate* parent);
  // The construct of an embellishment type appended to parent (null when the
  // type has none, after a warning naming the mark); version 3 has no
  // construct for 19.
  CMlTemplate* CreateEmbellishment(int type, const CMlAttribute& attribute, CMlTemplate* parent, bool version3);
  // The box an embellishment node holds its base in: the character, or the
  // next embellishment inward, goes there.
  static CMlTemplate* EmbellishedBox(CMlBase* node);

  // --- Version 5 definitions ---
  int Read_v5_attribute(CMlAttribute& attribute, bool build);
  int Read_v5_font_style_def(CMlAttribute& attribute, bool build);
  int Read_v5_size(CMlAttribute& attribute, bool build);
  int Read_v5_color(CMlAttribute& attribute, bool build);
  int Read_v5_color_def();
  int Read_v5_font_def();
  int Read_v5_eqn_prefs();
  int Read_v5_encoding_def();
  bool SkipDimensions(const char* functionName);
  bool ReadName(std::string& name, int limit, const char* functionName);
  double GetFontSize(int sizeIndex, unsigned unit, double base) const;
  bool Read_nibble(int& nibble, const char* functionName);
  void SetSize(CMlAttribute& attribute, double points);

  // --- Version 5 templates ---
  static const std::array<TemplateReader, 38> s_Read_v5_templ;
  int Read_v5_templ_angle(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_paren(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_brace(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_brack(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_bar(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_dbar(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_floor(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_ceiling(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_obrack(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_interval(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_root(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_fract(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_ubar(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_obar(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_arrow(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_integ(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_sum(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_prod(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_coprod(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_union(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_inter(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_intop(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_sumop(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_lim(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_hbrace(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_hbrack(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_ldiv(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_sub(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_sup(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_subsup(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_dirac(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_vec(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_tilde(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_hat(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_arc(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_jstatus(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_strike(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_box(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_ParBoxClass(int leftKind, int rightKind, int variation, CMlAttribute& attribute, CMlTemplate* parent,
                          bool build);
  int Read_v5_HFenceBoxClass(int upperKind, int lowerKind, int variation, CMlAttribute& attribute, CMlTemplate* parent,
                             bool build);
  int Read_v5_HatBoxClass(int kind, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_BigOpBoxClass(int symbolId, int variation, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_ScriptClass(int rightTemplate, int leftTemplate, bool lowerSlot, bool upperSlot, int variation,
                          CMlAttribute& attribute, CMlTemplate* parent, bool build);
  // A slot into box (null: passed over) with the working attribute.
  bool Slot5(CMlAttribute& working, CMlTemplate* box);
  // A template's last slot: one passed over (no box) may be left out by the
  // writer, and then reads as an empty slot.
  bool LastSlot5(CMlAttribute& working, CMlTemplate* box);

  // --- Version 3 records ---
  int Read_v3_elements(int depth, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v3_element(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v3_attribute(CMlAttribute& attribute, bool build);
  int Read_v3_line(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build);
  int Read_v3_char(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build);
  int Read_v3_templ(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build);
  int Read_v3_pile(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build);
  int Read_v3_matrix(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build);
  int Read_v3_embell(CMlAttribute& attribute, CMlTemplate* parent, unsigned char options, bool build, bool placeholder);
  CMlTemplate* Read_v3_EmbellFromCharOption(const CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v3_font();
  int Read_v3_attributeOfElement(CMlAttribute& attribute, CMlBase* node, bool apply, bool keep);
  int Skip_v3_element(int count, bool lastMayBeLeftOut = false);
  int Read_v3_tagged(int tag, CMlAttribute& attribute, CMlTemplate* parent, bool build, const char* functionName);

  // --- Version 3 templates ---
  static const std::array<TemplateReader, 49> s_Read_v3_templ;
  int Read_v3_templ_fence(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_root(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_fract(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_script(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_lscript(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_bar(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_textarrow(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_integral(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_hbrace(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_bigop(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_lim(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_ldiv(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_slfract(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_op(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_dirac(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_slotarrow(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_oarc(int, unsigned char, int, int, int, CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_BigOpBoxClass(int symbolId, int templateNumber, CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v3_BigOpBoxClassIntegral(bool sideLimits, int signCount, int variation, int templateOptions,
                                    CMlAttribute& attribute, CMlTemplate* parent, bool build);
  bool Slot3(CMlAttribute& working, CMlTemplate* box);
  bool LastSlot3(CMlAttribute& working, CMlTemplate* box);

  // Shared by both versions: the target, and a construct the target cannot show.
  bool Warn(const char* detail);

  MtefRecordListener* m_pListener = nullptr;
  std::array<CMlAttribute, 11> m_aStyle;
  int m_iFormat = kMtefContainerNone;
  // The caller's block while the container is looked at.
  const std::uint8_t* m_pSource = nullptr;
  std::size_t m_sourceLength = 0;
  std::vector<std::uint8_t> m_data;  // the MTEF bytes
  int m_iLength = 0;
  int m_iOffset = 0;
  int m_iDepth = 0;
  double m_dFullSize = 0;
  std::vector<StColorDef> m_vColorDef;
  std::vector<StFontDef> m_vFontDef;
  int m_iWarnings = 0;
  bool m_bNibblePending = false;
  int m_iNibbleByte = 0;
};
