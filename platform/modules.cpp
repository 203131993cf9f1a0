// Loadable modules over the dynamic loader.
#include "platform/modules.h"

#include <dlfcn.h>

#include <string>

namespace {
// Cleared at the start of each module_open, so module_error only ever describes the most recent
// open.
std::string g_error;  // why the last open failed
}

void* module_open(const char* name) {
    g_error.clear();
    if (!name || !*name) {
        g_error = "no module name";
        return nullptr;
    }
    // RTLD_NOW resolves every symbol while loading, and RTLD_NODELETE keeps the code mapped after
    // dlclose, as the header promises.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        g_error = why ? why : "cannot open module";
    }
    return handle;
}

void* module_symbol(void* module, const char* name) {
    if (!module || !name) return nullptr;
    return dlsym(module, name);
}

void module_close(void* module) {
    if (module) dlclose(module);
}

const char* module_error() { return g_error.c_str(); }
