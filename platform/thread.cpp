#include "platform/thread.h"

#include <pthread.h>
#include <signal.h>

namespace {
// The smallest stack worth a thread of its own.
constexpr size_t k_least_stack = (size_t)16 << 20;

struct Job {
    int (*fn)(void*);  // what the thread runs
    void* arg;         // and its argument
    int result;        // what it answered
    sigset_t mask;     // the caller's signal mask, the thread's own
};

void* trampoline(void* p) {
    Job* job = (Job*)p;
    pthread_sigmask(SIG_SETMASK, &job->mask, nullptr);
    job->result = job->fn(job->arg);
    return nullptr;
}
}  // namespace

int run_with_stack(size_t bytes, int (*fn)(void*), void* arg) {
    Job job{fn, arg, 0, {}};
    // The new thread starts with every signal blocked and takes up the
    // caller's mask itself; the caller keeps them blocked until it has ended.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &job.mask);
    // Under a limit on the address space a stack of that size may not be had:
    // a smaller one still goes far deeper than the caller's own.
    pthread_t t;
    bool started = false;
    for (size_t size = bytes; !started && size >= k_least_stack; size /= 2) {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, size);
        started = pthread_create(&t, &attr, trampoline, &job) == 0;
        pthread_attr_destroy(&attr);
    }
    if (!started) {
        pthread_sigmask(SIG_SETMASK, &job.mask, nullptr);
        return fn(arg);
    }
    pthread_join(t, nullptr);
    pthread_sigmask(SIG_SETMASK, &job.mask, nullptr);
    return job.result;
}
