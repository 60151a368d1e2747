#pragma once

#include <QString>
#include <optional>
#include <string>

class QMimeData;
class TForm1;
class TForm2;

/// Keyboard shortcuts that press the windows' own controls, listed in a
/// context menu on each window, and accessible names on every control.
void installDesktopIntegration(TForm1& main, TForm2& statistics);

/// The one local file a drop carries, if it carries exactly one.
std::optional<std::string> droppedFile(const QMimeData* mime);
