// A thread beside the program's own that handles no signal: it starts with every signal held
// off, so that the program's thread handles them all (an interrupt, a stop) whatever the
// other threads are doing, and with a stack of the size asked for, which a program run
// under a limit of its address space keeps small.
#pragma once

#include <pthread.h>
#include <signal.h>

#include <cstddef>

// Starts work(argument) on a new thread; false, starting nothing, when the system gives no
// thread (as under a limit of the address space).
bool startQuietThread(pthread_t& thread, std::size_t stackSize, void* (*work)(void*),
                      void* argument);

// Every signal held off on the calling thread while it lives, given back at its end: the
// threads started meanwhile in another way (a std::jthread) are quiet too, since a new
// thread takes its mask from the thread that makes it.
struct SignalsHeldOff {
    sigset_t previous;
    SignalsHeldOff();
    ~SignalsHeldOff();
    SignalsHeldOff(const SignalsHeldOff&) = delete;
    SignalsHeldOff& operator=(const SignalsHeldOff&) = delete;
};
