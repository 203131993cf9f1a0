// The file and folder dialogs and the shell links, behind plain calls that
// answer one text (a BSTR, released with SysFreeString; incw/winsys.h).
//
// The dialogs are text-mode prompt boxes on the console (incw/promptbox.h):
// the folder and the file are typed into the box's field. A relative name is
// taken from the dialog's initial folder (the current directory when none is
// given), and the answer is the full path. The owner windows and the flags
// make no difference on a console.
//
// Shell links: this system has no shell-link service, so a link is never
// resolved: ResolveShortcut answers NULL and LinkToPath 0, as where the
// service is missing.
#pragma once
#include <string>

#include "incw/winsys.h"

BSTR ResolveShortcut(const char* path);
// 1 when the path names a ".lnk" file whose target fits in the buffer (then
// copied there), else 0 and the buffer is left as it was.
int LinkToPath(const char* path, char* buffer, int size);

// The folder browser: a box headed "Browse For Folder" ("Browse To Select a
// Folder" when an initial folder is given, which the field then holds), with
// the title ("Select a folder" when empty) above the field. The answer is the
// folder typed when it names an existing folder; NULL when it names none or
// the box was cancelled.
BSTR BrowseForFolder(void* owner, int flags, const char* folder, const char* title);

// The dialogs' filter list for a mask: pairs of description and pattern, each
// text ended by a NUL and the list by a second NUL. A mask holding "|" is a
// ready list of pairs separated by "|"; otherwise each piece of the mask
// between commas is both description and pattern. "All Files (*.*)" with
// "*.*" follows while the text stays short (below 239 characters before it).
// The text of the list is at most 260 characters.
std::string FileDlgFilter(const char* mask);

// The open and save dialogs: a box headed by the title ("Open File" or "Save
// File" when empty) showing the folder and the filter's descriptions, with an
// empty file-name field. The answer is the chosen file's full path; NULL when
// the open dialog was cancelled or the name is empty. A cancelled save dialog
// answers a copy of the default name when one was passed, else NULL.
BSTR OpenFileDlg(void* owner, const char* mask, const char* title, const char* folder, int flags);
BSTR SaveFileDlg(void* owner, const char* mask, const char* title, const char* folder, const char* defname,
                 int flags);
