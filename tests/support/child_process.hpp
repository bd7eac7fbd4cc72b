#pragma once
#include <functional>
#include <string>

// Runs body in a forked child with its standard output captured, for the
// paths that end the process. status is the exit status as the parent sees
// it, or -1 when the child did not exit normally.
struct child_result {
    int status;
    std::string out;
};

child_result run_in_child(std::function<void()> const& body);
