// The records that versions 1 to 3 and version 5 read alike: object lists,
// LINE, PILE and MATRIX, and the objects a template passes over. The two
// forms differ only in where a record's options stand (the high half of the
// tag byte in version 3, a byte after the tag in version 5), in the width of
// a few counts, and in the readers of the records nested in them.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "MathMLConvert/mathtype/MtefNumbers.h"
#include "MathMLConvert/tree/CMlBox.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMultiLine.h"

namespace {

// The low half of a version 3 tag byte holds the record type.
constexpr int kV3TypeBits = 0x0F;

// The names a form's readers report their failures under.
struct RecordNames {
  const char* element;
  const char* line;
  const char* pile;
  const char* matrix;
  const char* skip;
};
constexpr RecordNames kV3Names{"Read_v3_element", "Read_v3_line", "Read_v3_pile", "Read_v3_matrix", "Skip_v3_element"};
constexpr RecordNames kV5Names{"Read_v5_element", "Read_v5_line", "Read_v5_pile", "Read_v5_matrix", "Skip_v5_element"};

const RecordNames& Names(CMlMathType::MtefForm form) {
  return form == CMlMathType::MtefForm::kVersion3 ? kV3Names : kV5Names;
}

int RecordType(CMlMathType::MtefForm form, int tag) {
  return form == CMlMathType::MtefForm::kVersion3 ? tag & kV3TypeBits : tag;
}

// Pile and matrix alignments as the tree takes them; -1: no such value.
int HorizontalAlignment(int mtef) {
  static constexpr int kMap[] = {-1, 0, 1, 2, 3, 5};  // 1 left .. 5 operator
  return mtef >= 1 && mtef <= 5 ? kMap[mtef] : -1;
}
int VerticalAlignment(int mtef) {
  static constexpr int kMap[] = {1, 0, 2};  // top, centre, bottom
  return mtef >= 0 && mtef <= 2 ? kMap[mtef] : -1;
}
int MatrixHorizontalJustification(int mtef) {
  static constexpr int kMap[] = {0, 1, 2, 3, 5};
  return mtef >= 0 && mtef <= 4 ? kMap[mtef] : -1;
}

bool IsPile(const CMlTemplate* parent) { return parent && parent->GetType() == kMlTypeMultiLine; }

}  // namespace

// Version 3 counts and alignments are signed bytes, version 5 ones unsigned.
bool CMlMathType::ReadCount(MtefForm form, int& value, const char* functionName) {
  return form == MtefForm::kVersion3 ? ReadSignedByte(value, functionName) : ReadByte(value, functionName);
}

// Version 5 records carry their options in a byte of their own.
bool CMlMathType::ReadRecordOptions(MtefForm form, int& options, const char* functionName) {
  return form == MtefForm::kVersion3 || ReadByte(options, functionName);
}

int CMlMathType::ReadAttributes(MtefForm form, CMlAttribute& attribute, bool build) {
  return form == MtefForm::kVersion3 ? Read_v3_attribute(attribute, build) : Read_v5_attribute(attribute, build);
}

int CMlMathType::ReadTagged(MtefForm form, int tag, CMlAttribute& attribute, CMlTemplate* parent, bool build,
                            const char* functionName) {
  return form == MtefForm::kVersion3 ? Read_v3_tagged(tag, attribute, parent, build, functionName)
                                     : Read_v5_tagged(tag, attribute, parent, build, functionName);
}

int CMlMathType::ReadElements(MtefForm form, int depth, CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  CMlAttribute list = attribute;
  int result = 0;
  while ((result = ReadElement(form, list, parent, build)) == 1) {
  }
  return result == 0 && m_iDepth == depth ? 1 : -1;
}

int CMlMathType::ReadElement(MtefForm form, CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  CMlAttribute element = attribute;
  int result = 0;
  while ((result = ReadAttributes(form, element, build)) == 2) {
  }
  if (result < 0) return -1;
  if (m_iOffset == m_iLength) return EndOfData(Names(form).element);
  int tag = 0;
  if (!ReadByte(tag, Names(form).element)) return -1;
  result = ReadTagged(form, tag, element, parent, build, Names(form).element);
  // Definitions before a line of a pile hold for that line only.
  if (!(RecordType(form, tag) == kMtefLine && IsPile(parent))) attribute = element;
  return result;
}

int CMlMathType::ReadLine(MtefForm form, int options, CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const char* name = Names(form).line;
  if (options == kMtefOptionNullLine) return 1;
  const int before = m_iDepth;
  if (!EnterRecord(name)) return -1;
  CMlAttribute line = attribute;
  int spacing = 0;
  if ((options & kMtefOptionNudge) && !Read_v5_nudge_position(line)) return -1;
  // The published layout has a 16-bit line spacing here; it is not used.
  if ((options & kMtefOptionLineSpacing) && !ReadWord(spacing, name)) return -1;
  if ((options & kMtefOptionRuler) && !SkipRuler(name)) return -1;
  CMlTemplate* box = nullptr;
  if (build) {
    box = new CMlBox();
    parent->AddChild(box);
    box->SetAttribute(line);
  }
  const int next = Try_byte(0);
  if (next >= 0 && RecordType(form, next) == kMtefEnd) {
    ++m_iOffset;
  } else if (ReadElements(form, m_iDepth, line, box, build) != 1) {
    return -1;
  }
  return LeaveRecord(before, name) ? 1 : -1;
}

