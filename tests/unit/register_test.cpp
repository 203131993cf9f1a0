/*
 * Checks the built-in command table against a word list written group by group, then checks what
 * registering those words does to a fresh interpreter. all_words splits every group into one
 * multiset, so a word written twice would be counted twice. One test compares that multiset with
 * the names in _core_commands. Another registers into a new interpreter and checks which commands
 * appear, their fields, their strcmp order, and that a second registration adds nothing. The last
 * two tests check that a nonzero second argument leaves exit out, and that registration fills the
 * exec, unset and register_words hooks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/register.h"
#include "interp/cmdtable.h"
#include "interp/interp.h"

namespace {

// The built-in command words, group by group.
const char* const word_groups[] = {
    "alias is_active rename undef",
    "level proc return",
    "@> eval",
    "arity funct",
    "calc expr",
    "interp load result run source",
    "find help prompt",
    "global static uplevel upvar",
    "= clear clearprocs const enum set setresult swap unset variable",
    "append chain item let mid setat setc setl setr",
    "inspect is_array type varname vars walk",
    "array array_set dim",
    "array_to_list array_to_string list_to_array string_to_array",
    "dict",
    "stack store",
    "-> => =>> new struct",
    "addressof addressofb free malloc memcpy memset ofaddress ofaddressb setb sizeof strptr sysfree",
    "args join lassign lcount lindex list llength lmap lrand lrange range split",
    "in lappend lremove lreplace lreverse lsearch lset lsort ni",
    "! != % & && &= * ** *= + ++ +++ += - -- -= / /= < << <= == > >= >> ^ ^= decr eq eqi eqn ge "
    "gei gt gti incr le lei lt lti ne nei nen | |= || ~",
    "autoexec option",
    "? break continue do floop for foreach if loop on switch while",
    "K after apply call catch cmdcount die error exit expand gosub goto goto_block pipe stop sub "
    "try vwait",
    "all any asc atof bit bool ceil char chr comma double false fib float fmod fpart fraction ftoa "
    "hextoint inrange int integral long max mean median min mode precision rnd rndseq round sbool "
    "short signed srand true uchar uint ulong unsigned ushort vfract wide",
    "filter left len map match mids replacechar right slice string tab tolower toupper trim "
    "trimprefix trimsuffix trunc",
    "format printf scan",
    "base64 baseconv binary bintoint convbase cvn decrypt encrypt escape fromhex inttobin inttohex "
    "inttooct ip_to_long iso_to_double long_to_ip md5 md5_file mkn octtoint randomstr tohex unescape",
    ". <=> addslash charcount chartok chomp cmp concat content extract index instr lastchar makestr "
    "rinstr sc strchr stripto striptor strsplit strstr strstrr strto strtok strtor unwrap "
    "wchar_length wchar_to_string wrap",
    "commands defined explain functions info is_alnum is_alpha is_command is_const is_digit is_empty "
    "is_list is_lower is_mod is_null is_numeric is_pointer is_proc is_punct is_set is_space is_static "
    "is_upper is_xdigit procs subst",
    "assert checkheap cli debug dummy halt resume trace util watch",
    "dump dumpmem",
    "box clreol cls console gotoxy logo screen textcolor",
    "close echo eof flush gets newline open puts read rewind tell",
    "doevents getkey inkey input pause sleep waitkey",
    "beep clipboard get_fileopen get_filesave get_folder inputbox msgbox play_wav stop_wav",
    "copyfile filesize input_csv movefile readfile ren unlink writefile",
    "cd chdir getcwd glob is_dir is_file link_to_path ls md mkdir mkdirs mktemp normal_path pwd rmdir",
    "file",
    "ctime_to_double date date_to_ctime dateserial day_of_week double_to_ctime is_date is_dst "
    "is_leapyear now time",
    "clock ticks timer",
    "@ elevate exec getenv setenv shell spawn",
    "diskfree diskstat disktype get_win_error getsid hostname is_admin is_elevated mem_used pid tid "
    "username win_error",
    "lib",
    "http urldecode urlencode",
};

// A multiset rather than a set, so a word repeated across groups survives here and the size checks
// below can see it.
std::multiset<std::string> all_words() {
    std::multiset<std::string> words;
    for (const char* group : word_groups) {
        std::istringstream in(group);
        for (std::string w; in >> w;) words.insert(w);
    }
    return words;
}

}  // namespace

TEST(CoreCommands, TableHoldsEveryWordOnce) {
    std::multiset<std::string> want = all_words();
    // Both counts being 428 shows the list itself has no repeats, because any duplicate would make
    // the multiset larger than the set built from it.
    ASSERT_EQ(want.size(), 428u);
    ASSERT_EQ(std::set<std::string>(want.begin(), want.end()).size(), 428u);
    std::multiset<std::string> table;
    // Every table entry is taken, with or without a handler, and comparing multisets also catches
    // a name the table holds twice.
    for (int i = 0; i < _core_command_count; i++) table.insert(_core_commands[i].name);
    EXPECT_EQ(table, want);
}

TEST(CoreCommands, RegistersEveryWordWithAHandlerOnce) {
    std::multiset<std::string> words = all_words();
    int with_handler = 0;
    // Only entries with a handler become commands, so this count is the command_count expected
    // after registration.
    for (int i = 0; i < _core_command_count; i++)
        if (_core_commands[i].handler) with_handler++;

    OxlinInterp in{};
    oxlinInitInterp(&in);
    // A second argument of 0 keeps exit in the registered set; ExitOnlyWhenNotLeftOut covers the
    // other value.
    EXPECT_EQ(oxlinRegisterCoreCommands(&in, 0), 0);
    EXPECT_EQ(in.command_count, with_handler);
    std::set<std::string> seen;
    for (int i = 0; i < in.command_count; i++) {
        // Every registered command must be a listed word, registered once, with a handler, no
        // privdata, and not marked as a procedure.
        const OxlinCmd& c = in.commands[i];
        EXPECT_TRUE(words.count(c.name)) << c.name << " is no built-in word";
        EXPECT_TRUE(seen.insert(c.name).second) << c.name << " registered twice";
        EXPECT_NE(c.handler, nullptr) << c.name;
        EXPECT_EQ(c.privdata, nullptr) << c.name;
        EXPECT_EQ(c.is_proc, 0) << c.name;
        if (i > 0) {
            // Each name must sort strictly after the one before it by strcmp, which requires
            // ascending order and also rules out two equal neighbours.
            EXPECT_LT(strcmp(in.commands[i - 1].name, c.name), 0);
        }
    }
    // The first group's words must also be found by name through oxlinGetCommand.
    for (const char* name : {"alias", "is_active", "rename", "undef"})
        EXPECT_NE(oxlinGetCommand(&in, name), nullptr) << name;

    // A second run refuses every name and changes nothing.
    EXPECT_EQ(oxlinRegisterCoreCommands(&in, 0), 0);
    // The repeated registration still returns 0 while leaving the command count where it was.
    EXPECT_EQ(in.command_count, with_handler);
    oxlinFreeInterp(&in);
}

TEST(CoreCommands, ExitOnlyWhenNotLeftOut) {
    OxlinInterp in{};
    oxlinInitInterp(&in);
    // A nonzero second argument leaves exit unregistered.
    oxlinRegisterCoreCommands(&in, 1);
    EXPECT_EQ(oxlinGetCommand(&in, "exit"), nullptr);
    oxlinFreeInterp(&in);
}

TEST(CoreCommands, RegistrationInstallsTheCoreHooks) {
    OxlinInterp in{};
    oxlinInitInterp(&in);
    // The exec hook is empty right after init, so the equalities below show that registration
    // itself set the hooks.
    EXPECT_EQ(in.hooks.exec, nullptr);
    oxlinRegisterCoreCommands(&in, 0);
    OxlinCmd* exec = oxlinGetCommand(&in, "exec");
    OxlinCmd* unset = oxlinGetCommand(&in, "unset");
    ASSERT_NE(exec, nullptr);
    ASSERT_NE(unset, nullptr);
    EXPECT_EQ(in.hooks.exec, exec->handler);
    EXPECT_EQ(in.hooks.unset, unset->handler);
    // register_words points back at the registration routine itself.
    EXPECT_EQ(in.hooks.register_words, &oxlinRegisterCoreCommands);
    oxlinFreeInterp(&in);
}
