// The folder browser and the open and save dialogs.
#include "incw/filedlg.h"

#include <cstring>

#include "incw/files.h"
#include "incw/promptbox.h"

namespace {

// FileDlgFilter cuts its "|"-separated text to this many characters before turning the separators
// into NULs.
const size_t k_filter_max = 260;
// The appended "All Files (*.*)|*.*||" is 21 characters, so a text of at most 238 characters still
// fits under 260 with it (238 + 21 = 259).
const size_t k_all_files_below = 239;
// The longest name the box's field takes: 259 characters.
const int k_name_max = PATHBUF - 1;

// Copies the bytes by length into a new BSTR, which the caller releases with SysFreeString.
BSTR bstr_of(const std::string& s) { return SysAllocStringByteLen(s.data(), (uint32_t)s.size()); }

std::string current_dir() {
    char out[PATHBUF + 1];
    // If fullpath writes nothing into the buffer, the answer is "".
    out[0] = 0;
    fullpath(".", out);
    return out;
}

// The full path of a name typed in a dialog that starts in the folder; ""
// when it cannot be made.
std::string full_name(const std::string& name, const std::string& folder) {
    std::string whole = name;
    // A relative name is joined to the folder with a single "/": "a.txt" in "/home/u" gives
    // "/home/u/a.txt", and in "/" it gives "/a.txt". Callers pass only non-empty names.
    if (name[0] != '/' && !folder.empty()) whole = folder + (folder.back() == '/' ? "" : "/") + name;
    char out[PATHBUF + 1];
    out[0] = 0;
    fullpath(whole.c_str(), out);
    return out;
}

// The filter's descriptions, joined for the box.
std::string filter_descriptions(const std::string& filter) {
    // Walks the NUL-separated pairs, keeping each description and skipping its pattern, and stops
    // at the empty text of the final NUL. For example, "*.txt\0*.txt\0All Files (*.*)\0*.*\0\0"
    // gives "*.txt, All Files (*.*)".
    std::string shown;
    size_t at = 0;
    while (at < filter.size() && filter[at]) {
        size_t end = filter.find('\0', at);
        std::string desc = filter.substr(at, end - at);
        if (!shown.empty()) shown += ", ";
        shown += desc;
        at = end + 1;
        end = filter.find('\0', at);  // the pattern
        // A description with no pattern after it ends the walk.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return shown;
}

BSTR file_dialog(bool save, const char* mask, const char* title, const char* folder, const char* defname) {
    std::string start = folder && *folder ? folder : current_dir();
    PromptBox p;
    p.caption = title && *title ? title : save ? "Save File" : "Open File";
    p.lines.push_back(std::string(save ? "Save in: " : "Look in: ") + start);
    p.lines.push_back("Files of type: " + filter_descriptions(FileDlgFilter(mask)));
    p.lines.push_back("File name:");
    p.max_length = k_name_max;
    p.ok_label = save ? "Save" : "Open";
    p.width = 60;
    std::string name;
    bool chosen = promptbox_run(p, name);
    // A chosen but empty name answers NULL, even from the save dialog.
    if (chosen && !name.empty()) {
        std::string path = full_name(name, start);
        return path.empty() ? nullptr : bstr_of(path);
    }
    // The default name is answered as passed, without being made a full path.
    if (!chosen && save && defname && *defname) return bstr_of(defname);
    return nullptr;
}

}  // namespace

std::string FileDlgFilter(const char* mask) {
    std::string text;
    std::string m = mask ? mask : "";
    // A mask holding "|" is taken as a ready list; otherwise "*.c,*.h" becomes "*.c|*.c|*.h|*.h|".
    if (m.find('|') != std::string::npos) {
        text = m;
    } else if (!m.empty()) {
        size_t at = 0;
        for (;;) {
            size_t comma = m.find(',', at);
            std::string piece = m.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            text += piece + "|" + piece + "|";
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
    }
    // Adds a closing separator so the "All Files" pair starts a new description: "Text|*.txt"
    // becomes "Text|*.txt|".
    if (!text.empty() && text.back() != '|') text += '|';
    if (text.size() < k_all_files_below) text += "All Files (*.*)|*.*||";
    if (text.size() > k_filter_max) text.resize(k_filter_max);
    for (char& c : text)
        if (c == '|') c = '\0';
    // The list ends with two NULs whatever the mask's text ended with.
    while (text.size() < 2 || text[text.size() - 1] != '\0' || text[text.size() - 2] != '\0') text += '\0';
    return text;
}

// The owner and the flags are ignored.
BSTR BrowseForFolder(void*, int, const char* folder, const char* title) {
    bool has_folder = folder && *folder;
    PromptBox p;
    p.caption = has_folder ? "Browse To Select a Folder" : "Browse For Folder";
    p.lines.push_back(title && *title ? title : "Select a folder");
    p.text = has_folder ? folder : "";
    p.max_length = k_name_max;
    p.width = 60;
    std::string name;
    if (!promptbox_run(p, name) || name.empty()) return nullptr;
    // The field holds the whole selection: a relative one is from the current directory.
    std::string path = full_name(name, current_dir());
    // The typed path must name an existing directory; a file or a missing path answers NULL.
    if (path.empty() || !direxists(path.c_str())) return nullptr;
    return bstr_of(path);
}

BSTR OpenFileDlg(void*, const char* mask, const char* title, const char* folder, int) {
    return file_dialog(false, mask, title, folder, nullptr);
}

BSTR SaveFileDlg(void*, const char* mask, const char* title, const char* folder, const char* defname, int) {
    return file_dialog(true, mask, title, folder, defname);
}
