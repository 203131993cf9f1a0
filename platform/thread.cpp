#include "platform/thread.h"

#include <pthread.h>

namespace {
struct Job {
    int (*fn)(void*);
    void* arg;
    int result;
};

void* trampoline(void* p) {
    Job* job = (Job*)p;
    job->result = job->fn(job->arg);
    return nullptr;
}
}  // namespace

int run_with_stack(size_t bytes, int (*fn)(void*), void* arg) {
    Job job{fn, arg, 0};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_t t;
    if (pthread_create(&t, &attr, trampoline, &job) != 0) {
        pthread_attr_destroy(&attr);
        return fn(arg);
    }
    pthread_attr_destroy(&attr);
    pthread_join(t, nullptr);
    return job.result;
}
