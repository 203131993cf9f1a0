// The system's version text of info winver.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/common/machine.h"
#include "incw/format.h"
#include "incw/strings.h"
#include "incw/winsys.h"
#include "interp/interp.h"

namespace {

// With truever the text is built from the GetOsVersion numbers, such as "6.1". Otherwise it is the
// system's own version string, copied into a std::string before the BSTR is freed. A null BSTR
// gives "".
std::string version_text(int truever, int32_t major, int32_t minor) {
    if (truever) return formatstr("%li.%li", major, minor);
    BSTR text = GetOsVersionBstr();
    std::string out = text ? text : "";
    SysFreeString(text);
    return out;
}

// sizeof k_sp_word - 1 is the 13 letters without the terminator, so the prefix test and the substr
// below both skip exactly "service pack ".
const char k_sp_word[] = "service pack ";  // 13 characters

}  // namespace

char* GetWinVerString(int list, int veronly, int truever) {
    int32_t major = 0, minor = 0, build = 0;
    GetOsVersion(&major, &minor, &build);
    // The build that is printed comes from GetOsBuild, not from GetOsVersion's third output.
    build = GetOsBuild();
    std::string s;
    if (veronly) {
        s = version_text(truever, major, minor);
    } else {
        const char* name = GetOsName();
        if (!list) s = formatstr("Windows %s [", name);
        else s = formatstr("{Windows %s} ", name);
        s += version_text(truever, major, minor);
        s += formatstr(".%li", build);
        if (!list) s += ']';
        s += ' ';
        const char* pack = GetServicePack();
        std::string sp = pack ? pack : "";
        while (!sp.empty() && sp.back() == ' ') sp.pop_back();
        if (!sp.empty()) {
            if (!list) s += '(';
            // "Service Pack 2" matches without regard to case and becomes "SP2". Any other text is
            // kept whole.
            if (strncasecmp(sp.c_str(), k_sp_word, sizeof k_sp_word - 1) == 0)
                s += "SP" + sp.substr(sizeof k_sp_word - 1);
            else
                s += sp;
            if (!list) s += ')';
            s += ' ';
        }
        s += IsWow64() ? "64" : "32";
        if (!list) s += " bit";
    }
    // The caller owns the malloc'd copy and frees it. A failed allocation gives NULL.
    char* out = (char*)malloc(s.size() + 1);
    if (out) memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

int oxlinInfoWinver(OxlinInterp* interp, int count, char** words) {
    int list = 0, veronly = 0, truever = 0;
    for (int i = 0; i < count; i++) {
        if (strcasecmp(words[i], "-list") == 0) list = 1;
        else if (strcasecmp(words[i], "-vernum") == 0) veronly = 1;
        else if (strcasecmp(words[i], "-truever") == 0) truever = 1;
    }
    char* text = GetWinVerString(list, veronly, truever);
    // A NULL string from a failed allocation becomes an empty result.
    oxlinSetResult(interp, text ? text : "", 0);
    strfree(&text);
    return OXLIN_OK;
}
