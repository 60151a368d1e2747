#pragma once

// Texts of the main window that views other than the window show too.

/// The text of the About box.
extern const char* const AboutText;
/// The credit line under the panel.
extern const char* const CreditLine;
