#pragma once

// One instance per thread, created on the thread's first use and kept until
// the thread ends. The error record and the warning list are reached this
// way: each conversion reports into those of the thread it runs on, so
// conversions on different threads never see each other's.
template <class T>
class CMlSingleton {
 public:
  static T* GetInstance() {
    thread_local T instance;
    return &instance;
  }

 protected:
  CMlSingleton() = default;
  CMlSingleton(const CMlSingleton&) = delete;
  CMlSingleton& operator=(const CMlSingleton&) = delete;
};
