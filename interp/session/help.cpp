// The help and find commands.
#include "interp/help.h"

#include <string>

#include "incw/console.h"
#include "incw/format.h"
#include "incw/pager.h"
#include "incw/stdout.h"
#include "interp/interp.h"

namespace {

const char* const k_overview_lines[] = {
    " Useful Commands:",
    "",
    " help  topic          Show detailed help",
    " find  keyword        List topics containing keyword",
    " run   ?filename?     Run a script file",
    " option               Show the current option settings",
    " <command>            Run a Windows command if autoexec is on",
    " exit ?n?             Exit the Oxlin shell with optional errorlevel",
    " oxlin.exe /?         Detailed command-line help",
    "",
};

const int k_code_colour = 15;

}  // namespace

int oxlinCommandHelp(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard where(2141);
    if (argc < 2) {
        PrintBanner(16, 0, 15);
        SetTextAttr(7);
        for (const char* line : k_overview_lines) out_printf("%s\r\n", line);
        return OXLIN_OK;
    }
    std::string topic;
    // Each word gets a trailing space, so "help string map" asks for "string map ". oxlinHelp
    // trims spaces before the lookup.
    for (int i = 1; i < argc; i++) topic += std::string(argv[i] ? argv[i] : "") + " ";
    // oxlinHelp returns -1 when the help file cannot be opened, 0 when no topic matches and 1 when
    // the topic was shown.
    int shown = oxlinHelp(interp, k_help_file, topic.c_str(), 0, 0, k_code_colour);
    if (shown < 0) {
        out_printf("Help file '%s' not found\r\n", k_help_file);
    } else if (shown == 0) {
        // The trailing space is cut only for the message.
        size_t end = topic.find_last_not_of(' ');
        topic.resize(end == std::string::npos ? 0 : end + 1);
        out_printf("Help topic '%s' not found\r\n", topic.c_str());
    }
    return OXLIN_OK;
}

int oxlinCommandFind(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard where(2142);
    // Without a keyword nothing is printed, not even the heading.
    if (argc < 2 || !argv[1]) return OXLIN_OK;
    SetTextAttr(62);
    std::string heading = formatstr(" Help topics containing keyword '%s'", argv[1]);
    // The heading is padded or cut to 79 columns, so the coloured bar has a fixed width.
    out_printf("%-79.79s", heading.c_str());
    SetTextAttr(7);
    out_write("\r\n\r\n", 4);
    // This uses search mode with see-also lines skipped; the result is the number of entries
    // listed.
    int found = oxlinHelp(interp, k_help_file, argv[1], 1, 1, k_code_colour);
    out_printf("\r\nFound %i topic(s)\r\n", found);
    return OXLIN_OK;
}
