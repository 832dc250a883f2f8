#pragma once
// The program's one speech channel: UTF-8 text read aloud in the background.
// The real synthesiser is the espeak-ng program, one reading at a time; a
// new reading replaces the one under way. Tests install a recording stand-in.
#include "platform/core/Memory.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace vorne::speech {

inline constexpr OSStatus kSpeechUnavailable = -1;

class Synthesizer {
 public:
  virtual ~Synthesizer() = default;
  // Starts reading `utf8` and returns at once; a reading under way ends first.
  virtual OSStatus Speak(std::string_view utf8) = 0;
  virtual bool IsSpeaking() = 0;
  virtual void Stop() = 0;
  // Collects a reading that has ended; called on idle.
  virtual void Reap() {}
  // Why the last reading that ended by itself played nothing (the
  // synthesiser's own words), once; empty when it played or was stopped.
  virtual std::string TakeFailure() { return {}; }
};

// espeak-ng as a child process in a process group of its own, with the
// default English voice. The text reaches it through an unlinked private
// file as its standard input, never on its command line, where a text
// starting with '-' would be an option. What it writes on its standard
// error goes to another such file: without a sound device it says so there
// and still ends with status 0.
class EspeakSynthesizer : public Synthesizer {
 public:
  // `program` is looked up on PATH when it has no '/'.
  explicit EspeakSynthesizer(std::string program = "espeak-ng");
  ~EspeakSynthesizer() override;
  EspeakSynthesizer(const EspeakSynthesizer&) = delete;
  EspeakSynthesizer& operator=(const EspeakSynthesizer&) = delete;

  // Writes the readings into this WAV file instead of the sound card (tests).
  void WriteWaveFile(std::string path) { m_WaveFile = std::move(path); }
  // Waits until the reading under way ends by itself (tests).
  void WaitUntilDone();

  OSStatus Speak(std::string_view utf8) override;
  bool IsSpeaking() override;
  void Stop() override;
  void Reap() override;
  std::string TakeFailure() override;

 private:
  std::vector<std::string> Arguments() const;
  // The reading ended by itself with this wait status: its failure is kept.
  void Ended(int status);
  void ForgetErrors();

  std::string m_Program;
  std::string m_WaveFile;
  pid_t m_Child = 0;
  int m_Errors = -1;  // the reading's standard error, an unlinked file
  std::string m_Failure;
};

// Why a reading played nothing, from its exit status and what it wrote on
// its standard error: its first line that starts with "error" (espeak-ng's
// own report, the same whatever its status), else the status when it is not
// a plain 0. Empty when the reading played.
std::string ReadingFailure(int waitStatus, std::string_view errors);

class RecordingSynthesizer : public Synthesizer {
 public:
  OSStatus Speak(std::string_view utf8) override {
    if (result != noErr) return result;
    spoken.emplace_back(utf8);
    speaking = true;
    return noErr;
  }
  bool IsSpeaking() override { return speaking; }
  void Stop() override {
    if (speaking) ++stops;
    speaking = false;
  }

  std::string TakeFailure() override { return std::exchange(failure, std::string()); }

  std::vector<std::string> spoken;
  bool speaking = false;
  int stops = 0;
  OSStatus result = noErr;
  std::string failure;
};

Synthesizer& CurrentSynthesizer();
void SetSynthesizer(Synthesizer* synthesizer);  // null restores espeak-ng

class ScopedRecordingSynthesizer {
 public:
  ScopedRecordingSynthesizer();
  ~ScopedRecordingSynthesizer();
  ScopedRecordingSynthesizer(const ScopedRecordingSynthesizer&) = delete;
  ScopedRecordingSynthesizer& operator=(const ScopedRecordingSynthesizer&) = delete;
  RecordingSynthesizer* operator->() { return &m_Synthesizer; }

 private:
  RecordingSynthesizer m_Synthesizer;
  Synthesizer* m_Previous;
};

}  // namespace vorne::speech
