// Runs a piece of work in a child process, so that every run starts from the state the
// process had before it: the program keeps its state in process-wide variables, and a
// fork is far cheaper than putting all of them (and the layer's tables) back by hand.
#pragma once

#include <functional>
#include <string>

namespace fuzz {

struct ChildOutcome {
    bool exited = false;  // false: ended by a signal
    int status = 0;       // the exit status, or the signal
    // "" for exit status 0, else a sentence such as "the child was ended by signal 6".
    std::string failure() const;
};

// Forks; the child runs `work` and ends with _exit of its result (atexit handlers do not
// run: they belong to the parent). When the process is a libFuzzer build, the child's
// coverage counters are handed back to the parent, so the fuzzer sees what the child did.
ChildOutcome RunInChild(const std::function<int()>& work);

}  // namespace fuzz
