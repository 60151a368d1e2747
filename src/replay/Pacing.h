#pragma once

/// Sets TickInterval from the speed slider.
void UpdateTickInterval();

/// The tick length of each slider position, in milliseconds.
inline constexpr int TickIntervals[5] = {2500, 1500, 900, 500, 100};
