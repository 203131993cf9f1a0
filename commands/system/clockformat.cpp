// ClockFormat: epoch seconds as local time through strftime, with three
// codes of the clock's own.
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/system/datetime.h"
#include "incw/dates.h"
#include "incw/format.h"

char* ClockFormat(int64_t seconds, const char* format) {
    time_t at = (time_t)seconds;
    struct tm* local = localtime(&at);
    if (!local) return nullptr;
    struct tm t = *local;
    if (!format || !*format) format = "%a %b %d %H:%M:%S %Y";
    // The clock's own codes are replaced in a copy of the format; "%%" stays
    // a percent sign for strftime.
    std::string copy;
    for (const char* p = format; *p; p++) {
        if (p[0] != '%' || !p[1]) {
            copy += *p;
            continue;
        }
        char code = *++p;
        if (code == 'o' || code == 'O') {
            char suffix[3] = "";
            copy += ordinalsuffixbuf(t.tm_mday, suffix);
        } else if (code == 'D') {
            copy += formatstr("%i", t.tm_mday);
        } else if (code == 'N') {
            copy += formatstr("%i", t.tm_mon + 1);
        } else {
            copy += '%';
            copy += code;
        }
    }
    // A text longer than 128 characters gives the empty text.
    char buf[129];
    if (strftime(buf, sizeof buf, copy.c_str(), &t) == 0) buf[0] = 0;
    return strdup(buf);
}
