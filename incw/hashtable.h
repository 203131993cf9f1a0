// hash_table: chained hash table of owned string keys and values.
#pragma once

struct hash_table;

// Destroys the table's entries and frees the table.
void hash_table_delete(hash_table* table);

// Stores a heap copy of the value under the key (hash_table::set).
int hash_table_put(hash_table* table, const char* key, const char* value);
