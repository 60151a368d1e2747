#pragma once

#include "match/ReportFormat.h"

// The statistics window's fields, which every view of the statistics lists in its order.

/// The labels of each statistic, home and away, in the order the window reads
/// them, which is also their order from top to bottom.
struct StatisticLabels {
    match::Statistic statistic;
    int home;
    int away;
};
inline constexpr StatisticLabels StatisticsLabels[] = {
    {match::ShotsOnTarget, 5, 6}, {match::ShotsOffTarget, 7, 8}, {match::Corners, 13, 14},
    {match::Fouls, 15, 16},       {match::YellowCards, 9, 10},   {match::RedCards, 11, 12},
};
