#pragma once

// Ends the process with status after flushing standard output, running no
// static destructors, so other threads never see the global records torn down.
[[noreturn]] void fatal_exit(int status);
