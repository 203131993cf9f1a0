// The console title that names the script being worked on.
#include "interp/session/title.h"

#include <cstring>
#include <string>

#include "incw/product.h"
#include "incw/winsys.h"
#include "platform/console.h"

namespace {

const size_t k_path_shown = 80;  // the most of a path the title shows

// Who runs the program, as the title's head shows it.
std::string title_head() {
    std::string head = k_product_name;
    if (IsElevated()) return head + " [Elevated]";
    if (IsAdmin()) return head + "  [Administrator]";
    return head + " " + oxlinUserName();
}

}  // namespace

std::string oxlinUserName() {
    const size_t limit = 24;
    std::string user;
    if (BSTR name = GetUserNameBstr()) {
        user.assign(name, strnlen(name, limit));
        SysFreeString(name);
    }
    return user;
}

void oxlinSetTitle(const char* script_path) {
    std::string title = title_head() + " - ";
    if (script_path && *script_path) {
        title.append(script_path, strnlen(script_path, k_path_shown));
    } else {
        title += "<No file>";
    }
    console_set_title(title.c_str());
}
