// Raises a flag for the lifetime of the guard and puts the old value back,
// so an early return or an exception cannot leave it up.
#pragma once

namespace base {

class FlagGuard {
  public:
    explicit FlagGuard(bool& flag) : m_flag(flag), m_old(flag) { flag = true; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
    ~FlagGuard() { m_flag = m_old; }

  private:
    bool& m_flag;
    bool m_old;
};

} // namespace base
