/*
 * Holds the help screen as a table of text lines, and a routine that shows any such table and then
 * ends the program. The line count is derived from the array itself, so it follows edits to the
 * table. oxlinUsage hands the lines to the pager with the first line as a header. It then restores
 * the console title, flushes pending output and calls exit(0), in that order, so nothing is left
 * unwritten when the process ends and the caller never regains control.
 */
#include "sim/usage.h"

#include <cstdlib>

#include "incw/console.h"
#include "incw/pager.h"
#include "incw/stdout.h"

// One string per screen line, and empty strings give blank lines. The table has no null terminator
// and its last entry is an empty line, so readers must take its length from usage_line_count
// rather than scan for an end marker.
const char* const usage_lines[] = {
    "  Kesmoor Signalbox Simulation  -  Version 1.01",
    "",
    " Simulation of a working British Railways signalbox based on Kesmoor Signalbox,",
    " Castlebury, UK as recalled from its configuration in the mid 1980s",
    "",
    " The simulation will run trains in a continual random pattern and although",
    " there are some compromises such as increased speed and frequency, it is",
    " reasonably representative of traffic movements in the mid 1980s",
    "",
    " The simulation embeds a runtime version of the Oxlin Tcl script language",
    "",
    " Implementation Compromises",
    " ---------------------------",
    " Historic real-world details are compressed to fit 80 column text mode",
    " The display is \"sped-up\" compared to actual historical track traversal times",
    " Block section occupation times are considerably shortened to a few seconds",
    " Usual block section occupation time would be up to 10 minutes",
    " The absence switch and AHB/AOCR equipment is simplified",
    " The diagram was not of the illuminated type in the mid 1980s",
    " Most signals did not have Tyers/SGE illuminated repeaters in the 1980s",
    " The simulation can be run with the /DIALS argument for more accuracy",
    " The block-shelf was of the standard Midland Railway wooden type not BR type",
    " The default display is configured for those unfamiliar with railways, a more",
    " historically-accurate rendering can be obtained using the /DIALS option",
    "",
    " There is no user-interaction in this simulation. To exit, press ESC",
    " If /NOEXIT is used then exit by pressing press CTRL+BREAK",
    " This may leave the cursor disabled in the current console session",
    "",
    " A set of WAV sound files will be supplied in the format ding-<code>.wav",
    " and dong-<code>.wav which represent sounds of adjacent block bells",
    " A separate program: ringcode.exe can be used to generate bell codes",
    " Other sounds are included. These may be selectively deleted if desired",
    "",
    " Syntax:  kesmoor.exe </switches>",
    "",
    " Requires 80 x 30 column or greater console settings or it will not run",
    " Recommended font: 12 x 16 raster font in windowed mode",
    " This program will be supplied UPX compressed",
    "",
    " Command line switches",
    " ---------------------",
    " /MODERN     A less accurate rendering but easier to follow",
    "             Displays illuminated signal repeaters for all signals",
    "             Displays a more modern-looking style green block shelf fascia",
    "             but offers less feedback for users unfamiliar with railways",
    " /STATUS     Show lever R and N status tags above each lever (if possible)",
    "             Compatible with /MODERN view only",
    "             This enables manual screen drawing (/NOGRAPHIC)",
    " /NOOPEN     Don't ring 5-5-5 (opening signalbox) ringcode on starting up",
    " /NOGRAPHIC  Don't use internally stored screen graphics",
    "             Startup screen drawing will be slightly slower",
    " /NOEXIT     Prevent users from halting simulation other than via CTRL+BREAK",
    "             This can be used to run public-facing console demonstrations",
    " /SILENT     Don't play sounds even if WAV files are present",
    " /DEMO       Play a short, abridged demo loop",
    " /WAIT       Wait 10 seconds before executing (for screen recording)",
    " /ECHO       Extract and echo the internal Tcl code to the console",
    "",
    " On Linux it runs in a terminal of 80 x 30 or more; switches may be in any case",
    "",
    " WAV files are read from the current directory; without bell files it is silent",
    "",
    " CTRL+C stops it at once and puts the terminal back as it was found",
    "",
    " Words that are not switches reach the script untouched and are not read",
    "",
};

// The entries are counted at compile time from the array's total size divided by the size of one
// pointer. Adding or removing a line updates the count, which works only because the array's full
// definition is visible here.
const int usage_line_count = (int)(sizeof usage_lines / sizeof usage_lines[0]);

// Works on any table passed in, not only usage_lines. The lines and count are passed through
// unchanged, so the caller decides how many entries are shown, and paging goes straight to
// PageLines.
void oxlinUsage(const char* const* lines, int count, int header_colour, int16_t paging) {
    // A header line, no highlight colour and no highlight words.
    PageLines(lines, count, header_colour, 0, 0, 0, paging, 1, nullptr, 0);
    // Runs after PageLines returns, so the title is restored once the text has been shown.
    ResetConsoleTitle();
    // Output is flushed before exit, while the output layer can still write it.
    out_flush();
    // Ends the process with success after the help is shown; this is what lets the declaration
    // carry [[noreturn]].
    exit(0);
}
