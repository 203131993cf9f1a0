// Reading the help file: a topic begins with a line "." and its name; lines
// beginning ".." are display directives (colours, code and shell blocks,
// links and the topic's end).
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "incw/console.h"
#include "incw/fgetstrw.h"
#include "incw/fileopen.h"
#include "incw/format.h"
#include "incw/highlight.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/expr.h"
#include "interp/help.h"
#include "interp/interp.h"
#include "platform/console.h"

const char k_help_file[] = "oxlin.man";

namespace {

// This is the longest line read at once; HelpReader's buffer holds one byte more for the NUL.
const int32_t k_line_limit = 4096;
const int k_title_colour = 62, k_plain_colour = 7, k_entry_topic_colour = 15;
const int k_code_word_colour = 11, k_shell_word_colour = 13, k_block_string_colour = 14;

// The words of shell blocks.
const char* const k_shell_words[] = {
    "ASSOC",  "ATTRIB",    "BREAK",    "CALL",     "CD",      "CHCP",     "CHDIR",    "CHKDSK",   "CLS",
    "CMD",    "COLOR",     "COMP",     "COPY",     "DATE",    "DEFINED",  "DEL",      "DIR",      "DO",
    "ECHO",   "ELSE",      "ENDLOCAL", "ERRORLEVEL", "ERASE", "EXIST",    "EXIT",     "FIND",     "FINDSTR",
    "FOR",    "GOTO",      "IF",       "IN",       "LABEL",   "MD",       "MKDIR",    "MKLINK",   "MODE",
    "MORE",   "MOVE",      "NOT",      "OFF",      "ON",      "PATH",     "PAUSE",    "POPD",     "PROMPT",
    "PUSHD",  "RD",        "REM",      "REN",      "RENAME",  "REPLACE",  "RMDIR",    "ROBOCOPY", "SET",
    "SETLOCAL", "SC",      "SHIFT",    "SHUTDOWN", "SORT",    "START",    "SUBST",    "SYSTEMINF", "TASKLIST",
    "TASKKILL", "TIME",    "TITLE",    "TREE",     "TYPE",    "VER",      "VERIFY",   "VOL",      "XCOPY",
    "WMIC",   "EQU",       "NEQ",      "LSS",      "LEQ",     "GTR",      "GEQ",
};
// The highlighter's count is taken from sizeof, so this only checks the list against the expected
// number of words.
static_assert(sizeof k_shell_words / sizeof k_shell_words[0] == 79, "79 shell words");

// Colour directives and their attributes.
struct ColourDirective {
    const char* name;  // the directive line
    int colour;        // the text colour it opens
};
// Each name is matched against a whole directive line, without regard to case.
const ColourDirective k_colours[] = {
    {"..red", 12}, {"..yellow", 14}, {"..orange", 6}, {"..magenta", 13},
    {"..cyan", 11}, {"..white", 15}, {"..green", 10},
};

enum HelpBlock { NO_BLOCK, CODE_BLOCK, SHELL_BLOCK };

// What the directives have opened so far.
struct Display {
    int colour = 0;         // the open colour, 0 for none
    HelpBlock block = NO_BLOCK;  // the open block
    bool link = false;      // the next ..end only cancels this mark
};

// This sends a request with first field 1 and no text, and is called whenever a code or shell
// block ends.
void reset_highlighter() {
    HighlightRequest reset = {1, nullptr, 0, nullptr, 0, 0, 0, 0, 0};
    PrintHighlighted(&reset);
}

bool starts_nocase(const std::string& line, const char* prefix) {
    return strncasecmp(line.c_str(), prefix, strlen(prefix)) == 0;
}

// Obeys a directive line; true when it is an ..end that closes nothing.
bool obey(Display& d, const std::string& line) {
    for (const ColourDirective& c : k_colours)
        if (strcasecmp(line.c_str(), c.name) == 0) {
            d.colour = c.colour;
            return false;
        }
    if (strcasecmp(line.c_str(), "..grey") == 0) {
        d.colour = 0;
    } else if (strcasecmp(line.c_str(), "..code") == 0 || strcasecmp(line.c_str(), "..html") == 0) {
        d.block = CODE_BLOCK;
    } else if (strcasecmp(line.c_str(), "..bat") == 0) {
        d.block = SHELL_BLOCK;
    } else if (strcasecmp(line.c_str(), "..end") == 0) {
        if (d.link) {
            d.link = false;
        } else if (d.colour) {
            d.colour = 0;
        } else if (d.block != NO_BLOCK) {
            d.block = NO_BLOCK;
            reset_highlighter();
        } else {
            return true;
        }
    } else if (starts_nocase(line, "..url")) {
        // A URL opens colour 9, which the next ..end closes like any other colour.
        d.colour = 9;
    } else if (starts_nocase(line, "..link") || starts_nocase(line, "..a")) {
        d.link = true;
    }
    return false;
}

// Text output: through the console layer while the console is open.
void say(const char* text) {
    // The text is passed as the argument to "%s", so a '%' in help text is printed as is.
    if (console_state.open)
        ConsolePrintf("%s", text);
    else
        out_puts(text);
}

void say_line(const std::string& text) { say((text + "\r\n").c_str()); }

// The help file's lines, each trimmed of trailing tabs and blanks.
struct HelpReader {
    FILE* f;               // the open file
    char buf[k_line_limit + 1];

