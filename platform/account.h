// Account service: who runs the program and with what rights.
#pragma once
#include <cstddef>
#include <string>

// The name of the effective user from the password database; false when there
// is none or it does not fit in size - 1 characters.
bool account_user_name(char* buf, size_t size);
// The security identifier text of a user or group name: "S-1-22-1-" and the
// user id, or "S-1-22-2-" and the group id; false when the name is unknown.
bool account_sid_text(const char* name, char* buf, size_t size);
// The process runs as the superuser (effective user 0).
bool account_is_root();
// The process belongs to an administrators' group: the superuser, or one of
// its groups is group 0, "sudo", "wheel" or "admin".
bool account_is_admin();
// Starting the program anew with raised rights and a terminal of its own.
// Linux offers no such service to a terminal program: it answers false.
bool account_start_elevated(const char* program, const char* parameters);

// Test mode: fixed answers, and the last elevated start asked for.
struct AccountFake {
    bool has_user = true;
    std::string user = "tester";
    bool root = false;
    bool admin = false;
    bool start_accepted = false;
    std::string started_program, started_parameters;
    int starts = 0;
};
void account_test_begin(const AccountFake& fake);
AccountFake& account_test_state();
void account_test_end();
