// Structs: fixed-layout byte records made from a field list, with a member
// variable per field (interp/members.h holds where their bytes lie). The
// handlers are declared in commands/data/data.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "incw/variantlist.h"
#include "interp/interp.h"

// Splits a field list into fields, appended to fields: each line or
// top-level brace group is one field, or one field per word pair when it
// holds an even number of words above two. Answers the field count.
int oxlinParseStructFields(const char* text, std::vector<std::string>& fields);

// Makes the struct name with a zero-filled block of size bytes and one
// member per field ("name width"), at offsets one after another. Answers the
// block's address, or 0 after a message (nothing of the struct is left then).
uint32_t oxlinStructCreate(OxlinInterp* interp, const char* name, int64_t size,
                           const std::vector<std::string>& fields);

// struct [create] NAME ?SIZE? FIELDS with the name at argv[first]: the
// checks and messages of the create forms; the result is the block's address,
// or "0" on failure.
int oxlinStructCreateForm(OxlinInterp* interp, int argc, char** argv, int first);

// struct elements, given the words from the subcommand on: the members'
// names, or with -size their widths, with -value their addresses.
int oxlinStructElements(OxlinInterp* interp, int argc, char** argv);

// The struct a member name "root.member" begins with: the variable named
// before the first "." when it is a struct (or a link to one) with a live
// block, a positive size and a member list; else NULL.
OxlinVar* oxlinStructOfMemberName(OxlinInterp* interp, const char* name);

// Calls fn for each member record of a struct's list, in order, until it
// answers false. Entries that hold no record are passed over.
template <typename Fn>
void oxlinEachMember(const OxlinVar* root, Fn fn) {
    for (VariantListNode* node = root->list ? root->list->head : nullptr; node; node = node->next) {
        if (variant_type(node->key) != VT_I4 || !node->key.ptr) continue;
        if (!fn((OxlinVar*)node->key.ptr)) return;
    }
}

// The `->`, `=>` and `=>>` forms, given the words with the command or
// subcommand word first.
int oxlinStructItem(OxlinInterp* interp, int argc, char** argv);
int oxlinStructPut(OxlinInterp* interp, int argc, char** argv);
