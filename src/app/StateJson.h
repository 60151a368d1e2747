#pragma once

#include <string>

class JsonWriter;
class QColor;

/// A colour as script mode writes it: "#rrggbb", lower case.
std::string colorText(const QColor& color);

/// Writes the whole state as script mode shows it, read from the live
/// windows and the match state; withStores adds the phrase lists and line stores.
void writeState(JsonWriter& json, bool withStores);
