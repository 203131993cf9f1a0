// hash_table: the console reports (statistics, dump, fields).
#include <cstdint>
#include <cstring>
#include <string>

#include "incw/addrnumber.h"
#include "incw/console.h"
#include "incw/hashtable.h"
#include "platform/keyboard.h"

// Opens the console for a report if it is not already open.
static void ensure_console() {
    if (!console_state.open) OpenConsole(0);
}

static void rule() { ConsolePrintf("%s\n", std::string(70, '-').c_str()); }

// A key that waits is read; Esc stops a long report.
static bool escape_pressed() { return keyboard_hit() && keyboard_getch() == 27; }

void hash_table::statistics() {
    settle();
    ensure_console();
    int32_t used = 0;
    // counters[c] counts the buckets with exactly c nodes for c below 10, and counters[10] counts
    // every bucket with 10 or more. A bucket's length is its first node's count, and empty buckets
    // go into counters[0].
    int32_t counters[11] = {0};
    int32_t sum = 0;
    for (int32_t i = 0; buckets && i < nbuckets; i++) {
        int32_t c = buckets[i] ? buckets[i]->count : 0;
        if (buckets[i]) used++;
        counters[c < 10 ? c : 10]++;
        sum += c;
    }
    ConsolePrintf("%li entries in table, %li bucket(s) (%.2f%% use)\n", entries, nbuckets,
            used && nbuckets ? used * 100.0 / nbuckets : 0.0);
    int32_t shown = 0;
    for (int32_t j = 0; j <= 10; j++) {
        ConsolePrintf("Buckets with %2li or more entries: %li\t", j, counters[j]);
        // The exact lengths in the last row are not kept, so its total is what the earlier rows
        // leave of sum: sum 50 with 40 already shown gives 10.
        int32_t total = j < 10 ? j * counters[j] : sum - shown;
        ConsolePrintf("(Total: %li)\n", total);
        shown += total;
    }
    // The mean chain length, taken over the used buckets only.
    ConsolePrintf("Mean search distance per entry: %.2f\n", used ? (double)sum / used : 0.0);
}

// limit caps how many buckets are scanned; 0 or less, or more than nbuckets, scans them all. plain
// prints only each node's key and value, and html wraps the output in a pre element.
void hash_table::dump(int32_t limit, int16_t html, int16_t plain) {
    settle();
    ensure_console();
    if (html) ConsolePrintf("<pre>\n");
    if (!plain) {
        SetTextAttr(14);
        rule();
        ConsolePrintf("hash_table object:0x%x size:%li\n", addressnumber(buckets), nbuckets);
        rule();
        SetTextAttr(7);
    }
    int32_t last = (limit <= 0 || limit > nbuckets) ? nbuckets : limit;
    int32_t found = 0;
    for (int32_t i = 0; buckets && i < last; i++) {
        hash_node* first = buckets[i];
        if (!first) continue;
        // The check runs once for each non-empty bucket, and a waiting key other than Esc is read
        // and lost. found therefore counts only the buckets shown before a stop.
        if (escape_pressed()) break;
        found++;
        if (!plain) {
            SetTextAttr(11);
            ConsolePrintf("Bucket(%li) Node: 0x%x chained nodes:%li\n", i, addressnumber(first), first->count);
            SetTextAttr(7);
        }
        int32_t pos = 0;
        for (hash_node* node = first; node; node = node->next) {
            pos++;
            if (plain) {
                // The key is cut at 30 characters and the value at 40; binary values print as
                // empty.
                ConsolePrintf("%.30s %.40s\n", node->key ? node->key : "",
                        (node->value && !is_binary) ? node->value : "");
                continue;
            }
            ConsolePrintf("   %li: 0x%x key:'%s' => '", pos, addressnumber(node), node->key ? node->key : "[null]");
            if (is_binary) {
                // In binary mode the value is a pointer-sized number, and only its low 32 bits are
                // printed.
                ConsolePrintf("%li\n", (int32_t)(intptr_t)node->value);
            } else {
                const char* v = node->value ? node->value : "[null]";
                ConsolePrintf(strlen(v) > 20 ? "%-.30s..." : "%-.30s", v);
                ConsolePrintf("'\n");
            }
        }
    }
    if (!plain) {
        SetTextAttr(14);
        ConsolePrintf("\nHash Table Statistics:\n");
        ConsolePrintf("Root size:%li Found:%li (%.2f%%) Max depth:%li Nodes:%li\n", nbuckets, found,
                nbuckets ? found * 100.0 / nbuckets : 0.0, max_depth, entries);
        rule();
        SetTextAttr(7);
    }
    if (html) ConsolePrintf("</pre>\n");
}

// Prints the table's fields, then the first key of each of the first n buckets; nothing follows
// when n is 0 or less. Without a bucket array only the size is printed.
void hash_table::printfields(int32_t n) {
    settle();
    ensure_console();
    if (!buckets) {
        ConsolePrintf("table:\t\tNULL\n");
        ConsolePrintf("table size:\t%li\n", nbuckets);
        return;
    }
    ConsolePrintf("table array:\t0x%x\n", addressnumber(buckets));
    ConsolePrintf("table size:\t%li\n", nbuckets);
    ConsolePrintf("bucket_count:\t%li\n", entries);
    ConsolePrintf("total nodes:\t%li\n", total_nodes);
    ConsolePrintf("max_depth:\t%li\n", max_depth);
    ConsolePrintf("is_binary:\t%s\n", is_binary ? "True" : "False");
    ConsolePrintf("ignore_case:\t%s\n", ignore_case ? "True" : "False");
    int32_t shown = n < nbuckets ? n : nbuckets;
    for (int32_t i = 0; i < shown; i++) {
        hash_node* first = buckets[i];
        ConsolePrintf("root node: %i->0x%x '%.40s'\n", (int)i, addressnumber(first),
                first && first->key ? first->key : "");
    }
}
