#pragma once
// Lays an equation out at another view rate for as long as it lives and
// puts the equation's own rate back after: for measuring and writing at a
// rate of their own, whatever the window's zoom.
#include "model/CEqn.h"

// The rate the exports lay out at and sizes are measured at: 32 layout units
// to the point, so that the whole-pixel rounding of the window's zoom never
// shows.
inline constexpr short kExportViewRate = 3200;

// Keeps an equation's view rate, layout rate and work area, and puts them
// back when it goes: the layout is made again at the kept rate.
class ViewRateKeeper {
 public:
  explicit ViewRateKeeper(CEqn& eqn)
      : m_Eqn(eqn), m_ViewRate(eqn.m_ViewRate), m_CalcViewRate(eqn.m_CalcViewRate), m_WorkRect(eqn.m_WorkRect) {}
  ~ViewRateKeeper() {
    m_Eqn.m_WorkRect = m_WorkRect;
    m_Eqn.m_CalcViewRate = m_CalcViewRate;
    // An equation never laid out at a rate of its own keeps this layout.
    if (m_ViewRate > 0)
      m_Eqn.eq_set_view_rate(m_ViewRate);
    else
      m_Eqn.m_ViewRate = m_ViewRate;
  }
  ViewRateKeeper(const ViewRateKeeper&) = delete;
  ViewRateKeeper& operator=(const ViewRateKeeper&) = delete;

 private:
  CEqn& m_Eqn;
  short m_ViewRate;
  short m_CalcViewRate;
  HRect m_WorkRect;
};

class ViewRateScope {
 public:
  ViewRateScope(CEqn& eqn, short rate) : m_Kept(eqn) {
    eqn.m_CalcViewRate = rate;
    eqn.eq_set_view_rate(rate);
  }

 private:
  ViewRateKeeper m_Kept;
};
