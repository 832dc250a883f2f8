#pragma once

// One instance per process, created on first use and kept until the process
// ends. The error record and the warning list are reached this way.
template <class T>
class CMlSingleton {
 public:
  static T* GetInstance() {
    static T instance;
    return &instance;
  }

 protected:
  CMlSingleton() = default;
  CMlSingleton(const CMlSingleton&) = delete;
  CMlSingleton& operator=(const CMlSingleton&) = delete;
};
