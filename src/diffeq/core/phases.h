// A routine's work as phases: each phase is a member function of the
// routine's class that does one thing and returns the phase that follows;
// none ends the call.  The class derives from Phased<itself>.
#pragma once

namespace zolm::ode {

template <class T>
struct Phase {
  Phase (T::*run)() = nullptr;
};

template <class T>
class Phased {
 protected:
  using Phase = ode::Phase<T>;
  static Phase next(Phase (T::*p)()) { return Phase{p}; }
  static Phase stop() { return Phase{}; }
  // Runs the phases from first until one returns none.
  void run_phases(Phase first) {
    T& self = static_cast<T&>(*this);
    for (Phase p = first; p.run;) p = (self.*p.run)();
  }
};

}  // namespace zolm::ode
