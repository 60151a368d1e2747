/*
 * Holds the fixed wording of the credit line and the About box as string constants that last for
 * the whole run. The header has to be included here: its extern declarations give these const
 * pointers the external linkage that other source files need.
 */
#include "frontend/Texts.h"

#include "Version.h"

const char* const CreditLine = "Corvane - written by its author - author@example.invalid";

// CORVANE_VERSION must expand to a string literal, because the compiler joins it to its
// neighbours. The line breaks are part of the text.
const char* const AboutText = "Corvane " CORVANE_VERSION " replays a football match from\n"
                              "the text report that a match simulator writes. Its\n"
                              "author made it in 1999 and has updated it many\n"
                              "times since its first version; this version is\n"
                              "from February 2002.\n"
                              "\n"
                              "This version works with the newer system that\n"
                              "the latest version of the match simulator uses\n"
                              "for its reports. The list of changes is in\n"
                              "CHANGELOG.md, beside the read-me file.\n"
                              "\n"
                              "If you offer Corvane for download on a web site of\n"
                              "your own, please do not remove the read-me file that\n"
                              "comes in the program's archive. Thank you.\n"
                              "\n"
                              "Comments and suggestions are welcome; please send\n"
                              "them by e-mail to:\n"
                              "        author@example.invalid";
