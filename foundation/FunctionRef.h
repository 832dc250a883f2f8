#pragma once
// A callable passed down for the length of one call, by reference: a builder
// that hands each member of a tree its maker would otherwise wrap the maker
// in a std::function at every node, and call it through one more step.
// It holds no copy: it must not outlive the callable it was made from.
#include <memory>
#include <type_traits>
#include <utility>

namespace vorne {

template <class Signature>
class FunctionRef;

template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
 public:
  // Made from the callable where one is passed, as a std::function would be.
  template <class Callable, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef>>>
  FunctionRef(Callable&& callable) noexcept
      : m_Object(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
        m_Call([](void* object, Args... args) -> Result {
          return (*static_cast<std::remove_reference_t<Callable>*>(object))(std::forward<Args>(args)...);
        }) {}

  Result operator()(Args... args) const { return m_Call(m_Object, std::forward<Args>(args)...); }

 private:
  void* m_Object;
  Result (*m_Call)(void*, Args...);
};

}  // namespace vorne
