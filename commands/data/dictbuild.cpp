// dict subcommands that build a new dictionary from texts: merge, remove
// and replace. The pairs go through a temporary table of 50 buckets, so key
// equality and the order of the output are the table's.
#include <memory>
#include <string>
#include <vector>

#include "commands/data/dictcmd.h"
#include "incw/hashtable.h"
#include "interp/dicttext.h"
#include "interp/interp.h"

// Buckets of the temporary tables.
static const int32_t k_scratch_buckets = 50;

static std::unique_ptr<hash_table> scratch_table() {
    return std::make_unique<hash_table>(k_scratch_buckets, (int16_t)0);
}

// Sets the pairs of the elements into the table; a last key alone gets the
// empty value.
static void put_pairs(hash_table& table, const std::vector<std::string>& elems) {
    for (size_t i = 0; i < elems.size(); i += 2)
        table.set(elems[i].c_str(), i + 1 < elems.size() ? elems[i + 1].c_str() : "");
}

static int table_result(OxlinInterp* interp, hash_table& table) {
    std::string text;
    oxlinAppendDictPairs(text, &table);
    return dict_result(interp, text, DICT_RESULT_KIND);
}

int dict_merge(OxlinInterp* interp, int argc, char** argv) {
    if (argc == 3) return dict_result(interp, argv[2], DICT_RESULT_KIND);
    std::unique_ptr<hash_table> table = scratch_table();
    for (int i = 2; i < argc; i++) {
        std::vector<std::string> elems = dict_elements(argv[i]);
        if (elems.size() % 2 != 0) {
            oxlinReportError(interp, "%s %s: Missing value to go with key in '%s'\r\n", argv[0], argv[1], argv[i]);
            return OXLIN_ERROR;
        }
        put_pairs(*table, elems);
    }
    return table_result(interp, *table);
}

int dict_remove(OxlinInterp* interp, int argc, char** argv) {
    if (argc == 3) return dict_result(interp, argv[2], 0);
    std::vector<std::string> elems = dict_elements(argv[2]);
    if (elems.size() % 2 != 0) {
        oxlinReportError(interp, "%s %s: Mismatched key/value pairs (%li)\r\n", argv[0], argv[1],
                         (int32_t)elems.size());
        return OXLIN_ERROR;
    }
    std::unique_ptr<hash_table> table = scratch_table();
    put_pairs(*table, elems);
    for (int i = 3; i < argc; i++) {
        if (!table->remove(argv[i])) {
            oxlinReportError(interp, "%s %s: Failed to remove key '%s'\r\n", argv[0], argv[1], argv[i]);
            return OXLIN_ERROR;
        }
    }
    return table_result(interp, *table);
}

int dict_replace(OxlinInterp* interp, int argc, char** argv) {
    if (argc == 3) return dict_result(interp, argv[2], 0);
    if ((argc - 3) % 2 != 0) {
        oxlinReportError(interp, "%s %s: Mismatched key/value pairs (%li)\r\n", argv[0], argv[1],
                         (int32_t)(argc - 3));
        return OXLIN_ERROR;
    }
    std::unique_ptr<hash_table> table = scratch_table();
    put_pairs(*table, dict_elements(argv[2]));
    for (int i = 3; i + 1 < argc; i += 2) table->set(argv[i], argv[i + 1]);
    return table_result(interp, *table);
}
