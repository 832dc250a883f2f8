// The speech channel on espeak-ng: started in the background with the text
// on its standard input, one reading at a time, ended by Stop, by a new
// reading and when the channel goes, with no process left behind.
#include "platform/speech/Speech.h"
#include "platform/tests/MissingTool.h"
#include "platform/tests/StandInPrograms.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>

namespace vorne::speech {
namespace {

using test::StandInPrograms;

// No child of the test is left, running or waiting to be collected.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

TEST(Speech, TheTextGoesWholeOnStandardInputNeverAsAnArgument) {
  StandInPrograms programs;
  programs.Add("espeak-ng", 30, true);
  EspeakSynthesizer synthesizer;
  // A text starting with '-' would be an option on the command line.
  const std::string text = "-v x squared, caf\xC3\xA9 & \xCE\xB1 \"quoted\"\nsecond line";
  ASSERT_EQ(synthesizer.Speak(text), noErr);
  EXPECT_TRUE(synthesizer.IsSpeaking()) << "Speak returns while the reading goes on";
  ASSERT_GT(programs.WaitForRun("espeak-ng", 0), 0);
  EXPECT_EQ(programs.Input("espeak-ng", 0), text);
  EXPECT_EQ(programs.Arguments("espeak-ng", 0), "-v\nen\n-b\n1\n--stdin\n");
  synthesizer.Stop();
  EXPECT_FALSE(synthesizer.IsSpeaking());
  EXPECT_TRUE(NoChildLeft());
}

TEST(Speech, ANewReadingEndsTheOneUnderWay) {
  StandInPrograms programs;
  programs.Add("espeak-ng", 30, true);
  EspeakSynthesizer synthesizer;
  ASSERT_EQ(synthesizer.Speak("first"), noErr);
  const pid_t first = programs.WaitForRun("espeak-ng", 0);
  ASSERT_GT(first, 0);
  ASSERT_EQ(synthesizer.Speak("second"), noErr);
  EXPECT_FALSE(StandInPrograms::Exists(first)) << "ended and collected";
  const pid_t second = programs.WaitForRun("espeak-ng", 1);
  ASSERT_GT(second, 0);
  EXPECT_EQ(programs.Input("espeak-ng", 1), "second");
  EXPECT_TRUE(StandInPrograms::Exists(second));
  synthesizer.Stop();
  EXPECT_FALSE(StandInPrograms::Exists(second));
}

TEST(Speech, TheChannelGoingEndsTheReadingAndLeavesNothingToCollect) {
  StandInPrograms programs;
  programs.Add("espeak-ng", 30, true);
  pid_t reader = 0;
  {
    EspeakSynthesizer synthesizer;
    ASSERT_EQ(synthesizer.Speak("x"), noErr);
    reader = programs.WaitForRun("espeak-ng", 0);
    ASSERT_GT(reader, 0);
  }
  EXPECT_FALSE(StandInPrograms::Exists(reader));
  EXPECT_TRUE(NoChildLeft());
}

TEST(Speech, AReadingThatEndsByItselfIsCollectedOnIdle) {
  StandInPrograms programs;
  programs.Add("espeak-ng", 0, true);
  EspeakSynthesizer synthesizer;
  ASSERT_EQ(synthesizer.Speak("x"), noErr);
  ASSERT_GT(programs.WaitForRun("espeak-ng", 0), 0);
  synthesizer.WaitUntilDone();
  synthesizer.Reap();
  EXPECT_FALSE(synthesizer.IsSpeaking());
  EXPECT_TRUE(NoChildLeft());
}

TEST(Speech, AMissingProgramSpeaksNothingAndIsTriedAgain) {
  EspeakSynthesizer missing("/nonexistent/espeak-ng");
  EXPECT_EQ(missing.Speak("x"), kSpeechUnavailable);
  EXPECT_FALSE(missing.IsSpeaking());
  EXPECT_EQ(missing.Speak("x"), kSpeechUnavailable);
  EXPECT_TRUE(NoChildLeft());
}

TEST(Speech, AReadingFailsByItsOwnErrorLineOrItsStatus) {
  struct Case {
    const char* what;
    int status;  // as waitpid gives it
    const char* errors;
    const char* failure;
  };
  const Case cases[] = {
      {"played", 0, "", ""},
      {"the sound library's warnings only", 0, "ALSA lib pcm.c:2666:(snd_pcm_open) Unknown PCM\n", ""},
      {"no sound device, status 0", 0, "ALSA lib conf.c: card\nerror: No such file or directory\nerror: again\n",
       "error: No such file or directory"},
      {"a capital Error with no newline", 0, "Error: voice not found", "Error: voice not found"},
      {"a status without words", 1 << 8, "", "ended with status 1"},
      {"a signal", SIGSEGV, "", "ended by signal 11"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadingFailure(c.status, c.errors), c.failure) << c.what;
}

TEST(Speech, WhatTheReadingWritesOnStandardErrorIsItsFailureUnlessStopped) {
  StandInPrograms programs;
  const std::string script = programs.Folder() + "/espeak-ng";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\ncat > /dev/null\necho 'error: No such file or directory' >&2\n"
        << "[ \"$VORNE_TEST_READING_LINGERS\" ] && exec sleep 30\nexit 0\n";
  }
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  EspeakSynthesizer synthesizer;
  ASSERT_EQ(synthesizer.Speak("x"), noErr);
  synthesizer.WaitUntilDone();
  EXPECT_EQ(synthesizer.TakeFailure(), "error: No such file or directory");
  EXPECT_EQ(synthesizer.TakeFailure(), "") << "told once";
  setenv("VORNE_TEST_READING_LINGERS", "1", 1);
  ASSERT_EQ(synthesizer.Speak("x"), noErr);
  synthesizer.Stop();
  unsetenv("VORNE_TEST_READING_LINGERS");
  EXPECT_EQ(synthesizer.TakeFailure(), "") << "a reading the user stopped failed at nothing";
  EXPECT_TRUE(NoChildLeft());
}

TEST(Speech, TheRealSynthesizerWritesAWaveFile) {
  if (access("/usr/bin/espeak-ng", X_OK) != 0) VORNE_SKIP_FOR_MISSING_TOOL("espeak-ng is not installed");
  const std::filesystem::path wave =
      std::filesystem::temp_directory_path() / ("vorne-speech-" + std::to_string(getpid()) + ".wav");
  EspeakSynthesizer synthesizer("/usr/bin/espeak-ng");
  synthesizer.WriteWaveFile(wave.string());
  ASSERT_EQ(synthesizer.Speak("x squared plus a. b"), noErr);
  synthesizer.WaitUntilDone();
  std::error_code ec;
  const auto size = std::filesystem::file_size(wave, ec);
  std::filesystem::remove(wave, ec);
  // More than the 44 bytes of a WAV header: some sound was written.
  EXPECT_GT(size, 44u);
}

TEST(Speech, TheRecordingStandInIsInstalledForItsScope) {
  Synthesizer* before = &CurrentSynthesizer();
  {
    ScopedRecordingSynthesizer recorder;
    EXPECT_EQ(CurrentSynthesizer().Speak("abc"), noErr);
    EXPECT_EQ(recorder->spoken, std::vector<std::string>{"abc"});
    CurrentSynthesizer().Stop();
    EXPECT_EQ(recorder->stops, 1);
  }
  EXPECT_EQ(&CurrentSynthesizer(), before);
}

}  // namespace
}  // namespace vorne::speech
