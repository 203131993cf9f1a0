// Numbers for records in reports: the installed numbering, or the stand-in.
#include "incw/addrnumber.h"

#include <unordered_map>

static AddressNumbering installed = nullptr;

// One number per record, handed out in order of first showing.
static uint32_t standin_number(const void* record) {
    static std::unordered_map<const void*, uint32_t> numbers;
    auto found = numbers.find(record);
    if (found != numbers.end()) return found->second;
    uint32_t n = (uint32_t)numbers.size() + 1;
    numbers.emplace(record, n);
    return n;
}

uint32_t addressnumber(const void* record) {
    if (!record) return 0;
    return installed ? installed(record) : standin_number(record);
}

void setaddressnumbering(AddressNumbering numbering) { installed = numbering; }
