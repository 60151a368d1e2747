#pragma once

#include <string>

class JsonWriter;
class QColor;
class TForm1;
class TForm2;

/// A colour as script mode writes it: "#rrggbb", lower case.
std::string colorText(const QColor& color);

/// Writes the whole state as script mode shows it, read from the live windows and the
/// match they show; withStores adds the phrase lists and line stores.
void writeState(JsonWriter& json, const TForm1& f1, const TForm2& f2, bool withStores);
