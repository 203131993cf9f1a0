/*
 * Reports what uname says (system name, release and its first three numbers), plus the program's
 * path, the process and thread ids and the host name. sysinfo_test_version swaps in a fixed
 * version, which sysinfo_version returns until NULL is passed.
 */
#include "platform/sysinfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool g_sysinfo_test = false;
SysVersion g_test_version;

int32_t read_number(const char** p) {
    int32_t n = 0;
    while (**p >= '0' && **p <= '9') {
        // Digits stop accumulating at nine, so the value never overflows; further digits are still
        // skipped.
        if (n < 100000000) n = n * 10 + (**p - '0');
        (*p)++;
    }
    return n;
}

}  // namespace

bool sysinfo_version(SysVersion* v) {
    if (g_sysinfo_test) {
        *v = g_test_version;
        return true;
    }
    struct utsname u;
    if (uname(&u) != 0) return false;
    memset(v, 0, sizeof *v);
    memcpy(v->name, u.sysname, strnlen(u.sysname, sizeof v->name - 1));
    memcpy(v->release, u.release, strnlen(u.release, sizeof v->release - 1));
    const char* p = u.release;
    // Release 6.8.0-45-generic gives 6, 8 and 0; parsing stops at the first character that is
    // neither a digit nor the expected dot, and any parts not reached stay 0.
    v->major = read_number(&p);
    if (*p == '.') {
        p++;
        v->minor = read_number(&p);
        if (*p == '.') {
            p++;
            v->build = read_number(&p);
        }
    }
    return true;
}

bool sysinfo_is_64bit() {
    struct utsname u;
    // When uname fails, only the build's pointer size decides.
    if (uname(&u) != 0) return sizeof(void*) == 8;
    return strstr(u.machine, "64") != nullptr || sizeof(void*) == 8;
}

bool sysinfo_program_path(char* buf, size_t size) {
    if (size == 0) return false;
    ssize_t n = readlink("/proc/self/exe", buf, size - 1);
    // readlink neither terminates the text nor reports a cut, so a result that fills size - 1
    // bytes is refused.
    if (n <= 0 || (size_t)n >= size - 1) return false;
    buf[n] = 0;
    return true;
}

void sysinfo_test_version(const SysVersion* v) {
    g_sysinfo_test = v != nullptr;
    if (v) g_test_version = *v;
}

uint32_t sysinfo_process_id() { return (uint32_t)getpid(); }

uint32_t sysinfo_thread_id() { return (uint32_t)gettid(); }

bool sysinfo_host_name(char* buf, size_t size) {
    char name[300];
    // One byte is kept back and zeroed afterwards, since gethostname need not terminate a name it
    // cut short.
    if (!buf || size == 0 || gethostname(name, sizeof name - 1) != 0) return false;
    name[sizeof name - 1] = 0;
    size_t n = strlen(name);
    if (n >= size) return false;
    memcpy(buf, name, n + 1);
    return true;
}
