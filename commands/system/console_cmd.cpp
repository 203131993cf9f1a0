// console: the window, the screen buffer, the cursor, the title and the
// screen's text and colours.
//
// The window is the terminal the program draws on. Hiding, showing, focusing,
// maximising, minimising, moving, centring and its frame are not the
// program's to change on a terminal: those subcommands keep the console
// layer's record of the window and answer as they do when the window did not
// change. The display mode cannot be switched: fullscreen answers "0".
#include <strings.h>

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
#include "interp/interp.h"
#include "platform/console.h"

namespace {

const int k_title_max = 256;
const int k_attr_wrap_default = 78;

int at_least_one(int32_t v) { return v < 1 ? 1 : v; }

bool is(const char* word, const char* name) { return strcasecmp(word, name) == 0; }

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

int console_words(OxlinInterp* interp, int argc, char** argv) {
    const char* sub = argv[1];
    if (is(sub, "hide")) {
        HideConsole();
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "show")) {
        ShowConsole();
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "hidden")) {
        oxlinSetResult(interp, IsConsoleVisible() ? "1" : "0", 0);
    } else if (is(sub, "setfocus")) {
        HideConsole();
        ShowConsole();
        FocusConsole();
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "size") || is(sub, "buffer")) {
        if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
        int columns = at_least_one(strtoint32(argv[2])), rows = at_least_one(strtoint32(argv[3]));
        if (is(sub, "buffer")) {
            oxlinSetResult(interp, SetBufferSize(columns, rows) ? "1" : "0", 0);
            return OXLIN_OK;
        }
        // A buffer one column wider first makes the resize take the shrinking order.
        SetBufferSize(columns < INT32_MAX ? columns + 1 : columns, rows);
        ResizeConsole(columns, rows);
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "move")) {
        if (argc < 3) {
            oxlinReportError(interp, "%s %s: Invalid command\r\n", argv[0], argv[1]);
            return OXLIN_ERROR;
        }
        int x = strtoint32(argv[2]);
        int y = argc >= 4 ? strtoint32(argv[3]) : 1;
        int w = argc >= 5 ? strtoint32(argv[4]) : 0;
        int h = argc >= 6 ? strtoint32(argv[5]) : 0;
        move_window(x, y, w, h);
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "maximize")) {
        MaximiseConsole();
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "minimize")) {
        MinimiseConsole();
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "fullscreen")) {
        oxlinSetIntResult(interp, FullScreenConsole());
    } else if (is(sub, "center")) {
        CentreConsole();
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "noborders")) {
        SetConsoleBorders(0);
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "borders")) {
        SetConsoleBorders(1);
        oxlinSetResult(interp, "1", 0);
    } else if (is(sub, "scroll") && argc >= 6) {
        int n = argc >= 7 ? strtoint32(argv[6]) : 1;
        ScrollRegion(strtoint32(argv[2]), strtoint32(argv[3]), strtoint32(argv[4]), strtoint32(argv[5]), n);
    } else if (is(sub, "get_title")) {
        if (!console_std_open(1)) {
            oxlinSetResult(interp, "", 0);
            return OXLIN_ERROR;
        }
        std::string title(console_title());
        if (title.size() > (size_t)k_title_max - 1) title.resize((size_t)k_title_max - 1);
        oxlinSetResult(interp, title.c_str(), 0);
    } else if (is(sub, "set_title") && argc >= 3) {
        oxlinSetIntResult(interp, console_std_open(1) && console_set_title(argv[2]) ? 1 : 0);
    } else if (is(sub, "close")) {
        CloseConsole();
        oxlinSetIntResult(interp, console_state.open);
    } else if (is(sub, "showcursor")) {
        ShowTextCursor();
        oxlinSetResult(interp, "0", 0);
    } else if (is(sub, "hidecursor")) {
        HideTextCursor();
        oxlinSetResult(interp, "0", 0);
    } else if (is(sub, "width")) {
        oxlinSetIntResult(interp, ConsoleWidth());
    } else if (is(sub, "height")) {
        oxlinSetIntResult(interp, ConsoleHeight());
    } else if (is(sub, "attribute") || is(sub, "curx") || is(sub, "cury")) {
        TextInfo info;
        memset(&info, 0, sizeof info);
        if (!GetTextInfo(&info)) return failed(interp, argv);
        oxlinSetIntResult(interp, is(sub, "attribute") ? info.attribute : is(sub, "curx") ? CursorX() : CursorY());
    } else if (is(sub, "get_text")) {
        char* text = GetScreenText(1);
        oxlinSetResult(interp, text ? text : "", 0);
        strfree(&text);
    } else if (is(sub, "get_attributes")) {
        return get_attributes(interp, argc, argv);
    } else if (is(sub, "set_attributes")) {
        return set_attributes(interp, argc, argv);
    } else {
        return invalid(interp, argv);
    }
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandConsole(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6120);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    try {
        return console_words(interp, argc, argv);
    } catch (...) {
        oxlinReportException(argv[0], nullptr);
        return OXLIN_ERROR;
    }
}
