// The user, account identifiers, elevation and starting anew elevated.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/console.h"
#include "incw/winsys.h"
#include "platform/account.h"
#include "platform/sysinfo.h"

namespace {

const size_t k_user_buffer = 25;
const size_t k_sid_buffer = 1024;
const size_t k_path_buffer = 260;
const size_t k_parameter_limit = 2048;

}  // namespace

BSTR GetUserNameBstr() {
    char name[k_user_buffer];
    if (!account_user_name(name, sizeof name)) return nullptr;
    // The byte length comes from strlen, so the BSTR holds the name without its NUL.
    return SysAllocStringByteLen(name, (uint32_t)strlen(name));
}

char* GetAccountSid(const char* account) {
    char sid[k_sid_buffer];
    if (!account || !account_sid_text(account, sid, sizeof sid)) return nullptr;
    size_t n = strlen(sid);
    char* out = (char*)malloc(n + 1);
    // The copy includes the NUL and comes from malloc, so the caller releases it with free.
    if (out) memcpy(out, sid, n + 1);
    return out;
}

int IsElevated() { return account_is_root() ? 1 : 0; }

int IsAdmin() { return account_is_admin() ? 1 : 0; }

int RunElevated(void* window, int count, char** words) {
    (void)window;
    // Colours are reset even when nothing is started.
    ResetColour();
    // When already elevated the result is 1 and nothing is started.
    if (IsElevated()) return 1;
    char program[k_path_buffer];
    if (!sysinfo_program_path(program, sizeof program)) return 0;
    std::string parameters;
    // words[0] is skipped; each non-empty word is quoted and followed by a blank, so a and b c
    // become "a" "b c" .
    for (int i = 1; words && i < count; i++) {
        if (!words[i] || !*words[i]) continue;
        parameters += '"';
        parameters += words[i];
        parameters += "\" ";
    }
    // The text is cut to k_parameter_limit bytes.
    if (parameters.size() > k_parameter_limit) parameters.resize(k_parameter_limit);
    // Without words, NULL is passed instead of an empty text.
    bool pass = count > 0 && words;
    return account_start_elevated(program, pass ? parameters.c_str() : nullptr) ? 1 : 0;
}
