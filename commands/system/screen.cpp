// textcolor, gotoxy, cls, clreol and screen.
#include <strings.h>

#include <cstdint>
#include <cstring>

#include "commands/system/system.h"
#include "incw/console.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "interp/interp.h"
#include "platform/display.h"

// No argument resets the colours, and one argument sets the foreground from the low byte of its
// value. "- bg" sets only the background and "fg -" only the foreground, while two colours form
// one attribute, fg + 16 * bg: 14 and 1 give 30.
int oxlinCommandTextcolor(OxlinInterp*, int argc, char** argv, void*) {
    SourceLineGuard line(6111);
    if (argc < 2) {
        ResetColour();
    } else if (argc == 2) {
        SetForeColour(ColourFromName(argv[1]) & 0xFF);
    } else if (strcmp(argv[1], "-") == 0) {
        SetBackColour(BackColourFromName(argv[2]));
    } else if (strcmp(argv[2], "-") == 0) {
        SetForeColour(ColourFromName(argv[1]));
    } else {
        // In 64 bits: colour numbers may be any 32-bit value; the low byte counts.
        SetTextAttr((int)((ColourFromName(argv[1]) + 16 * (int64_t)ColourFromName(argv[2])) & 0xFF));
    }
    return OXLIN_OK;
}

int oxlinCommandGotoxy(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6112);
    if (argc != 3) return oxlinWrongArgs(interp, argc, argv);
    int32_t x = strtoint32(argv[1]), y = strtoint32(argv[2]);
    // Negative coordinates are clamped to 0; no upper bound is applied here.
    GotoXY(x < 0 ? 0 : x, y < 0 ? 0 : y);
    return OXLIN_OK;
}

int oxlinCommandCls(OxlinInterp*, int argc, char** argv, void*) {
    SourceLineGuard line(6113);
    char fill = ' ';
    // The fill is the first character of argv[1]; "-" keeps the space, so a colour can follow with
    // the default fill.
    if (argc >= 2 && strcmp(argv[1], "-") != 0) fill = argv[1][0];
    // Without a colour word, the colour is 0.
    int colour = argc >= 3 ? ColourFromName(argv[2]) & 0xFF : 0;
    ClearScreen(fill, colour);
    return OXLIN_OK;
}

int oxlinCommandClreol(OxlinInterp*, int, char**, void*) {
    SourceLineGuard line(6114);
    ClearToEol(' ');
    return OXLIN_OK;
}

int oxlinCommandScreen(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6115);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    int width = 0, height = 0;
    bool wide = strcasecmp(argv[1], "width") == 0;
    // Only "width" or "height" is accepted, compared without regard to case.
    if (!wide && strcasecmp(argv[1], "height") != 0) {
        oxlinReportError(interp, "%s %s: Invalid subcommand\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    display_primary_size(&width, &height);
    // Sixteen bytes hold any int in decimal along with its sign and the terminator.
    char buf[16];
    formatbuf(buf, sizeof buf, "%i", wide ? width : height);
    oxlinSetResult(interp, buf, 0);
    return OXLIN_OK;
}
