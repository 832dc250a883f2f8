#include "platform/speech/Speech.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vorne::speech {

namespace {

Synthesizer* gCurrentSpeech = nullptr;

EspeakSynthesizer& DefaultSynthesizer() {
  static EspeakSynthesizer synthesizer;
  return synthesizer;
}

std::string SpeechTemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

// A file nobody else can open, holding `text`, positioned at its start;
// -1 when it cannot be made.
int PrivateTextFile(std::string_view text) {
  std::string name = SpeechTemporaryFolder() + "/vorne-speech-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return -1;
  unlink(name.c_str());
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return -1;
    }
    written += static_cast<std::size_t>(n);
  }
  if (lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

EspeakSynthesizer::EspeakSynthesizer(std::string program) : m_Program(std::move(program)) {}

EspeakSynthesizer::~EspeakSynthesizer() { Stop(); }

std::vector<std::string> EspeakSynthesizer::Arguments() const {
  // -b 1: the input is UTF-8; --stdin: read all of it before speaking.
  std::vector<std::string> arguments = {m_Program, "-v", "en", "-b", "1", "--stdin"};
  if (!m_WaveFile.empty()) {
    arguments.push_back("-w");
    arguments.push_back(m_WaveFile);
  }
  return arguments;
}

OSStatus EspeakSynthesizer::Speak(std::string_view utf8) {
  Stop();
  const int input = PrivateTextFile(utf8);
  if (input < 0) return kSpeechUnavailable;
  std::vector<std::string> arguments = Arguments();
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  // Its own process group, so Stop ends whatever the program started too.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  const int failed = m_Program.find('/') == std::string::npos
                         ? posix_spawnp(&pid, m_Program.c_str(), &actions, &attributes, argv.data(), environ)
                         : posix_spawn(&pid, m_Program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(input);
  if (failed != 0) return kSpeechUnavailable;
  m_Child = pid;
  return noErr;
}

bool EspeakSynthesizer::IsSpeaking() {
  Reap();
  return m_Child != 0;
}

void EspeakSynthesizer::Stop() {
  if (m_Child == 0) return;
  kill(-m_Child, SIGTERM);
  while (waitpid(m_Child, nullptr, 0) < 0 && errno == EINTR) {
  }
  m_Child = 0;
}

void EspeakSynthesizer::Reap() {
  if (m_Child != 0 && waitpid(m_Child, nullptr, WNOHANG) != 0) m_Child = 0;
}

void EspeakSynthesizer::WaitUntilDone() {
  if (m_Child == 0) return;
  while (waitpid(m_Child, nullptr, 0) < 0 && errno == EINTR) {
  }
  m_Child = 0;
}

Synthesizer& CurrentSynthesizer() { return gCurrentSpeech ? *gCurrentSpeech : DefaultSynthesizer(); }
void SetSynthesizer(Synthesizer* synthesizer) { gCurrentSpeech = synthesizer; }

ScopedRecordingSynthesizer::ScopedRecordingSynthesizer() : m_Previous(gCurrentSpeech) {
  gCurrentSpeech = &m_Synthesizer;
}
ScopedRecordingSynthesizer::~ScopedRecordingSynthesizer() { gCurrentSpeech = m_Previous; }

}  // namespace vorne::speech
