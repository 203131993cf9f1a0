/*
 * Answers the MD5 digest text that MD5File writes for the file named by the one argument, or "0"
 * when that call fails; the name is unescaped first when the escape option is set.
 */
#include "commands/common/md5file.h"

#include "incw/encodings.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"

int oxlinCommandMd5File(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5181);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    if (_opt_escape) UnescapeString(argv[1]);
    char digest[33];
    oxlinSetResult(interp, MD5File(argv[1], digest) ? digest : "0", 0);
    return OXLIN_OK;
}
