#pragma once
// A process-wide registry of observers by notification name, for
// in-process events. Registrations last until the centre is destroyed; the
// centre does not own the observers and never calls them.
#include "foundation/HArray.h"

class CObserver {
 public:
  virtual ~CObserver() = default;
  virtual void listener(const char* name, void* data1, void* data2) {}
};

class CNotificationCenter {
 public:
  static CNotificationCenter* getDefaultCenter();
  static void destroy();

  virtual ~CNotificationCenter();
  void addObserver(CObserver* observer, const char* name);

  // Registrations in the order made (for inspection).
  std::uint32_t count() const { return m_Names.Count(); }
  const char* nameAt(std::uint32_t i) const;
  CObserver* observerAt(std::uint32_t i) const;

 private:
  CNotificationCenter() = default;

  HArray<char**> m_Names;
  HArray<CObserver*> m_Observers;

  static CNotificationCenter* _defaultCenter;
};
