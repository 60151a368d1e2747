#pragma once

#include <QColor>

// The colours the windows' texts are drawn in.
inline const QColor clSilver(192, 192, 192);
inline const QColor clYellow(255, 255, 0);
inline const QColor clRed(255, 0, 0);
