// hostname and the network items of info.
#include <strings.h>

#include <cstring>

#include "commands/common/machine.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/winsys.h"
#include "interp/interp.h"
#include "platform/environment.h"
#include "platform/sysinfo.h"

namespace {

int failed(OxlinInterp* interp, const char* item, int adapter) {
    oxlinReportError(interp, "info %s: Failed for adapter #%i\r\n", item, adapter);
    return OXLIN_ERROR;
}

}  // namespace

int oxlinCommandHostname(OxlinInterp* interp, int argc, char** argv, void*) {
    const char* item = argc > 0 ? argv[0] : "hostname";
    if (GetOsMajor() < 5) {
        if (strcasecmp(item, "hostname") != 0) return failed(interp, item, 1);
        char name[257];
        if (!sysinfo_host_name(name, sizeof name)) name[0] = 0;
        const char* answer = name;
        if (!*answer) {
            const char* computer = environment_get("COMPUTERNAME");
            answer = computer ? computer : "";
        }
        oxlinSetResult(interp, answer, 0);
        return OXLIN_OK;
    }
    int count = CountNetAdapters();
    int index = argc > 1 ? strtoint32(argv[1]) : 0;
    if (index >= count) index = count;
    if (strcasecmp(item, "adapter_count") == 0) {
        oxlinSetResult(interp, formatstr("%i", count).c_str(), 0);
        return OXLIN_OK;
    }
    NetParams params;
    memset(&params, 0, sizeof params);
    NetAdapter adapter;
    memset(&adapter, 0, sizeof adapter);
    // No provider of network parameters is bound: both queries answer
    // "not available", and every item fails.
    int got = GetNetParams(&params);
    if (got == 0) got = GetNetAdapter(&adapter, index, 0);
    FreeNetParams(&params);
    FreeNetAdapter(&adapter);
    return failed(interp, item, index + 1);
}
