// The network-parameter queries. No provider of network parameters is bound:
// the queries answer "not available".
#include <cstdlib>
#include <cstring>

#include "incw/winsys.h"

namespace {

// While false, GetNetParams and GetNetAdapter return 2 whatever they are passed.
const bool k_provider_bound = false;

// The field is set to NULL after free, so a second Free call finds nothing to free.
void release(char** s) {
    free(*s);
    *s = nullptr;
}

}  // namespace

int GetNetParams(NetParams* params) {
    if (!k_provider_bound) return 2;
    return params ? 4 : 1;
}

int GetNetAdapter(NetAdapter* adapter, int index, int flag) {
    (void)index;
    (void)flag;
    if (!k_provider_bound) return 2;
    return adapter ? 4 : 1;
}

// There are no adapters to count.
int CountNetAdapters() { return 0; }

void FreeNetParams(NetParams* params) {
    if (!params) return;
    release(&params->host_name);
    release(&params->domain_name);
    release(&params->primary_dns);
    release(&params->secondary_dns);
    // The numeric fields are zeroed along with the texts.
    params->node_type = 0;
    params->routing_enabled = 0;
}

void FreeNetAdapter(NetAdapter* adapter) {
    if (!adapter) return;
    char** texts[] = {&adapter->id,         &adapter->name,    &adapter->description,
                      &adapter->dhcp_server, &adapter->gateway, &adapter->ip_address,
                      &adapter->netmask,     &adapter->mac_address, &adapter->fmac_address};
    // Each of the nine texts is freed and set to NULL.
    for (char** t : texts) release(t);
    adapter->index = adapter->type = adapter->dhcp_enabled = 0;
    adapter->dhcp_start = adapter->dhcp_end = 0;
}
