#pragma once

#include <string>

class JsonWriter;

/// Writes the whole state as script mode shows it, read from the live
/// windows and the match state; withStores adds the phrase lists and line stores.
void writeState(JsonWriter& json, bool withStores);
