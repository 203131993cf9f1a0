// The numbers that reports print for the system's own records (variables,
// tables, nodes) in place of machine addresses, which a script never sees.
// The block registry that hands out script-visible addresses installs its
// own numbering; until one is installed each record gets a number of its
// own, 1, 2, 3 ... in the order it is first shown, kept for the process.
#pragma once
#include <cstdint>

typedef uint32_t (*AddressNumbering)(const void* record);

// The number shown for a record; 0 for NULL.
uint32_t addressnumber(const void* record);
// Puts a numbering in place (NULL brings the stand-in back).
void setaddressnumbering(AddressNumbering numbering);
