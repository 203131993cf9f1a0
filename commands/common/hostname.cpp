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

// adapter_count from major version 5 on.
int adapter_count(OxlinInterp* interp, const char* item) {
    if (GetOsMajor() < 5) return failed(interp, item, 1);
    oxlinSetResult(interp, formatstr("%i", CountNetAdapters()).c_str(), 0);
    return OXLIN_OK;
}

// Every other item: no provider of network parameters is bound, so both
// queries answer "not available" and the item fails for the adapter asked
// (the last one for an index past the count).
int network_item(OxlinInterp* interp, const char* item, int argc, char** argv) {
    if (GetOsMajor() < 5) return failed(interp, item, 1);
    int count = CountNetAdapters();
    int index = argc > 1 ? strtoint32(argv[1]) : 0;
    if (index >= count) index = count;
    NetParams params;
    memset(&params, 0, sizeof params);
    NetAdapter adapter;
    memset(&adapter, 0, sizeof adapter);
    int got = GetNetParams(&params);
    if (got == 0) got = GetNetAdapter(&adapter, index, 0);
    FreeNetParams(&params);
    FreeNetAdapter(&adapter);
    return failed(interp, item, index + 1);
}

// The host name below major version 5; from then on an item like the others.
int host_name(OxlinInterp* interp, const char* item, int argc, char** argv) {
    if (GetOsMajor() >= 5) return network_item(interp, item, argc, argv);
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

}  // namespace

int oxlinNetworkHostname(OxlinInterp* interp, int argc, char** argv, void*) {
    return host_name(interp, argv[0], argc, argv);
}

int oxlinNetworkAdapterCount(OxlinInterp* interp, int, char** argv, void*) { return adapter_count(interp, argv[0]); }

int oxlinNetworkItem(OxlinInterp* interp, int argc, char** argv, void*) {
    return network_item(interp, argv[0], argc, argv);
}

int oxlinCommandHostname(OxlinInterp* interp, int argc, char** argv, void*) {
    // The command word chooses the item: renamed, the command is another item.
    const char* item = argc > 0 ? argv[0] : "hostname";
    if (strcasecmp(item, "hostname") == 0) return host_name(interp, item, argc, argv);
    if (strcasecmp(item, "adapter_count") == 0) return adapter_count(interp, item);
    return network_item(interp, item, argc, argv);
}
