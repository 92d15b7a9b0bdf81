// Why the desktop could not be used, in words that say what is wrong and what to do,
// for the ways SDL's video fails to start on an X display.
#pragma once

#include <string>

namespace platform::sdl {

// Connecting to X takes a socket and a few files (the authority file, SDL's libraries).
inline constexpr int kDescriptorsToConnect = 8;

struct DisplayStart {
    std::string display;   // DISPLAY, empty when not set
    std::string sdlError;  // what SDL said
    int descriptorsLeft;   // how many more files the process could open, counted up to a few
    long descriptorLimit;  // the most the process may have open
};

// The reason given after "cannot open a display: ".
std::string DisplayStartFailure(const DisplayStart& start);

// How many more descriptors the process could open now, counted up to `enough`.
int DescriptorsLeft(int enough);

// The soft limit of open descriptors, -1 when there is none.
long DescriptorLimit();

}  // namespace platform::sdl
