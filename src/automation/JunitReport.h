#pragma once
#include <string>
#include <vector>

#include "automation/Runner.h"

namespace tenring {

// A script's outcomes as JUnit XML: one test suite named after the script, one test case per
// expect (named "FILE:LINE EXPECTATION"), a failed expect as a failure with its message, a line
// that could not be carried out or read as an error, an expect left unrun as skipped.
std::string junitXml(const std::string& fileName, const std::vector<Runner::Outcome>& outcomes);

}  // namespace tenring
