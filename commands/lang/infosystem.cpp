// The machine items of info: memory figures, drives, displays and whether
// the machine is on a network.
#include <cstdint>
#include <string>

#include "commands/lang/reflection.h"
#include "commands/lang/textutil.h"
#include "incw/files.h"
#include "incw/format.h"
#include "interp/interp.h"
#include "platform/display.h"
#include "platform/netif.h"
#include "platform/procmem.h"

namespace {

int answer_item(OxlinInterp* interp, const std::string& text) {
    oxlinSetResult(interp, text.c_str(), 0);
    return OXLIN_OK;
}

// One memory word and the figure it answers.
struct MemoryItem {
    const char* word;                // the word after info
    // A pointer to a SystemMemory member, read as m.*figure, so one loop serves every word.
    uint64_t SystemMemory::*figure;  // the figure in bytes
};

const MemoryItem memory_items[] = {
    {"memtotal", &SystemMemory::total_physical},       {"memavail", &SystemMemory::avail_physical},
    {"memtotalpage", &SystemMemory::total_swap},       {"memavailpage", &SystemMemory::avail_swap},
    {"memtotalvirtual", &SystemMemory::total_virtual}, {"memavailvirtual", &SystemMemory::avail_virtual},
};

}  // namespace

int oxlinInfoMemory(OxlinInterp* interp, const char* word) {
    SystemMemory m;
    // When the figures cannot be read, every memory word answers "0".
    if (!procmem_system(&m)) return answer_item(interp, "0");
    for (const MemoryItem& item : memory_items)
        if (text_eqi(word, item.word)) return answer_item(interp, formatstr("%I64u", m.*item.figure));
    // Percent free is avail over total physical times 100 with two decimals, e.g. 2 of 8 units
    // gives "25.00"; a total of 0 skips the division and falls to "0".
    if (text_eqi(word, "mempercentfree") && m.total_physical > 0)
        return answer_item(interp, formatstr("%.2f", (double)m.avail_physical / (double)m.total_physical * 100.0));
    // Any other mem word, such as a misspelt one, answers "0" without an error.
    return answer_item(interp, "0");
}

int oxlinInfoDisks(OxlinInterp* interp) {
    std::string letters;
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        char root[4] = {letter, ':', '\\', 0};
        int type = drivetype(root);
        // A drive type outside 2 through 6 leaves its letter out; the rest are joined by single
        // spaces, e.g. "C D".
        if (type < 2 || type > 6) continue;
        if (!letters.empty()) letters += ' ';
        letters += letter;
    }
    return answer_item(interp, letters.empty() ? "{}" : letters);
}

int oxlinInfoDisksize(OxlinInterp* interp, int, char** argv) {
    // Only the first character of the word names the drive, so "C" and "C:\data" both mean C:\.
    char root[4] = {argv[2][0], ':', '\\', 0};
    return answer_item(interp, formatstr("%I64i", disktotalbytes(root)));
}

int oxlinInfoDisktype(OxlinInterp* interp, int, char** argv) {
    char root[4] = {argv[2][0], ':', '\\', 0};
    return answer_item(interp, formatstr("%li", (int32_t)drivetype(root)));
}

int oxlinInfoMonitorCount(OxlinInterp* interp) {
    return answer_item(interp, formatstr("%li", (int32_t)display_count()));
}

int oxlinInfoIsNetworked(OxlinInterp* interp) { return answer_item(interp, netif_any_up() ? "1" : "0"); }
