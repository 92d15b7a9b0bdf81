// Pictures compared pixel for pixel with the reference images of tests/reference/. A
// reference changes only through `make references`, which runs these checks with
// ZELPH_UPDATE_REFERENCES=1 so that they write the pictures instead of comparing; the
// diff of tests/reference/ then shows a person what changed before it is committed.
#pragma once

#include "platform/observe.h"

#include <gtest/gtest.h>

#include <string>

namespace reference {

// The picture of a PNG file (RGB); an empty surface when the file cannot be read.
gdi::Surface ReadPng(const std::string& path);

// Success when the picture equals tests/reference/NAME in size and in every pixel. A
// mismatch says how many pixels differ and where the first is, and leaves the picture
// in the build tree (reference-actual/NAME) for a look beside the reference.
::testing::AssertionResult MatchesReference(const gdi::Surface& picture, const std::string& name);

}  // namespace reference
