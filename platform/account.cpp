/*
 * Answers questions about the running account from the password and group databases and the
 * process's effective ids, unless test mode is on, when every answer comes from a stored
 * AccountFake instead. account_test_begin turns test mode on and copies the fake in.
 * account_test_end turns it off and resets the fake to its defaults. Between them,
 * account_test_state lets a test read or change the fake, including the count and arguments of
 * elevated starts.
 */
#include "platform/account.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool g_account_test = false;
AccountFake g_account_fake;

bool copy_out(const char* text, char* buf, size_t size) {
    size_t n = strlen(text);
    // A zero size, or text that would not fit with its NUL, leaves buf untouched: size 5 takes at
    // most 4 characters.
    if (size == 0 || n >= size) return false;
    memcpy(buf, text, n + 1);
    return true;
}

bool is_admin_group(gid_t gid) {
    // Group 0 counts as an administrators' group whatever its name.
    if (gid == 0) return true;
    struct group* g = getgrgid(gid);
    if (!g || !g->gr_name) return false;
    return strcmp(g->gr_name, "sudo") == 0 || strcmp(g->gr_name, "wheel") == 0 ||
           strcmp(g->gr_name, "admin") == 0;
}

}  // namespace

bool account_user_name(char* buf, size_t size) {
    if (g_account_test) return g_account_fake.has_user && copy_out(g_account_fake.user.c_str(), buf, size);
    struct passwd* pw = getpwuid(geteuid());
    if (!pw || !pw->pw_name || !*pw->pw_name) return false;
    return copy_out(pw->pw_name, buf, size);
}

bool account_sid_text(const char* name, char* buf, size_t size) {
    if (!name || !*name) return false;
    char text[64];
    if (g_account_test) {
        if (!g_account_fake.has_user || g_account_fake.user != name) return false;
        // In test mode the fake user always gets user id 1000.
        snprintf(text, sizeof text, "S-1-22-1-%u", 1000u);
        return copy_out(text, buf, size);
    }
    // A user name is tried before a group name, so a name that is both gives the user's text.
    if (struct passwd* pw = getpwnam(name))
        snprintf(text, sizeof text, "S-1-22-1-%u", (unsigned)pw->pw_uid);
    else if (struct group* g = getgrnam(name))
        snprintf(text, sizeof text, "S-1-22-2-%u", (unsigned)g->gr_gid);
    else
        return false;
    return copy_out(text, buf, size);
}

bool account_is_root() {
    if (g_account_test) return g_account_fake.root;
    return geteuid() == 0;
}

bool account_is_admin() {
    if (g_account_test) return g_account_fake.admin;
    if (geteuid() == 0 || is_admin_group(getegid())) return true;
    // The first call only counts the supplementary groups; the second fills a vector of that size.
    int n = getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups((size_t)n);
    n = getgroups(n, groups.data());
    for (int i = 0; i < n; i++)
        if (is_admin_group(groups[(size_t)i])) return true;
    return false;
}

bool account_start_elevated(const char* program, const char* parameters) {
    if (g_account_test) {
        g_account_fake.starts++;
        g_account_fake.started_program = program ? program : "";
        g_account_fake.started_parameters = parameters ? parameters : "";
        return g_account_fake.start_accepted;
    }
    return false;
}

void account_test_begin(const AccountFake& fake) {
    g_account_test = true;
    g_account_fake = fake;
}

AccountFake& account_test_state() { return g_account_fake; }

void account_test_end() {
    g_account_test = false;
    g_account_fake = AccountFake();
}
