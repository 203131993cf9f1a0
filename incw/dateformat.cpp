// The letter-code date formatter: each letter of the format stands for a
// part of the date, the time or the time zone; a backslash keeps the next
// character as it is.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/dates.h"
#include "incw/format.h"

namespace {

// Room for the text; the last byte of the buffer holds its terminator.
const size_t kRoom = FORMATDATE_SIZE - 1;

// The zone state that a format reads, taken once per call.
struct ZoneState {
    std::string name;  // standard zone name, at most 60 characters
    int32_t west;      // seconds west of UTC
    bool daylight;     // daylight saving in effect now
    int32_t daylight_bias;  // minutes
};

ZoneState readzone() {
    ZoneState z;
    tzset();
    z.name = tzname[0] ? std::string(tzname[0]).substr(0, 60) : std::string();
    z.west = (int32_t)timezone;
    ClockZone cz;
    if (clock_zone(&cz)) {
        z.daylight = cz.daylight;
        z.daylight_bias = cz.daylight_bias;
    } else {
        z.daylight = false;
        z.daylight_bias = 0;
    }
    return z;
}

// An offset in seconds as signed hours and minutes; seconds west count
// negative.
std::string offsettext(int32_t seconds, const char* format) {
    return formatstr(format, seconds / -3600, abs(seconds % 3600 / -60));
}

// The first occurrence of the composite letter, in either case, becomes the
// composite; a composite that would not fit leaves the format alone.
void expandcomposite(std::string& text) {
    const char* composite = nullptr;
    char letter = 0;
    if (text.find('r') != std::string::npos) {
        composite = "D, d M Y H:i:s O";
        letter = 'r';
    } else if (text.find('c') != std::string::npos) {
        composite = "Y-m-d\\TH:i:sO";
        letter = 'c';
    } else if (text.find('C') != std::string::npos) {
        composite = "D M d H:i:s Y";
        letter = 'c';
    }
    if (!composite) return;
    size_t at = text.find_first_of(letter == 'r' ? "rR" : "cC");
    if (text.size() - 1 + strlen(composite) > kRoom) return;
    text.replace(at, 1, composite);
}

// The value of one letter; false when the letter is not a code or stays.
bool lettervalue(char letter, struct tm* t, const ZoneState& zone, std::string& value) {
    int wday = t->tm_wday >= 0 && t->tm_wday <= 6 ? t->tm_wday : 7;
    int mon = t->tm_mon >= 0 && t->tm_mon <= 11 ? t->tm_mon : 12;
    int year = t->tm_year + 1900;
    switch (letter) {
        case 'A': value = t->tm_hour > 11 ? "PM" : "AM"; return true;
        case 'a': value = t->tm_hour > 11 ? "pm" : "am"; return true;
        case 'B': value = "0"; return true;
        case 'D': value = shortdaynames[wday]; return true;
        case 'l': value = daynames[wday]; return true;
        case 'd': value = formatstr("%2.2i", t->tm_mday); return true;
        case 'j': value = formatstr("%i", t->tm_mday); return true;
        case 'e':
            if (zone.name.empty()) return false;
            value = zone.name;
            return true;
        case 'F': value = monthnames[mon]; return true;
        case 'M': value = shortmonthnames[mon]; return true;
        case 'G':
        case 'H': value = formatstr("%2.2i", t->tm_hour); return true;
        case 'g': value = formatstr("%i", t->tm_hour % 12); return true;
        case 'h': value = formatstr("%2.2i", t->tm_hour % 12); return true;
        case 'I':
            if (zone.name.empty()) return false;
            value = zone.daylight ? "1" : "0";
            return true;
        case 'i': value = formatstr("%2.2i", t->tm_min); return true;
        case 'L': value = formatstr("%1.1i", isleapyear(year, 1582)); return true;
        case 'm': value = formatstr("%2.2i", t->tm_mon + 1); return true;
        case 'n': value = formatstr("%i", t->tm_mon + 1); return true;
        case 'N': value = formatstr("%i", t->tm_wday == 0 ? 7 : t->tm_wday); return true;
        case 'O':
            value = zone.daylight ? offsettext(zone.daylight_bias * 60, "%+2.2i%2.2i") : "+0000";
            return true;
        case 'o':
        case 'y': value = formatstr("%2.2i", year >= 2000 ? year % 2000 : year % 1900); return true;
        case 'P': value = offsettext(zone.west, "%+2.2i:%2.2i"); return true;
        case 'S': value = ordinalsuffix(t->tm_mday); return true;
        case 's': value = formatstr("%2.2i", t->tm_sec); return true;
        case 'T':
            if (zone.name.empty()) return false;
            value = zone.name.substr(0, 3);
            return true;
        case 't': value = formatstr("%i", mon < 12 ? monthlengths[mon] : 0); return true;
        case 'U': {
            t->tm_isdst = 0;
            struct tm copy = *t;
            value = formatstr("%I64i", (int64_t)mktime(&copy));
            return true;
        }
        case 'W': value = formatstr("%i", isoweek(t)); return true;
        case 'w': value = formatstr("%i", t->tm_wday); return true;
        case 'Y': value = formatstr("%4.4i", year); return true;
        case 'Z': value = formatstr("%li", zone.west); return true;
        case 'z': value = formatstr("%i", t->tm_yday); return true;
        default: return false;
    }
}

}  // namespace

char* formatdate(const char* format, char* buffer, struct tm* t) {
    memset(buffer, ' ', FORMATDATE_SIZE);
    buffer[0] = 0;
    if (!format || !*format || !t || strlen(format) > kRoom) return buffer;
    std::string text = format;
    expandcomposite(text);
    ZoneState zone = readzone();
    std::string value;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\\') {
            text.erase(i, 1);
            i++;
            continue;
        }
        if (!lettervalue(text[i], t, zone, value)) {
            i++;
            continue;
        }
        if (text.size() - 1 + value.size() > kRoom) break;
        text.replace(i, 1, value);
        i += value.size();
    }
    memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return buffer;
}

char* formatdatestatic(const char* format, struct tm* t) {
    static char buffer[FORMATDATE_SIZE];
    return formatdate(format, buffer, t);
}

char* formatdatet(const char* format, char* buffer, const time_t* t) {
    struct tm utc;
    if (!t || !gmtime_r(t, &utc)) return formatdate(format, buffer, nullptr);
    return formatdate(format, buffer, &utc);
}

char* formatdatev(const char* format, char* buffer, time_t t) {
    return formatdatet(format, buffer, &t);
}
