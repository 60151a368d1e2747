#pragma once

#include "ui/Colours.h"

#include <QColor>
#include <string>
#include <string_view>

/// Puts the line at LineCursor on the main window, carries out its events and
/// moves LineCursor on (by two past a half-time line).
void PresentCurrentLine();
/// Flashes the commentary red and yellow, 15 times 50 ms each, then silver.
void FlashGoal();
/// Shows the commentary in a card's colour for 1300 ms, then silver.
void FlashCard(const QColor& color);
/// A squad line's name: its first 14 characters up to their first space.
std::string SquadName(std::string_view squadLine);
