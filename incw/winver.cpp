// The system's version. On Linux the kernel's release names the version:
// major, minor and build are its first three numbers, and the release name
// is the system's own name. There is no service pack.
#include <cstring>

#include "incw/format.h"
#include "incw/winsys.h"
#include "platform/sysinfo.h"

namespace {

char g_version_text[16] = "0.0";
char g_os_name[65] = "Unknown Version";

// The plain version query and the kernel's own both read the release.
bool query(SysVersion* v) { return sysinfo_version(v); }

}  // namespace

int GetRtlVersion(OsVersionRecord* record) {
    if (!record) return 0;
    memset(record, 0, sizeof *record);
    record->size = sizeof *record;
    SysVersion v;
    if (!query(&v)) return 0;
    record->major = (uint32_t)v.major;
    record->minor = (uint32_t)v.minor;
    record->build = (uint32_t)v.build;
    return 1;
}

int32_t GetOsMajor() {
    SysVersion v;
    return query(&v) ? v.major : 0;
}

int32_t GetOsMinor() {
    SysVersion v;
    return query(&v) ? v.minor : 0;
}

int32_t GetOsBuild() {
    SysVersion v;
    if (!query(&v)) return 0;
    if (v.major < 5) return v.build;
    OsVersionRecord r;
    return GetRtlVersion(&r) ? (int32_t)r.build : 0;
}

const char* GetServicePack() {
    SysVersion v;
    if (!query(&v) || v.major < 5) return nullptr;
    return "";
}

const char* GetOsVersionText() {
    SysVersion v;
    if (!query(&v)) return g_version_text;
    if (v.major < 5) {
        formatbuf(g_version_text, sizeof g_version_text, "%1.1i.%2.2i", (int)v.major, (int)v.minor);
    } else {
        OsVersionRecord r;
        if (GetRtlVersion(&r))
            formatbuf(g_version_text, sizeof g_version_text, "%i.%i", (int)r.major, (int)r.minor);
    }
    return g_version_text;
}

BSTR GetOsVersionBstr() {
    const char* text = GetOsVersionText();
    if (!text || !*text) return nullptr;
    return SysAllocStringByteLen(text, (uint32_t)strlen(text));
}

int GetOsVersion(int32_t* major, int32_t* minor, int32_t* build) {
    int32_t ma = GetOsMajor(), mi = 0, bu = 0;
    int found = 0;
    SysVersion v;
    OsVersionRecord r;
    if (ma <= 4) {
        mi = GetOsMinor();
        bu = GetOsBuild();
        found = 1;
    } else if (query(&v) && v.major < 6) {
        ma = v.major;
        mi = v.minor;
        bu = v.build;
        found = 1;
    } else if (GetRtlVersion(&r)) {
        ma = (int32_t)r.major;
        mi = (int32_t)r.minor;
        bu = (int32_t)r.build;
        found = 1;
    }
    // Probing with version conditions has no counterpart here: without the
    // kernel's answer the version stays unknown.
    if (major) *major = ma;
    if (minor) *minor = mi;
    if (build) *build = bu;
    return found;
}

const char* GetOsName() {
    int32_t ma, mi, bu;
    SysVersion v;
    if (!GetOsVersion(&ma, &mi, &bu) || !query(&v) || !v.name[0]) return "Unknown Version";
    memcpy(g_os_name, v.name, sizeof g_os_name);
    return g_os_name;
}

int IsWow64() {
    // What scripts ask is whether the system is a 64-bit one.
    return sysinfo_is_64bit() ? 1 : 0;
}
