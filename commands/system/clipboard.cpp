// clipboard.
#include "commands/system/system.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "incw/console.h"
#include "incw/winsys.h"
#include "interp/interp.h"
#include "platform/clock.h"

namespace {

int clipboard_words(OxlinInterp* interp, int argc, char** argv) {
    const char* word = argv[1];
    if (strcasecmp(word, "get") == 0) {
        BSTR text = ClipboardGetText();
        if (text) oxlinSetResult(interp, text, (int)strlen(text));
        SysFreeString(text);
        return OXLIN_OK;
    }
    if (strcasecmp(word, "clear") == 0) {
        if (!ClipboardIsEmpty()) ClipboardClear();
        return OXLIN_OK;
    }
    if (strcasecmp(word, "isempty") == 0) {
        oxlinSetResult(interp, ClipboardIsEmpty() ? "1" : "0", 1);
        return OXLIN_OK;
    }
    if (strcasecmp(word, "printscreen") == 0) {
        PressPrintScreen();
        return OXLIN_OK;
    }
    if (strcasecmp(word, "gettext") == 0) {
        char* text = GetScreenText(1);
        if (!text) {
            oxlinSetResult(interp, "", 0);
            return OXLIN_OK;
        }
        oxlinSetResult(interp, text, (int)strlen(text));
        bool append = argc > 3 && strcmp(argv[3], "-append") == 0;
        int ok = ClipboardSetText(text, append ? 1 : 0);
        free(text);
        return ok ? OXLIN_OK : OXLIN_ERROR;
    }
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool append = argc > 3 && strcmp(argv[3], "-append") == 0;
    int ok = ClipboardSetText(argv[2], append ? 1 : 0);
    clock_sleep(10);
    oxlinSetResult(interp, ok ? "1" : "0", 1);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandClipboard(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6404);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    try {
        return clipboard_words(interp, argc, argv);
    } catch (...) {
        oxlinReportError(interp, "%s: Exception near line %li\r\n", argv[0], _source_line);
        return OXLIN_ERROR;
    }
}
