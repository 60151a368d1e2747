#pragma once

#include "match/Events.h"

#include <QColor>

// The colours the windows' texts are drawn in.
inline QColor qColour(match::Colour c) {
    return QColor(c.r, c.g, c.b);
}
inline const QColor clSilver = qColour(match::Silver);
inline const QColor clYellow = qColour(match::Yellow);
inline const QColor clRed = qColour(match::Red);
