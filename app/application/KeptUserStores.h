#pragma once
// The math clips and the user toolbar's buttons are written to their files
// as soon as they change, so that a run that ends abnormally loses none of
// them; the end of a normal run writes them once more.
#include "editor/MathClipFiles.h"
#include "platform/ui/Periodical.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorne {

class KeptUserStores : public ui::LPeriodical {
 public:
  // `clipFolder` empty: the clips are not kept (no preference file).
  explicit KeptUserStores(std::string clipFolder);
  ~KeptUserStores() override;

  // Reads both stores; problems go to the error stream.
  void ReadAll();
  // Writes both stores, changed or not.
  void WriteAll();
  // Writes each store that changed since it was read or last written.
  void SpendTime() override;

 private:
  void WriteClips();
  void WriteButtons();

  std::string m_ClipPath;
  MathClipFolder m_ClipFolder;
  std::uint64_t m_ClipsWritten = 0;
  std::uint64_t m_ButtonsWritten = 0;
};

}  // namespace vorne
