// dumpmem: a hexadecimal listing of memory in rows of eight bytes, every
// byte read through the block registry.
#include "commands/lang/dumps.h"
#include "incw/stdout.h"
#include "interp/blocks.h"
#include "interp/interp.h"
#include "interp/numread.h"

static const char* const k_dashes = "--------------------------------\r\n";

// Reads the bytes from an address on while they lie in the block the
// address names.
struct MemoryReader {
    const unsigned char* bytes;  // the first byte, NULL when none is readable
    uint32_t room;               // the bytes readable from it
    // The byte at offset i through *out; false past the readable bytes.
    bool at(uint64_t i, unsigned char* out) const {
        if (!bytes || i >= room) return false;
        *out = bytes[i];
        return true;
    }
};

static void show_char(unsigned char c) {
    if (c == '\r') out_putchar('\x11');       // c17
    else if (c == '\n') out_putchar('\xD9');  // c217
    else if (c >= 16 && c <= 127) out_putchar((char)c);
    else out_putchar('.');
}

int oxlinCommandDumpmem(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5182);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int64_t count = argc > 2 ? oxlinLeadingWide(argv[2]) : 1;
    // The absolute value; the most negative count has none and reads as the largest.
    uint64_t rows_of = count < 0 ? 0 - (uint64_t)count : (uint64_t)count;
    int64_t address = oxlinLeadingWide(argv[1]);
    if (address < 0) address = 0;
    OxlinSpan span;
    MemoryReader reader{nullptr, 0};
    if (oxlinBlockResolve(address, 0, &span) && span.bytes) reader = MemoryReader{span.bytes, span.room};
    uint32_t shown = (uint32_t)address;
    out_puts(k_dashes);
    out_printf("-- Memory Dump at @0x%x --\r\n", shown);
    out_puts(k_dashes);
    out_puts("Address  0  1  2  3  4  5  6  7\r\n");
    out_printf("%x\t", shown);
    for (uint64_t row = 0; row < rows_of; row += 8) {
        if (row > 0) out_printf("\r\n%x\t", (uint32_t)(address + row));
        unsigned char bytes[8];
        for (int i = 0; i < 8; i++) {
            if (!reader.at(row + (uint64_t)i, &bytes[i])) {
                oxlinReportError(interp, "\n%s: Invalid memory access at %s\r\n", argv[0], argv[1]);
                return OXLIN_ERROR;
            }
            out_printf("%2.2x ", bytes[i]);
        }
        out_puts("  ");
        for (unsigned char c : bytes) show_char(c);
    }
    out_puts("\r\n");
    out_puts(k_dashes);
    return OXLIN_OK;
}
