// Quiet threads on POSIX: the signals are held off on the program's thread while the new
// thread is made, which takes its mask from it, and given back at once.
#include "platform/quiet_thread.h"

SignalsHeldOff::SignalsHeldOff() : previous() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
}

SignalsHeldOff::~SignalsHeldOff() {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

bool startQuietThread(pthread_t& thread, std::size_t stackSize, void* (*work)(void*),
                      void* argument) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    bool started = false;
    {
        SignalsHeldOff held;
        started = pthread_create(&thread, &attributes, work, argument) == 0;
    }
    pthread_attr_destroy(&attributes);
    return started;
}
