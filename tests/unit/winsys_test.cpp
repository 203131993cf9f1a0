/*
 * Tests drive the Windows-style platform calls (OS version, error codes, accounts, clipboard,
 * sound, process memory and network) and check what each one returns. Most tests install a fake
 * through a test hook first and remove it at the end with the matching end call, or with a null
 * version record. Strings handed back as BSTRs or heap pointers go through take_bstr or take_heap,
 * which copy them and then free them. Tests named TheRealSystemAnswers use the host system with no
 * fake installed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/console.h"
#include "incw/winsys.h"
#include "platform/account.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "platform/syserror.h"
#include "platform/sysinfo.h"

namespace {

// The record is zeroed so that fields left unset are zero and the name is null-padded; name must
// fit in v.name.
void set_version(const char* name, int32_t major, int32_t minor, int32_t build) {
    SysVersion v;
    memset(&v, 0, sizeof v);
    strcpy(v.name, name);
    v.major = major;
    v.minor = minor;
    v.build = build;
    sysinfo_test_version(&v);
}

// The BSTR is read as a narrow C string. A null becomes "(null)" so that a failure shows up as a
// readable mismatch instead of building a std::string from a null pointer.
std::string take_bstr(BSTR b) {
    std::string s = b ? b : "(null)";
    SysFreeString(b);
    return s;
}

// This works like take_bstr, but for malloc'd text, which is released with free.
std::string take_heap(char* s) {
    std::string out = s ? s : "(null)";
    free(s);
    return out;
}

}  // namespace

// From major version five the text is "major.minor", as in 6.1 or 5.15, and the service pack is
// empty. Below five the minor is padded to two digits, so 4.0 reads "4.00", and the service pack
// is null. GetRtlVersion fills a record whose size field is 284.
TEST(OsVersion, TextFormatsBelowAndFromFive) {
    set_version("Linux", 6, 1, 55);
    EXPECT_STREQ(GetOsVersionText(), "6.1");
    EXPECT_EQ(take_bstr(GetOsVersionBstr()), "6.1");
    EXPECT_EQ(GetOsBuild(), 55);
    EXPECT_STREQ(GetServicePack(), "");
    int32_t ma = -1, mi = -1, bu = -1;
    EXPECT_EQ(GetOsVersion(&ma, &mi, &bu), 1);
    EXPECT_EQ(ma, 6);
    EXPECT_EQ(mi, 1);
    EXPECT_EQ(bu, 55);
    EXPECT_STREQ(GetOsName(), "Linux");
    set_version("Linux", 4, 0, 9);
    EXPECT_STREQ(GetOsVersionText(), "4.00");
    EXPECT_EQ(GetServicePack(), nullptr);
    EXPECT_EQ(GetOsVersion(&ma, &mi, &bu), 1);
    EXPECT_EQ(bu, 9);
    set_version("Linux", 5, 15, 2);
    EXPECT_STREQ(GetOsVersionText(), "5.15");
    OsVersionRecord r;
    EXPECT_EQ(GetRtlVersion(&r), 1);
    EXPECT_EQ(r.size, 284u);
    EXPECT_EQ(r.minor, 15u);
    sysinfo_test_version(nullptr);
}

// On a 64-bit build IsWow64 must return 1. On other builds it is compared with itself, so only the
// call itself is checked.
TEST(OsVersion, TheRealSystemAnswers) {
    int32_t ma = 0, mi = 0, bu = 0;
    EXPECT_EQ(GetOsVersion(&ma, &mi, &bu), 1);
    EXPECT_GT(ma, 0);
    EXPECT_STRNE(GetOsName(), "Unknown Version");
    EXPECT_EQ(IsWow64(), sizeof(void*) == 8 ? 1 : IsWow64());
}

// Each pair in the table must convert both ways. EPERM also maps to 5, but 5 maps back only to
// EACCES. An errno with no named code becomes 0x20000000 | errno and decodes back to the same
// errno.
TEST(SystemErrors, OneMappingBothWays) {
    struct Case {
        int e;
        uint32_t code;
    } cases[] = {{0, 0}, {ENOENT, 2}, {EACCES, 5}, {EBADF, 6}, {ENOMEM, 8}, {EEXIST, 183},
                 {EINVAL, 87}, {ENOSPC, 112}, {EPIPE, 109}, {ENOTEMPTY, 145}, {ECONNREFUSED, 10061}};
    for (const Case& c : cases) {
        EXPECT_EQ(syserror_from_errno(c.e), c.code) << c.e;
        EXPECT_EQ(syserror_to_errno(c.code), c.e) << c.code;
    }
    EXPECT_EQ(syserror_from_errno(EPERM), 5u);  // several errno values share a code
    uint32_t unnamed = syserror_from_errno(EDOM);
    EXPECT_EQ(unnamed, 0x20000000u | EDOM);
    EXPECT_EQ(syserror_to_errno(unnamed), EDOM);
    syserror_set_last(1201);  // a code without an errno value survives
    EXPECT_EQ(syserror_last(), 1201u);
    syserror_set_last(0);
    EXPECT_EQ(syserror_last(), 0u);
}

// The text comes back malloc'd, and an unknown code such as 1201 gives null. Code 0 takes its text
// from the current errno, so EACCES yields "Permission denied".
TEST(SystemErrors, TextsOfCodes) {
    EXPECT_EQ(take_heap(GetErrorText(2)), "No such file or directory");
    EXPECT_EQ(take_heap(GetErrorText(12003)), "Internet extended error");
    EXPECT_EQ(GetErrorText(1201), nullptr);
    errno = EACCES;
    EXPECT_EQ(take_heap(GetErrorText(0)), "Permission denied");
}

// With a flag of 0 the message is dropped and only "GetLastError(code)" and the text are printed.
// With 1 the message leads, followed by ": (GetLastError: code)".
TEST(SystemErrors, ReportLastErrorPrintsCodeAndText) {
    console_test_begin(80, 30, false);
    errno = ENOENT;
    ReportLastError("Failed to open the console", 0);
    EXPECT_EQ(console_test_take_output(), "GetLastError(2) [No such file or directory]\n");
    errno = ENOENT;
    ReportLastError("It broke", 1);
    EXPECT_EQ(console_test_take_output(), "It broke: (GetLastError: 2) [No such file or directory]\n");
    console_test_end();
}

// The user-name buffer holds 25 characters including the terminator, so 24 fit and 25 give null.
// SIDs follow S-1-22-1-uid, where uid 1000 gives S-1-22-1-1000.
TEST(Accounts, UserSidAndRights) {
    AccountFake fake;
    fake.user = "signalman";
    account_test_begin(fake);
    EXPECT_EQ(take_bstr(GetUserNameBstr()), "signalman");
    EXPECT_EQ(take_heap(GetAccountSid("signalman")), "S-1-22-1-1000");
    EXPECT_EQ(GetAccountSid("nobody-here"), nullptr);
    EXPECT_EQ(IsElevated(), 0);
    EXPECT_EQ(IsAdmin(), 0);
    account_test_state().user = std::string(25, 'u');  // longer than the 25-character buffer allows
    EXPECT_EQ(GetUserNameBstr(), nullptr);
    account_test_state().user = std::string(24, 'u');
    EXPECT_EQ(take_bstr(GetUserNameBstr()), std::string(24, 'u'));
    account_test_state().root = true;
    account_test_state().admin = true;
    EXPECT_EQ(IsElevated(), 1);
    EXPECT_EQ(IsAdmin(), 1);
    account_test_end();
}

TEST(Accounts, TheRealSystemAnswers) {
    EXPECT_EQ(take_heap(GetAccountSid("root")), "S-1-22-1-0");
    if (IsElevated()) {
        EXPECT_EQ(IsAdmin(), 1);
    }
}

// Each word after the first is wrapped in quotes and followed by a space, and empty words are
// skipped, so "a b", "" and "c" become "\"a b\" \"c\" ". With one word the parameters are empty.
// When the start is refused the call returns 0, and when already root it returns 1 without
// starting anything.
TEST(Accounts, RunElevatedQuotesTheFurtherWords) {
    console_test_begin(80, 30, false);
    AccountFake fake;
    fake.start_accepted = true;
    account_test_begin(fake);
    SetTextAttr(0x4F);
    char w0[] = "elevate", w1[] = "a b", w2[] = "", w3[] = "c";
    char* words[] = {w0, w1, w2, w3};
    EXPECT_EQ(RunElevated(nullptr, 4, words), 1);
    EXPECT_EQ(GetTextAttr(), 7);  // the colour is reset first
    EXPECT_EQ(account_test_state().started_parameters, "\"a b\" \"c\" ");
    EXPECT_NE(account_test_state().started_program.find('/'), std::string::npos);
    account_test_state().start_accepted = false;
    EXPECT_EQ(RunElevated(nullptr, 1, words), 0);
    EXPECT_EQ(account_test_state().started_parameters, "");
    account_test_state().root = true;
    int before = account_test_state().starts;
    EXPECT_EQ(RunElevated(nullptr, 4, words), 1);  // elevated already: nothing starts
    EXPECT_EQ(account_test_state().starts, before);
    account_test_end();
    console_test_end();
}

// Setting empty text fails with 0. Appending to an empty clipboard stores the text as if it were
// set.
TEST(Clipboard, SetGetAppendClear) {
    ClipboardClear();
    EXPECT_EQ(ClipboardIsEmpty(), 1);
    EXPECT_EQ(ClipboardGetText(), nullptr);
    EXPECT_EQ(ClipboardSetText("", 0), 0);
    EXPECT_EQ(ClipboardSetText("cd", 1), 1);  // nothing to append to: replaces
    EXPECT_EQ(take_bstr(ClipboardGetText()), "cd");
    EXPECT_EQ(ClipboardSetText("ab", 0), 1);
    EXPECT_EQ(ClipboardSetText("cd", 1), 1);
    EXPECT_EQ(take_bstr(ClipboardGetText()), "abcd");
    EXPECT_EQ(ClipboardIsEmpty(), 0);
    EXPECT_EQ(ClipboardClear(), 1);
    EXPECT_EQ(ClipboardIsEmpty(), 1);
}

// The junk image is refused and leaves no request behind. That leaves four: a stop from the empty
// name, a looped file, a 44-byte image, and a stop from StopWav.
TEST(Sound, RequestsReachTheSoundService) {
    sound_test_begin(true);
    EXPECT_EQ(PlayWav("", 0, 1), 0);  // an empty name stops the sound
    EXPECT_EQ(PlayWav("ding.wav", 1, 1), 1);
    unsigned char image[44] = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E'};
    EXPECT_EQ(PlayWav(image, 0, 0), 1);
    unsigned char junk[8] = {'x'};
    EXPECT_EQ(PlayWav(junk, 0, 0), 0);
    EXPECT_EQ(StopWav(), 0);
    auto& r = sound_test_requests();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, SoundRequest::stop);
    EXPECT_EQ(r[1].kind, SoundRequest::file);
    EXPECT_EQ(r[1].path, "ding.wav");
    EXPECT_TRUE(r[1].loop);
    EXPECT_EQ(r[2].kind, SoundRequest::image);
    EXPECT_EQ(r[2].size, 44u);
    EXPECT_EQ(r[3].kind, SoundRequest::stop);
    sound_test_end();
    EXPECT_EQ(PlayWav("missing.wav", 0, 1), 0);  // no player bound: refused
}

// For process 0 the working-set size is -3 while the private working set is still positive. A
// process id that does not exist gives -3 and 0. cmpuint compares unsigned values, so 0xFFFFFFFF
// ranks above 1.
TEST(ProcessMemory, OwnProcessAndProcessZero) {
    EXPECT_EQ(GetWorkingSetSize(0), -3);
    EXPECT_EQ(GetWorkingSetSize(sysinfo_process_id()) > 0, true);
    EXPECT_GT(GetPrivateWorkingSet(0), 0u);
    EXPECT_EQ(GetWorkingSetSize(0x7FFFFFF0u), -3);
    EXPECT_EQ(GetPrivateWorkingSet(0x7FFFFFF0u), 0u);
    uint32_t a = 1, b = 0xFFFFFFFFu;
    EXPECT_EQ(cmpuint(&a, &b), -1);
    EXPECT_EQ(cmpuint(&b, &a), 1);
    EXPECT_EQ(cmpuint(&a, &a), 0);
}

// With no provider bound, the queries return 2 and the count is 0. FreeNetParams frees host_name
// and sets it to null, and both free calls accept null.
TEST(Network, NoProviderIsBound) {
    NetParams p;
    memset(&p, 0, sizeof p);
    NetAdapter a;
    memset(&a, 0, sizeof a);
    EXPECT_EQ(GetNetParams(&p), 2);
    EXPECT_EQ(GetNetAdapter(&a, 0, 0), 2);
    EXPECT_EQ(CountNetAdapters(), 0);
    p.host_name = strdup("x");
    FreeNetParams(&p);
    EXPECT_EQ(p.host_name, nullptr);
    FreeNetParams(nullptr);
    FreeNetAdapter(nullptr);
}
