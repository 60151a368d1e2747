#pragma once

/// Empties the display and sets the replay back to its first commentary line.
void ResetDisplay();
/// Takes the team names, header fields and footer from the loaded report,
/// sets the score and minute to "0" and enables "Kick Off".
void ReadMatchHeader();
/// Copies the two squads of the loaded report.
void ReadSquads();
