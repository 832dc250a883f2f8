// Linked into every program that talks on the session bus under the leak
// checker. Qt's D-Bus connection manager, a global with a thread of its own,
// can still be tearing down when a short-lived bus client reaches the leak
// check. Whole allocation stacks let the suppression of that global (which
// names QDBusConnection::sessionBus) match; the default fast stacks stop
// inside Qt, whose frames keep no frame pointers.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif
#endif
