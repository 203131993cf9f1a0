#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"

extern char** environ;

int process_run_shell(const char* text, int32_t* exitcode) {
    const char* shell = getenv("COMSPEC");
    if (!shell || !*shell) shell = "/bin/sh";
    console_flush();
    char* argv[] = {(char*)shell, (char*)"-c", (char*)(text ? text : ""), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, shell, nullptr, nullptr, argv, environ) != 0) return 1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) *exitcode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) *exitcode = 128 + WTERMSIG(status);
    else *exitcode = 1;
    return 0;
}
