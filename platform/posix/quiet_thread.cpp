// Quiet threads on POSIX: the signals are held off on the program's thread while the new
// thread is made, which takes its mask from it, and given back at once.
#include "platform/quiet_thread.h"

#include <signal.h>

bool startQuietThread(pthread_t& thread, std::size_t stackSize, void* (*work)(void*),
                      void* argument) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    const bool started = pthread_create(&thread, &attributes, work, argument) == 0;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    pthread_attr_destroy(&attributes);
    return started;
}
