#pragma once
#include <pthread.h>

namespace vorne {

// A lock for critical sections of a few hundred instructions that many
// threads take once per item: a thread finding it held spins a while before
// it sleeps, since waking a sleeping thread costs more than the section.
class ShortLock {
 public:
  ShortLock() {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ADAPTIVE_NP);
    pthread_mutex_init(&mutex_, &attributes);
    pthread_mutexattr_destroy(&attributes);
  }
  ~ShortLock() { pthread_mutex_destroy(&mutex_); }
  ShortLock(const ShortLock&) = delete;
  ShortLock& operator=(const ShortLock&) = delete;

  void lock() { pthread_mutex_lock(&mutex_); }
  bool try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }
  void unlock() { pthread_mutex_unlock(&mutex_); }

 private:
  pthread_mutex_t mutex_;
};

}  // namespace vorne
