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
/// A greyed button's caption: grey enough to read as unavailable beside the black of an
/// available one, dark enough to be read on the stone (over 3:1 against its mean colour).
inline const QColor clGreyedCaption(58, 58, 58);
