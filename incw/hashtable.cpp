#include "incw/hashtable.h"

// Tables are made by the array commands; the full table comes with them.
struct hash_table {};

void hash_table_delete(hash_table* table) { delete table; }

int hash_table_put(hash_table*, const char*, const char*) { return 0; }
