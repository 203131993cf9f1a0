#include "platform/filefault.h"

namespace {

FilesFault g_fault;    // the fault in force while testing
bool g_on = false;     // test mode is on

}  // namespace

void files_fault_begin(const FilesFault& fault) {
    g_fault = fault;
    g_on = true;
}

void files_fault_end() { g_on = false; }

FilesFault* files_fault_now() { return g_on ? &g_fault : nullptr; }
