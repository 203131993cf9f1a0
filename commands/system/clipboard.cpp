// clipboard.
#include "commands/system/system.h"

#include <cstdlib>
#include <cstring>

#include "incw/console.h"
#include "incw/winsys.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/subcommands.h"
#include "platform/clock.h"

namespace {

int get_text(OxlinInterp* interp, int, char**, void*) {
    // The result stays untouched when the clipboard gives no text; the text is freed on both
    // paths.
    BSTR text = ClipboardGetText();
    if (text) oxlinSetResult(interp, text, (int)strlen(text));
    SysFreeString(text);
    return OXLIN_OK;
}

int clear(OxlinInterp*, int, char**, void*) {
    // Clears only a clipboard that holds something.
    if (!ClipboardIsEmpty()) ClipboardClear();
    return OXLIN_OK;
}

int is_empty(OxlinInterp* interp, int, char**, void*) {
    // "1" when the clipboard is empty, "0" when it holds something.
    oxlinSetResult(interp, ClipboardIsEmpty() ? "1" : "0", 1);
    return OXLIN_OK;
}

int print_screen(OxlinInterp*, int, char**, void*) {
    PressPrintScreen();
    return OXLIN_OK;
}

// The console screen's text, as the result and on the clipboard.
int screen_text(OxlinInterp* interp, int argc, char** argv, void*) {
    char* text = GetScreenText(1);
    // Without screen text the result is empty and the clipboard is left alone.
    if (!text) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    oxlinSetResult(interp, text, (int)strlen(text));
    // -append counts only as the exact fourth word; a clipboard that fails to take the text gives
    // OXLIN_ERROR even though the result already holds it.
    bool append = argc > 3 && strcmp(argv[3], "-append") == 0;
    int ok = ClipboardSetText(text, append ? 1 : 0);
    free(text);
    return ok ? OXLIN_OK : OXLIN_ERROR;
}

// Any other word: clipboard WORD TEXT ?-append? puts TEXT on the clipboard.
int set_text(OxlinInterp* interp, int argc, char** argv, void*) {
    // argv[1] is the unmatched word and argv[2] the text, so at least three words are needed.
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool append = argc > 3 && strcmp(argv[3], "-append") == 0;
    int ok = ClipboardSetText(argv[2], append ? 1 : 0);
    clock_sleep(10);
    // Unlike gettext, a failed set shows only as the result "0" with OXLIN_OK.
    oxlinSetResult(interp, ok ? "1" : "0", 1);
    return OXLIN_OK;
}

const OxlinSubcommand k_clipboard_subcommands[] = {
    {"get", get_text, 0, 0, false},
    {"clear", clear, 0, 0, false},
    {"isempty", is_empty, 0, 0, false},
    {"printscreen", print_screen, 0, 0, false},
    {"gettext", screen_text, 0, 0, false},
};

// Words matched without regard to case; a word no row has sets the text.
const OxlinEnsemble k_clipboard = {OXLIN_SUBCOMMANDS(k_clipboard_subcommands), OXLIN_SUB_ANYCASE, set_text, nullptr, nullptr};

}  // namespace

int oxlinCommandClipboard(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6404);
    // At least the subcommand word is needed; the ensemble then picks its row or set_text.
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardMessage(OXLIN_GUARD_NEAR_LINE, interp, argv[0]),
                        [&] { return oxlinRunSubcommand(interp, &k_clipboard, argc, argv, nullptr); });
}