    bool next(std::string& line) {
        // fgetstr returns -1 at the end of the file; a line of only blanks becomes empty.
        if (fgetstr(f, buf, k_line_limit, 0, 1) == -1) return false;
        line = buf;
        size_t end = line.find_last_not_of(" \t");
        line.resize(end == std::string::npos ? 0 : end + 1);
        return true;
    }
};

// Rows of the window less n, at least one.
int rows_less(int n) { return std::max(1, ConsoleHeight() - n); }

// Directives are obeyed from the file's start, so the display state at the sought topic is
// whatever earlier lines left open. Later "." lines are skipped, so a found topic ends only at an
// ..end that closes nothing, or at the end of the file. Returns 1 when found, even if Escape cut
// it short.
int show_topic(HelpReader& in, const std::string& sought, const std::vector<const char*>& words,
               int code_colour) {
    Display d;
    bool found = false, titled = false;
    int shown = 0, page = rows_less(2);
    // Into a file or a pipe the topic goes out whole, without waiting.
    const bool paged = console_is_terminal();
    std::string line;
    while (in.next(line)) {
        if (line.compare(0, 2, "..") == 0) {
            if (obey(d, line) && found) break;
            continue;
        }
        if (!found) {
            // sought already carries its leading '.', so the whole line must match it, without
            // regard to case.
            found = line[0] == '.' && strcasecmp(line.c_str(), sought.c_str()) == 0;
            continue;
        }
        // An empty line has line[0] == 0, so it is printed as a blank text line rather than
        // skipped.
        if (line[0] == '.') continue;
        if (!titled) {
            SetTextAttr(k_title_colour);
            say(formatstr("%-79.79s", line.c_str()).c_str());
            SetTextAttr(k_plain_colour);
            say("\r\n");
            titled = true;
        } else if (d.block != NO_BLOCK) {
            // Shell blocks highlight the fixed shell words; code blocks highlight the
            // interpreter's command and function names passed in as words.
            bool shell = d.block == SHELL_BLOCK;
            SetTextAttr(code_colour);
            HighlightRequest r = {0,
                                  shell ? k_shell_words : words.data(),
                                  shell ? (int)(sizeof k_shell_words / sizeof k_shell_words[0]) : (int)words.size(),
                                  line.c_str(),
                                  0,
                                  shell ? k_shell_word_colour : k_code_word_colour,
                                  0,
                                  k_block_string_colour,
                                  shell ? 1 : 0};
            PrintHighlighted(&r);
        } else {
            SetTextAttr(d.colour ? d.colour : k_plain_colour);
            say_line(line);
        }
        // The output pauses only on a terminal. The first page leaves two rows and later pages
        // one, and the "-- more --" line is erased before going on. Escape (27) ends the topic.
        if (++shown < page || !paged) continue;
        int key = WaitForKey("-- more --", 0);
        out_write("\r", 1);
        ClearToEol(' ');
        out_write("\r", 1);
        shown = 0;
        page = rows_less(1);
        if (key == 27) break;
    }
    SetTextAttr(k_plain_colour);
    // A block still open at the end is closed in the highlighter too.
    if (d.block != NO_BLOCK) reset_highlighter();
    return found ? 1 : 0;
}

// Each "." line starts a topic named without its dot. The first text line in it holding keyword,
// without regard to case, becomes its entry and clears topic. So each topic gives at most one
// entry, and lines before the first topic give none.
int list_topics(HelpReader& in, const std::string& keyword, int skip_see_also) {
    std::vector<std::string> entries;
    std::string line, topic;
    while (in.next(line)) {
        if (line[0] == '.' && line.compare(0, 2, "..") != 0) {
            topic = line.substr(1);
            continue;
        }
        if (topic.empty() || line.compare(0, 2, "..") == 0) continue;
        if (!findstri(line.c_str(), keyword.c_str())) continue;
        if (skip_see_also && findstri(line.c_str(), "see also")) continue;
        size_t text = line.find_first_not_of(" \t");
        // An entry is the topic padded or cut to 25 columns, a space, then the text from its first
        // non-blank, cut to 54. Sorting the strings therefore sorts mainly by topic name.
        entries.push_back(formatstr("%-25.25s %-54.54s", topic.c_str(), line.c_str() + text));
        topic.clear();
    }
    std::sort(entries.begin(), entries.end());
    for (const std::string& e : entries) {
        if (!console_state.open) {
            out_printf("%s\r\n", e.c_str());
            continue;
        }
        SetTextAttr(k_entry_topic_colour);
        // Splitting at column 25 colours the topic column apart from the text.
        ConsolePrintf("%s", e.substr(0, 25).c_str());
        SetTextAttr(k_plain_colour);
        ConsolePrintf("%s\r\n", e.substr(25).c_str());
    }
    return (int)entries.size();
}

// Characters of set are cut from both ends, and a null or all-set text gives "". For example,
// trimmed_by(" x\t", "\t\r\n") keeps the leading space and gives " x".
std::string trimmed_by(const char* text, const char* set) {
    std::string s = text ? text : "";
    size_t b = s.find_first_not_of(set);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(set) - b + 1);
}

}  // namespace