// The published layout puts a pile's alignments before its ruler.
int CMlMathType::ReadPile(MtefForm form, int options, CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const char* name = Names(form).pile;
  const int before = m_iDepth;
  if (!EnterRecord(name)) return -1;
  CMlAttribute pileAttribute = attribute;
  int horizontal = 0, vertical = 0;
  if (!ReadRecordOptions(form, options, name)) return -1;
  if ((options & kMtefOptionNudge) && !Read_v5_nudge_position(pileAttribute)) return -1;
  if (!ReadCount(form, horizontal, name) || !ReadCount(form, vertical, name)) return -1;
  if ((options & kMtefOptionRuler) && !SkipRuler(name)) return -1;
  if (build) {
    const int h = HorizontalAlignment(horizontal), v = VerticalAlignment(vertical);
    if (h < 0 || v < 0) return Refuse(name);
    auto* pile = new CMlMultiLine(h, v, 0);
    parent->AddChild(pile);
    pile->SetAttribute(pileAttribute);
    if (ReadElements(form, m_iDepth, pileAttribute, pile, true) != 1) return -1;
    pile->SetLinesLater();
  } else if (ReadElements(form, m_iDepth, pileAttribute, nullptr, false) != 1) {
    return -1;
  }
  return LeaveRecord(before, name) ? 1 : -1;
}

int CMlMathType::ReadMatrix(MtefForm form, int options, CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const char* name = Names(form).matrix;
  const int before = m_iDepth;
  if (!EnterRecord(name)) return -1;
  CMlAttribute cells = attribute;
  int alignment = 0, hJust = 0, vJust = 0, rows = 0, columns = 0;
  if (!ReadRecordOptions(form, options, name)) return -1;
  if ((options & kMtefOptionNudge) && !Read_v5_nudge_position(cells)) return -1;
  if (!ReadByte(alignment, name) || !ReadByte(hJust, name) || !ReadByte(vJust, name) || !ReadCount(form, rows, name) ||
      !ReadCount(form, columns, name))
    return -1;
  if (rows < 0 || rows >= kMtefMatrixLimit || columns < 0 || columns >= kMtefMatrixLimit) return Refuse(name);
  // Partition lines: two bits for each of rows + 1 (columns + 1) lines, the
  // first line (the outer one above, or left) in the lowest bits.
  std::vector<int> rowLines, columnLines;
  const auto readLines = [&](int count, std::vector<int>& lines) {
    for (int at = 0; at < (count + 4) / 4; ++at) {
      int packed = 0;
      if (!ReadByte(packed, name)) return false;
      for (int shift = 0; shift < 8; shift += 2) lines.push_back((packed >> shift) & 3);
    }
    lines.resize(static_cast<std::size_t>(count) + 1);
    return true;
  };
  if (!readLines(rows, rowLines) || !readLines(columns, columnLines)) return -1;
  const int h = MatrixHorizontalJustification(hJust), v = VerticalAlignment(vJust);
  if (h < 0 || v < 0) return Refuse(name);
  CMlMatrix* matrix = nullptr;
  if (build) {
    matrix = new CMlMatrix(rows, columns, v, h);
    parent->AddChild(matrix);
    matrix->SetAttribute(cells);
    // A matrix holds solid rules between its rows and columns; an outer
    // line, or a dashed or dotted one, is named.
    bool unheld = false;
    for (const std::vector<int>* lines : {&rowLines, &columnLines})
      for (std::size_t at = 0; at < lines->size(); ++at) {
        const int kind = (*lines)[at];
        const bool outer = at == 0 || at + 1 == lines->size();
        unheld = unheld || (kind != kMtefPartitionNone && (outer || kind != kMtefPartitionSolid));
      }
    if (unheld) Warn("Matrix lines");
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const st_matrixproperty* cell = matrix->GetProperty(r, c);
        matrix->SetProperty(r, c, cell->firstCellValue, cell->secondCellValue,
                            r + 1 < rows && rowLines[static_cast<std::size_t>(r) + 1] != kMtefPartitionNone,
                            c + 1 < columns && columnLines[static_cast<std::size_t>(c) + 1] != kMtefPartitionNone);
      }
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int result = ReadElement(form, cells, matrix ? matrix->GetElementBox(r, c) : nullptr, build);
      if (result == 0) return Refuse(name);  // a cell is missing
      if (result != 1) return -1;
    }
  CMlAttribute end = cells;
  if (ReadElement(form, end, nullptr, false) < 0) return -1;
  return LeaveRecord(before, name) ? 1 : -1;
}

bool CMlMathType::AtRecordEnd(MtefForm form) const {
  const int next = Try_byte(0);
  return next >= 0 && RecordType(form, next) == kMtefEnd;
}

// Objects a template passes over. Running into an END or the data's end
// before all of them is malformed data, but for a last one that may be left out.
int CMlMathType::SkipElements(MtefForm form, int count, bool lastMayBeLeftOut) {
  for (int i = 0; i < count; ++i) {
    if (lastMayBeLeftOut && i + 1 == count && AtRecordEnd(form)) return 1;
    CMlAttribute fresh;
    const int result = ReadElement(form, fresh, nullptr, false);
    if (result == 0) return Refuse(Names(form).skip);
    if (result != 1) return -1;
  }
  return 1;
}
