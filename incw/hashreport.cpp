// hash_table: the console reports (statistics, dump, fields).
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

#include "incw/format.h"
#include "incw/hashtable.h"
#include "platform/console.h"

static void cprintf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = vformatstr(fmt, ap);
    va_end(ap);
    console_write(text.data(), text.size());
}

static uint32_t address(const void* p) { return (uint32_t)(uintptr_t)p; }

static void rule() { cprintf("%s\n", std::string(70, '-').c_str()); }

void hash_table::statistics() {
    int32_t used = 0;
    int32_t counters[11] = {0};
    int32_t sum = 0;
    for (int32_t i = 0; buckets && i < nbuckets; i++) {
        int32_t c = buckets[i] ? buckets[i]->count : 0;
        if (buckets[i]) used++;
        counters[c < 10 ? c : 10]++;
        sum += c;
    }
    cprintf("%li entries in table, %li bucket(s) (%.2f%% use)\n", entries, nbuckets,
            used && nbuckets ? used * 100.0 / nbuckets : 0.0);
    int32_t shown = 0;
    for (int32_t j = 0; j <= 10; j++) {
        cprintf("Buckets with %2li or more entries: %li\t", j, counters[j]);
        int32_t total = j < 10 ? j * counters[j] : sum - shown;
        cprintf("(Total: %li)\n", total);
        shown += total;
    }
    cprintf("Mean search distance per entry: %.2f\n", used ? (double)sum / used : 0.0);
}

void hash_table::dump(int32_t limit, int16_t html, int16_t plain) {
    if (html) cprintf("<pre>\n");
    if (!plain) {
        console_set_attribute(14);
        rule();
        cprintf("hash_table object:0x%x size:%li\n", address(buckets), nbuckets);
        rule();
        console_set_attribute(7);
    }
    int32_t last = (limit <= 0 || limit > nbuckets) ? nbuckets : limit;
    int32_t found = 0;
    for (int32_t i = 0; buckets && i < last; i++) {
        hash_node* first = buckets[i];
        if (!first) continue;
        found++;
        if (!plain) {
            console_set_attribute(11);
            cprintf("Bucket(%li) Node: 0x%x chained nodes:%li\n", i, address(first), first->count);
            console_set_attribute(7);
        }
        int32_t pos = 0;
        for (hash_node* node = first; node; node = node->next) {
            pos++;
            if (plain) {
                cprintf("%.30s %.40s\n", node->key ? node->key : "",
                        (node->value && !is_binary) ? node->value : "");
                continue;
            }
            cprintf("   %li: 0x%x key:'%s' => '", pos, address(node), node->key ? node->key : "[null]");
            if (is_binary) {
                cprintf("%li\n", (int32_t)(intptr_t)node->value);
            } else {
                const char* v = node->value ? node->value : "[null]";
                cprintf(strlen(v) > 20 ? "%-.30s..." : "%-.30s", v);
                cprintf("'\n");
            }
        }
    }
    if (!plain) {
        console_set_attribute(14);
        cprintf("\nHash Table Statistics:\n");
        cprintf("Root size:%li Found:%li (%.2f%%) Max depth:%li Nodes:%li\n", nbuckets, found,
                nbuckets ? found * 100.0 / nbuckets : 0.0, max_depth, entries);
        rule();
        console_set_attribute(7);
    }
    if (html) cprintf("</pre>\n");
}

void hash_table::printfields(int32_t n) {
    if (!buckets) {
        cprintf("table:\t\tNULL\n");
        cprintf("table size:\t%li\n", nbuckets);
        return;
    }
    cprintf("table array:\t0x%x\n", address(buckets));
    cprintf("table size:\t%li\n", nbuckets);
    cprintf("bucket_count:\t%li\n", entries);
    cprintf("total nodes:\t%li\n", total_nodes);
    cprintf("max_depth:\t%li\n", max_depth);
    cprintf("is_binary:\t%s\n", is_binary ? "True" : "False");
    cprintf("ignore_case:\t%s\n", ignore_case ? "True" : "False");
    int32_t shown = n < nbuckets ? n : nbuckets;
    for (int32_t i = 0; i < shown; i++) {
        hash_node* first = buckets[i];
        cprintf("root node: %i->0x%x '%.40s'\n", (int)i, address(first),
                first && first->key ? first->key : "");
    }
}