int oxlinHelp(OxlinInterp* interp, const char* file, const char* topic, int search, int skip_see_also,
              int code_colour) {
    SourceLineGuard where(2140);
    std::vector<const char*> words;
    // The words highlighted in code blocks are the interpreter's commands, at_exit and every
    // function name.
    for (int i = 0; interp && i < interp->command_count; i++) words.push_back(interp->commands[i].name);
    words.push_back("at_exit");
    for (int i = 0; i < OXLIN_FUNCTION_COUNT; i++) words.push_back(oxlinFunctName(i));
    // The screen is cleared before the file is opened, so even a missing file leaves it cleared.
    ClearScreen(' ', k_plain_colour);
    std::string sought;
    if (search) {
        SetTextAttr(k_title_colour);
        say("Topic                     Text");
        ClearToEol(' ');
        ResetColour();
        say("\r\n\r\n");
        sought = trimmed_by(topic, "\t\r\n");
        // A keyword wrapped in double quotes is searched without them, after tabs and line ends
        // inside the quotes are trimmed again.
        if (sought.size() >= 2 && sought.front() == '"' && sought.back() == '"')
            sought = trimmed_by(sought.substr(1, sought.size() - 2).c_str(), "\t\r\n");
    } else {
        // Spaces are trimmed here too, and the '.' prefix lets the sought text match a topic line:
        // "string map " becomes ".string map".
        sought = "." + trimmed_by(topic, "\t\r\n ");
    }
    FILE* f = file ? openfile(file, "rb") : nullptr;
    // -1 tells the help and find commands that the help file itself could not be opened.
    if (!f) return -1;
    HelpReader in{f, {}};
    int n = search ? list_topics(in, sought, skip_see_also) : show_topic(in, sought, words, code_colour);
    fclose(f);
    return n;
}
