// console: the window, the screen buffer, the cursor, the title and the
// screen's text and colours.
//
// The window is the terminal the program draws on. Hiding, showing, focusing,
// maximising, minimising, moving, centring and its frame are not the
// program's to change on a terminal: those subcommands keep the console
// layer's record of the window and answer as they do when the window did not
// change. The display mode cannot be switched: fullscreen answers "0".
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/system/system.h"
#include "incw/console.h"
#include "incw/encodings.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/subcommands.h"
#include "platform/console.h"

namespace {

const int k_title_max = 256;
const int k_attr_wrap_default = 78;

int one_at_least(int32_t v) { return v < 1 ? 1 : v; }

int invalid(OxlinInterp* interp, char** argv) {
    oxlinReportError(interp, "%s: Invalid command '%s'\r\n", argv[0], argv[1]);
    return OXLIN_ERROR;
}

int failed(OxlinInterp* interp, char** argv) {
    oxlinReportError(interp, "%s %s: Failed\r\n", argv[0], argv[1]);
    oxlinSetResult(interp, "0", 0);
    return OXLIN_ERROR;
}

// A terminal's place on the desktop is not the program's to change: the
// window is looked up and left where it is.
void move_window(int, int, int, int) { GetConsoleHwnd(); }

int get_attributes(OxlinInterp* interp, int argc, char** argv) {
    int wrap = k_attr_wrap_default;
    if (argc >= 4 && strcmp(argv[2], "-wrap") == 0) {
        int32_t n = strtoint32(argv[3]);
        wrap = n < 0 ? 0 : n;
    }
    int32_t count = 0;
    uint16_t* words = GetScreenAttrs(&count);
    if (!words) {
        oxlinReportError(interp, "%s: '%s' failed\r\n", argv[0], argv[1]);
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    // The image holds each word low byte first, whatever the machine's order.
    std::string bytes;
    bytes.resize((size_t)count * 2);
    for (int32_t i = 0; i < count; i++) {
        bytes[(size_t)i * 2] = (char)(words[i] & 0xFF);
        bytes[(size_t)i * 2 + 1] = (char)(words[i] >> 8);
    }
    free(words);
    char* image = nullptr;
    if (count == 0 || !EncodeString64(bytes.data(), &image, (int)bytes.size(), wrap, 1)) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    oxlinSetResult(interp, image, 0);
    strfree(&image);
    return OXLIN_OK;
}

int set_attributes(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 3) {
        oxlinReportError(interp, "%s: '%s' failed\r\n", argv[0], argv[1]);
        oxlinSetResult(interp, "0", 0);
        return OXLIN_ERROR;
    }
    char* bytes = nullptr;
    int n = DecodeString64(argv[2], &bytes);
    uint32_t written = 0;
    if (n > 0 && bytes) {
        std::vector<uint16_t> words((size_t)n / 2);
        for (size_t i = 0; i < words.size(); i++)
            words[i] = (uint16_t)((uint8_t)bytes[i * 2] | (uint8_t)bytes[i * 2 + 1] << 8);
        if (!words.empty()) written = (uint32_t)SetScreenAttrs(words.data(), (int32_t)words.size());
    }
    strfree(&bytes);
    char buf[16];
    formatbuf(buf, sizeof buf, "%lu", written);
    oxlinSetResult(interp, buf, 0);
    return OXLIN_OK;
}

// Sets the result "1" after a step on the console.
int done(OxlinInterp* interp) { return oxlinSetResult(interp, "1", 0); }

// size and buffer: columns and rows, each at least 1.
int set_size(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    int columns = one_at_least(strtoint32(argv[2])), rows = one_at_least(strtoint32(argv[3]));
    // A buffer one column wider first makes the resize take the shrinking order.
    SetBufferSize(columns < INT32_MAX ? columns + 1 : columns, rows);
    ResizeConsole(columns, rows);
    return done(interp);
}

int set_buffer(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    int columns = one_at_least(strtoint32(argv[2])), rows = one_at_least(strtoint32(argv[3]));
    return oxlinSetResult(interp, SetBufferSize(columns, rows) ? "1" : "0", 0);
}

int move(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) {
        oxlinReportError(interp, "%s %s: Invalid command\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    int x = strtoint32(argv[2]);
    int y = argc >= 4 ? strtoint32(argv[3]) : 1;
    int w = argc >= 5 ? strtoint32(argv[4]) : 0;
    int h = argc >= 6 ? strtoint32(argv[5]) : 0;
    move_window(x, y, w, h);
    return done(interp);
}

int get_title(OxlinInterp* interp, int, char**, void*) {
    if (!console_std_open(1)) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    std::string title(console_title());
    if (title.size() > (size_t)k_title_max - 1) title.resize((size_t)k_title_max - 1);
    return oxlinSetResult(interp, title.c_str(), 0);
}

// attribute, curx and cury: each answers once the console tells of its text.
bool text_known(OxlinInterp* interp, char** argv, TextInfo* info) {
    memset(info, 0, sizeof *info);
    if (GetTextInfo(info)) return true;
    failed(interp, argv);
    return false;
}

int attribute(OxlinInterp* interp, int, char** argv, void*) {
    TextInfo info;
    return text_known(interp, argv, &info) ? oxlinSetIntResult(interp, info.attribute) : OXLIN_ERROR;
}

int cursor_x(OxlinInterp* interp, int, char** argv, void*) {
    TextInfo info;
    return text_known(interp, argv, &info) ? oxlinSetIntResult(interp, CursorX()) : OXLIN_ERROR;
}

int cursor_y(OxlinInterp* interp, int, char** argv, void*) {
    TextInfo info;
    return text_known(interp, argv, &info) ? oxlinSetIntResult(interp, CursorY()) : OXLIN_ERROR;
}

int get_console_text(OxlinInterp* interp, int, char**, void*) {
    char* text = GetScreenText(1);
    oxlinSetResult(interp, text ? text : "", 0);
    strfree(&text);
    return OXLIN_OK;
}

typedef OxlinInterp I;

// The subcommands. size, buffer and move say their own message for too few
// words; scroll and set_title given too few are an invalid command.
const OxlinSubcommand k_console_subcommands[] = {
    {"hide", [](I* i, int, char**, void*) { HideConsole(); return done(i); }, 0, 0, false},
    {"show", [](I* i, int, char**, void*) { ShowConsole(); return done(i); }, 0, 0, false},
    {"hidden", [](I* i, int, char**, void*) { return oxlinSetResult(i, IsConsoleVisible() ? "1" : "0", 0); }, 0, 0,
     false},
    {"setfocus",
     [](I* i, int, char**, void*) {
         HideConsole();
         ShowConsole();
         FocusConsole();
         return done(i);
     },
     0, 0, false},
    {"size", set_size, 0, 0, false},
    {"buffer", set_buffer, 0, 0, false},
    {"move", move, 0, 0, false},
    {"maximize", [](I* i, int, char**, void*) { MaximiseConsole(); return done(i); }, 0, 0, false},
    {"minimize", [](I* i, int, char**, void*) { MinimiseConsole(); return done(i); }, 0, 0, false},
    {"fullscreen", [](I* i, int, char**, void*) { return oxlinSetIntResult(i, FullScreenConsole()); }, 0, 0, false},
    {"center", [](I* i, int, char**, void*) { CentreConsole(); return done(i); }, 0, 0, false},
    {"noborders", [](I* i, int, char**, void*) { SetConsoleBorders(0); return done(i); }, 0, 0, false},
    {"borders", [](I* i, int, char**, void*) { SetConsoleBorders(1); return done(i); }, 0, 0, false},
    {"scroll",
     [](I*, int argc, char** argv, void*) -> int {
         int n = argc >= 7 ? strtoint32(argv[6]) : 1;
         ScrollRegion(strtoint32(argv[2]), strtoint32(argv[3]), strtoint32(argv[4]), strtoint32(argv[5]), n);
         return OXLIN_OK;
     },
     6, 0, false},
    {"get_title", get_title, 0, 0, false},
    {"set_title",
     [](I* i, int, char** argv, void*) {
         return oxlinSetIntResult(i, console_std_open(1) && console_set_title(argv[2]) ? 1 : 0);
     },
     3, 0, false},
    {"close",
     [](I* i, int, char**, void*) {
         CloseConsole();
         return oxlinSetIntResult(i, console_state.open);
     },
     0, 0, false},
    {"showcursor", [](I* i, int, char**, void*) { ShowTextCursor(); return oxlinSetResult(i, "0", 0); }, 0, 0, false},
    {"hidecursor", [](I* i, int, char**, void*) { HideTextCursor(); return oxlinSetResult(i, "0", 0); }, 0, 0, false},
    {"width", [](I* i, int, char**, void*) { return oxlinSetIntResult(i, ConsoleWidth()); }, 0, 0, false},
    {"height", [](I* i, int, char**, void*) { return oxlinSetIntResult(i, ConsoleHeight()); }, 0, 0, false},
    {"attribute", attribute, 0, 0, false},
    {"curx", cursor_x, 0, 0, false},
    {"cury", cursor_y, 0, 0, false},
    {"get_text", get_console_text, 0, 0, false},
    {"get_attributes", oxlinSubProc<get_attributes>, 0, 0, false},
    {"set_attributes", oxlinSubProc<set_attributes>, 0, 0, false},
};

int invalid_word(OxlinInterp* interp, int, char** argv, void*) { return invalid(interp, argv); }

// Words matched without regard to case; a wrong count reads as an invalid command.
const OxlinEnsemble k_console = {OXLIN_SUBCOMMANDS(k_console_subcommands), OXLIN_SUB_ANYCASE, invalid_word, invalid_word,
                                 nullptr};

}  // namespace

int oxlinCommandConsole(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6120);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardNote(argv[0], nullptr),
                        [&] { return oxlinRunSubcommand(interp, &k_console, argc, argv, nullptr); });
}
