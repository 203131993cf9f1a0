// inkey, getkey, waitkey, pause and input: reading the console keyboard.
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/system/colourword.h"
#include "commands/system/system.h"
#include "incw/console.h"
#include "incw/format.h"
#include "incw/lineedit.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "platform/clock.h"
#include "platform/keyboard.h"

namespace {

// The field width used when no leading width word is given; a larger width is clipped to the
// maximum below.
const int k_input_width_default = 30;
const int k_input_width_max = 1024;

// Empties the console's input buffer, when the console layer holds an input
// handle.
void flush_input() {
    // The flush is skipped when the console layer holds no input handle or only the invalid one.
    ConsoleHandle h = console_state.input;
    if (h && h != k_console_invalid_handle) keyboard_flush();
}

bool is_ascii_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A foreground or background colour word of input: a number's low four bits
// or a colour name.
int input_colour(const char* word, bool back) {
    // A numeric word keeps its low four bits and, for a background, moves them into the high four:
    // "-b 12" gives 12 << 4 = 192, "-f 20" gives 20 & 15 = 4. Names go to separate foreground and
    // background lookups.
    if (colour_word_is_number(word)) return (strtoint32(word) & 15) << (back ? 4 : 0);
    return back ? BackColourFromName(word) : ColourFromName(word);
}

int input_words(OxlinInterp* interp, int argc, char** argv) {
    int32_t width = k_input_width_default;
    int fg = 7, bg = 0;
    const char* preset = nullptr;
    const char* var = nullptr;
    bool password = false, crlf = false;
    int i = 1;
    // Up to two leading words without a dash are the width and then the preset text. A width of
    // zero or below becomes 1, but a negative width such as "-5" starts with a dash, so it is
    // taken as an unknown option and the default width stays.
    if (i < argc && argv[i][0] != '-') {
        width = strtoint32(argv[i++]);
        if (width <= 0) width = 1;
        if (i < argc && argv[i][0] != '-') preset = argv[i++];
    }
    for (; i < argc; i++) {
        const char* word = argv[i];
        bool has_next = i + 1 < argc;
        // Options that take a word count only when one follows; unknown words are skipped.
        if (strcasecmp(word, "-f") == 0 && has_next) fg = input_colour(argv[++i], false);
        else if (strcasecmp(word, "-b") == 0 && has_next) bg = input_colour(argv[++i], true);
        else if (strcasecmp(word, "-var") == 0 && has_next) var = argv[++i];
        else if (strcasecmp(word, "-password") == 0) password = true;
        else if (strcasecmp(word, "-crlf") == 0) crlf = true;
    }
    if (width > k_input_width_max) width = k_input_width_max;
    // The field is width spaces plus a closing zero. The preset is copied without its terminator,
    // up to width characters, so the rest of the field stays blank.
    std::string field((size_t)width + 1, ' ');
    field[(size_t)width] = 0;
    if (preset) {
        size_t n = strnlen(preset, (size_t)width);
        memcpy(&field[0], preset, n);
    }
    // The background value is already shifted, so adding it to the foreground builds one
    // attribute.
    SetTextAttr(fg + bg);
    CursorState where;
    (void)where;
    int key = ConsoleGetLine(&field[0], width, password ? 1 : 0, '*');
    // The result is set only when editing ends with key 13, 10 or 9 (CR, LF or Tab); any other
    // ending key leaves the result untouched.
    if (key == 13 || key == 10 || key == 9) oxlinSetResult(interp, field.c_str(), 0);
    // With -var the variable gets the ending key's code as decimal text, whichever key it was.
    if (var) {
        char buf[16];
        formatbuf(buf, sizeof buf, "%li", (int32_t)key);
        oxlinSetVar(interp, var, buf, 0);
    }
    ResetColour();
    if (crlf) ConsolePrintf("\r\n");
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandInkey(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6130);
    if (argc >= 2 && strcmp(argv[1], "-flush") == 0) {
        flush_input();
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    // Never waits: answers 0 when no key is waiting.
    oxlinSetIntResult(interp, keyboard_hit() ? keyboard_getch() : 0);
    return OXLIN_OK;
}

int oxlinCommandGetkey(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6131);
    bool integer = false, lower = false, upper = false;
    for (int i = 1; i < argc; i++) {
        if (strcasecmp(argv[i], "-integer") == 0) integer = true;
        else if (strcasecmp(argv[i], "-lower") == 0) lower = true;
        else if (strcasecmp(argv[i], "-upper") == 0) upper = true;
    }
    while (!keyboard_hit()) clock_sleep(10);
    int key = keyboard_getch();
    // Case is changed only for ASCII letters, and -lower wins when both -lower and -upper are
    // given.
    if (is_ascii_letter(key)) {
        if (lower) key = (uint8_t)lowerchar((char)key);
        else if (upper) key = (uint8_t)upperchar((char)key);
    }
    if (integer) {
        oxlinSetIntResult(interp, key);
    } else {
        // The key becomes a one-character text; a key code of 0 gives an empty text.
        char text[2] = {(char)key, 0};
        oxlinSetResult(interp, text, 0);
    }
    return OXLIN_OK;
}

int oxlinCommandWaitkey(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6132);
    if (argc >= 2 && strcmp(argv[1], "-flush") == 0) {
        flush_input();
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    // The limit is in milliseconds, with 1000 as default, and the keyboard is polled every 100 ms:
    // 250 gives 2 polls, about 200 ms. A limit under 100 makes no poll at all and answers 0 at
    // once.
    int32_t limit = argc >= 2 ? strtoint32(argv[1]) : 1000;
    if (limit < 0) limit = 0;
    for (int32_t polls = limit / 100; polls > 0; polls--) {
        if (keyboard_hit()) {
            oxlinSetIntResult(interp, keyboard_getch());
            return OXLIN_OK;
        }
        clock_sleep(100);
    }
    oxlinSetResult(interp, "0", 0);
    return OXLIN_OK;
}

int oxlinCommandPause(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6133);
    bool quiet = false;
    // Any word beginning with -q, in any case, selects quiet mode. Quiet mode waits for a key but
    // does not read it, so the key stays in the buffer.
    for (int i = 1; i < argc; i++)
        if (strncasecmp(argv[i], "-q", 2) == 0) quiet = true;
    if (quiet) {
        while (!keyboard_hit()) clock_sleep(50);
    } else {
        // Without -q the first word, if any, is the prompt text.
        WaitForKeyNl(argc >= 2 ? argv[1] : "Press a key...");
    }
    oxlinSetResult(interp, "", 0);
    return OXLIN_OK;
}

int oxlinCommandInput(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6134);
    // An exception ends the field's colours too.
    return oxlinGuarded(
        oxlinGuardNote(argv[0], nullptr), [&] { return input_words(interp, argc, argv); }, [] { ResetColour(); });
}
