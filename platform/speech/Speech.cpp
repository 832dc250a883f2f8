/*
 * Speaks text by running an external program as a child process. Speak hands it the text through
 * an unnamed temporary file and returns once the child has started; a second such file collects
 * its standard error. IsSpeaking and TakeFailure notice the end without waiting, WaitUntilDone
 * waits for it, and Stop ends the child early. A nonzero m_Child means a child not yet collected.
 * The functions at the end choose which synthesizer the rest of the program gets.
 */
#include "platform/speech/Speech.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Passing it on gives the child the same
// environment.
extern char** environ;

namespace vorne::speech {

namespace {

// Null selects the default synthesizer. The pointer is not owned.
Synthesizer* gCurrentSpeech = nullptr;

// Built on first use. Its destructor runs at normal exit and stops a reading still under way.
EspeakSynthesizer& DefaultSynthesizer() {
  static EspeakSynthesizer synthesizer;
  return synthesizer;
}

std::string SpeechTemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR is treated like an unset one.
  return folder && *folder ? folder : "/tmp";
}

// A file nobody else can open, holding `text`, positioned at its start;
// -1 when it cannot be made.
int PrivateTextFile(std::string_view text) {
  std::string name = SpeechTemporaryFolder() + "/vorne-speech-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return -1;
  // The name goes at once, but the data lives until the last descriptor is closed, the child's
  // included. No file is left to clean up, even after a crash.
  unlink(name.c_str());
  std::size_t written = 0;
  // A write may take only part of the text, so it is repeated from where it stopped.
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return -1;
    }
    written += static_cast<std::size_t>(n);
  }
  // The child's descriptor shares this file position, so without the rewind it would start reading
  // at the end of the text.
  if (lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// What a reading wrote on its standard error is read this far: its report
// comes first, and a synthesiser that writes without end costs no more.
constexpr std::size_t kMaxErrorBytes = 4096;

std::string ReadFromStart(int fd, std::size_t limit) {
  std::string text(limit, '\0');
  std::size_t got = 0;
  while (got < limit) {
    // Reads at a given position, because the child's own writes have moved the shared one to the
    // end.
    const ssize_t n = pread(fd, text.data() + got, limit - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

bool StartsWithError(std::string_view line) {
  constexpr std::string_view kError = "error";
  if (line.size() < kError.size()) return false;
  // Setting bit 0x20 turns 'E' (0x45) into 'e' (0x65) and leaves small letters alone.
  for (std::size_t i = 0; i < kError.size(); ++i)
    if ((line[i] | 0x20) != kError[i]) return false;  // either case
  return true;
}

}  // namespace

// A line starting with "error" counts as a failure even when the program exits with status 0, and
// is preferred to the status as the reason. Without one, status 0 gives an empty string and status
// 1 gives "ended with status 1".
std::string ReadingFailure(int waitStatus, std::string_view errors) {
  for (std::size_t start = 0; start < errors.size();) {
    std::size_t end = errors.find('\n', start);
    if (end == std::string_view::npos) end = errors.size();
    const std::string_view line = errors.substr(start, end - start);
    if (StartsWithError(line)) return std::string(line);
    start = end + 1;
  }
  if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0) return {};
  if (WIFEXITED(waitStatus)) return "ended with status " + std::to_string(WEXITSTATUS(waitStatus));
  return "ended by signal " + std::to_string(WTERMSIG(waitStatus));
}

EspeakSynthesizer::EspeakSynthesizer(std::string program) : m_Program(std::move(program)) {}

EspeakSynthesizer::~EspeakSynthesizer() {
  Stop();
  ForgetErrors();
}

// May be called repeatedly: -1 means no file is open.
void EspeakSynthesizer::ForgetErrors() {
  if (m_Errors >= 0) close(m_Errors);
  m_Errors = -1;
}

std::vector<std::string> EspeakSynthesizer::Arguments() const {
  // -b 1: the input is UTF-8; --stdin: read all of it before speaking.
  std::vector<std::string> arguments = {m_Program, "-v", "en", "-b", "1", "--stdin"};
  if (!m_WaveFile.empty()) {
    arguments.push_back("-w");
    arguments.push_back(m_WaveFile);
  }
  return arguments;
}

// A reading still under way is stopped first, and the failure of an earlier one is dropped. noErr
// says only that the child was started; how it went is learned later from TakeFailure.
OSStatus EspeakSynthesizer::Speak(std::string_view utf8) {
  Stop();
  m_Failure.clear();
  const int input = PrivateTextFile(utf8);
  if (input < 0) return kSpeechUnavailable;
  // Without a place for its errors the reading still goes ahead.
  ForgetErrors();
  m_Errors = PrivateTextFile({});
  std::vector<std::string> arguments = Arguments();
  std::vector<char*> argv;
  // These pointers lead into `arguments`, which must stay unchanged until the spawn is done.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  if (m_Errors >= 0) posix_spawn_file_actions_adddup2(&actions, m_Errors, STDERR_FILENO);
  // Its own process group, so Stop ends whatever the program started too.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 stands for the child's own process ID, which is why Stop can address the group as
  // -m_Child.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  // A name without a slash is looked up along PATH; anything else is taken as a path.
  const int failed = m_Program.find('/') == std::string::npos
                         ? posix_spawnp(&pid, m_Program.c_str(), &actions, &attributes, argv.data(), environ)
                         : posix_spawn(&pid, m_Program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy on standard input.
  close(input);
  if (failed != 0) {
    ForgetErrors();
    return kSpeechUnavailable;
  }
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
  // Waits for the child to be gone, so no zombie remains; a signal arriving meanwhile only
  // restarts the wait.
  while (waitpid(m_Child, nullptr, 0) < 0 && errno == EINTR) {
  }
  m_Child = 0;
  // A reading the user stopped failed at nothing.
  ForgetErrors();
}

// Call only with the status of a child already collected. m_Child is cleared because the system
// may give that process ID to another process.
void EspeakSynthesizer::Ended(int status) {
  m_Child = 0;
  m_Failure = ReadingFailure(status, m_Errors >= 0 ? ReadFromStart(m_Errors, kMaxErrorBytes) : std::string());
  ForgetErrors();
}

void EspeakSynthesizer::Reap() {
  if (m_Child == 0) return;
  int status = 0;
  // Gives 0 while the child is still running, and then nothing changes.
  const pid_t done = waitpid(m_Child, &status, WNOHANG);
  if (done == m_Child)
    Ended(status);
  else if (done < 0 && errno != EINTR)
    m_Child = 0;  // collected elsewhere: nothing is known of how it went
}

void EspeakSynthesizer::WaitUntilDone() {
  if (m_Child == 0) return;
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(m_Child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (done == m_Child)
    Ended(status);
  else
    m_Child = 0;
}

// Hands a failure over once and clears it. Empty while the reading runs, after a success and after
// Stop.
std::string EspeakSynthesizer::TakeFailure() {
  Reap();
  return std::exchange(m_Failure, std::string());
}

Synthesizer& CurrentSynthesizer() { return gCurrentSpeech ? *gCurrentSpeech : DefaultSynthesizer(); }
void SetSynthesizer(Synthesizer* synthesizer) { gCurrentSpeech = synthesizer; }

// Remembers the synthesizer set before, so scopes can nest as long as they end in reverse order.
ScopedRecordingSynthesizer::ScopedRecordingSynthesizer() : m_Previous(gCurrentSpeech) {
  gCurrentSpeech = &m_Synthesizer;
}
ScopedRecordingSynthesizer::~ScopedRecordingSynthesizer() { gCurrentSpeech = m_Previous; }

}  // namespace vorne::speech
