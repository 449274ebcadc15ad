#pragma once
// The launcher's request for how the first window is shown. Launchers on
// this platform pass none, so the default applies.

namespace tsc {

inline constexpr int kShowDefault = 10;
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowMinimizedNoActivate = 7;

enum class ShowState { Stored, Maximized, Minimized };

// 3 maximizes, 7 minimizes; every other value keeps the stored state.
ShowState showStateForRequest(int request);

}  // namespace tsc
