#pragma once

#include "match/Events.h"

#include <cstdio>
#include <string>

/// A colour as script mode and the replay log write it: "#rrggbb", lower case.
inline std::string colourText(match::Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}
