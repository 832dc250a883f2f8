#pragma once
// The program's one speech channel: UTF-8 text read aloud in the background.
// The real synthesiser is the espeak-ng program, one reading at a time; a
// new reading replaces the one under way. Tests install a recording stand-in.
#include "platform/core/Memory.h"

#include <string>
#include <string_view>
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
};

// espeak-ng as a child process in a process group of its own, with the
// default English voice. The text reaches it through an unlinked private
// file as its standard input, never on its command line, where a text
// starting with '-' would be an option.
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

 private:
  std::vector<std::string> Arguments() const;

  std::string m_Program;
  std::string m_WaveFile;
  pid_t m_Child = 0;
};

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

  std::vector<std::string> spoken;
  bool speaking = false;
  int stops = 0;
  OSStatus result = noErr;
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
