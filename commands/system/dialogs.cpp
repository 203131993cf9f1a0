// msgbox, inputbox, get_folder, get_fileopen and get_filesave.
#include "commands/system/system.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/console.h"
#include "incw/filedlg.h"
#include "incw/format.h"
#include "incw/inputbox.h"
#include "incw/msgbox.h"
#include "incw/numbers.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// Titles are cut to this many characters with strnlen.
const size_t k_dialog_title_max = 64;
const uint32_t k_msgbox_default_flags = 65600;  // information icon, to the foreground

// A lone "-" stands for a skipped word, so later words can still be given.
bool is_dash(const char* word) { return word[0] == '-' && word[1] == 0; }

// A BSTR answer as the result ("" for none), released.
void set_bstr(OxlinInterp* interp, BSTR text) {
    // The answer is set as the result before the string is released.
    if (text) oxlinSetResult(interp, text, (int)strlen(text));
    else oxlinSetResult(interp, "", 0);
    SysFreeString(text);
}

int msgbox_words(OxlinInterp* interp, int argc, char** argv) {
    const char* text = argv[1];
    std::string title;
    if (argc > 2 && !is_dash(argv[2])) title.assign(argv[2], strnlen(argv[2], k_dialog_title_max));
    // The flags come from the fourth word when it is present, else from k_msgbox_default_flags.
    uint32_t flags = argc > 3 ? (uint32_t)strtoint32(argv[3]) : k_msgbox_default_flags;
    // An empty text shows no box and answers 0.
    int button = *text ? MessageBoxA(nullptr, text, title.c_str(), flags) : 0;
    std::string r = formatstr("%i", button);
    oxlinSetResult(interp, r.c_str(), (int)r.size());
    return OXLIN_OK;
}

int inputbox_words(OxlinInterp* interp, int argc, char** argv) {
    const char* prompt = "Enter input:";
    const char* title = "Input";
    const char* deftext = "";
    int place[4] = {-1, -1, -1, -1};  // x, y, width, height
    bool password = false;
    int plain = 0;
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        // Plain words fill the prompt, title and default text in order; a fourth or later plain
        // word is counted but not used.
        if (w[0] != '-') {
            if (plain == 0) prompt = w;
            else if (plain == 1) title = w;
            else if (plain == 2) deftext = w;
            plain++;
            continue;
        }
        if (strcasecmp(w, "-password") == 0) {
            password = true;
            continue;
        }
        // -x, -y, -w and -h pick a slot of place, in that order; any other dash word is an error.
        int which = strcasecmp(w, "-x") == 0 ? 0 : strcasecmp(w, "-y") == 0 ? 1
                  : strcasecmp(w, "-w") == 0 ? 2 : strcasecmp(w, "-h") == 0 ? 3 : -1;
        if (which < 0) {
            oxlinReportError(interp, "%s: Unknown option '%s'\r\n", argv[0], w);
            return OXLIN_ERROR;
        }
        // A negative value is clamped to 0; an option that is the last word keeps -1 in its slot.
        if (i + 1 < argc) {
            int32_t v = strtoint32(argv[++i]);
            place[which] = v < 0 ? 0 : v;
        }
    }
    char* text = nullptr;
    // The window's own failure is the exception report; the command's guard
    // reports the rest.
    int code = oxlinGuarded(oxlinGuardNote(argv[0], nullptr), [&] {
        text = InputBoxDialog(GetConsoleHwnd(), prompt, deftext, title, place[0], place[1], place[2], place[3], 0,
                              -1, password ? 1 : 0);
        return OXLIN_OK;
    });
    // On failure the guard's code is returned before any result is set.
    if (code != OXLIN_OK) return code;
    oxlinSetResult(interp, text ? text : "", text ? (int)strlen(text) : 0);
    // The text is freed with free after being set as the result.
    free(text);
    return OXLIN_OK;
}

int folder_words(OxlinInterp* interp, int argc, char** argv) {
    int flags = 0;
    const char* folder = "";
    const char* title = "";
    // The loop stops before the last word so that every option has its value. A trailing option is
    // ignored, and unknown words are skipped.
    for (int i = 1; i + 1 < argc; i++) {
        if (strcmp(argv[i], "-flags") == 0) flags = strtoint32(argv[++i]);
        else if (strcmp(argv[i], "-initdir") == 0) folder = argv[++i];
        else if (strcmp(argv[i], "-title") == 0) title = argv[++i];
    }
    set_bstr(interp, BrowseForFolder(nullptr, flags, folder, title));
    return OXLIN_OK;
}

int file_words(OxlinInterp* interp, int argc, char** argv) {
    // A missing word or a lone "-" takes the default.
    auto word = [&](int i, const char* def) { return i < argc && !is_dash(argv[i]) ? argv[i] : def; };
    const char* mask = word(1, "*.*");
    const char* title = word(2, "Select File");
    const char* folder = word(3, "");
    int flags = strtoint32(word(4, "0"));
    // Any flags with bit 0x8000 set fall back to 0, so -1 (all bits set) gives 0.
    if (flags & 0x8000) flags = 0;
    const char* name = word(5, "");
    // get_fileopen, in any case, opens; any other command word saves, and only the save dialog
    // gets the name.
    BSTR chosen = strcasecmp(argv[0], "get_fileopen") == 0 ? OpenFileDlg(nullptr, mask, title, folder, flags)
                                                           : SaveFileDlg(nullptr, mask, title, folder, name, flags);
    set_bstr(interp, chosen);
    return OXLIN_OK;
}

// The guard of the four dialog commands: the message near the source line.
int guarded(OxlinInterp* interp, char** argv, int (*fn)(OxlinInterp*, int, char**), int argc) {
    // Each handler's errors are reported near the source line, named by the command word.
    return oxlinGuarded(oxlinGuardMessage(OXLIN_GUARD_NEAR_LINE, interp, argv[0]),
                        [&] { return fn(interp, argc, argv); });
}

}  // namespace

int oxlinCommandMsgbox(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6405);
    // msgbox alone needs a word, the text; the other three run with none.
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return guarded(interp, argv, msgbox_words, argc);
}

int oxlinCommandInputbox(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6406);
    return guarded(interp, argv, inputbox_words, argc);
}

int oxlinCommandGetFolder(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6407);
    return guarded(interp, argv, folder_words, argc);
}

int oxlinCommandGetFile(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6408);
    return guarded(interp, argv, file_words, argc);
}
