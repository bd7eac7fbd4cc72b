#pragma once
#include <iosfwd>
#include <string>

// Ends the process with status after flushing standard output, running no
// static destructors, so other threads never see the global records torn down.
// It follows a failure's report; the program's own reports (fatal_report,
// pyf::err) mark the run as ending before they write.
[[noreturn]] void fatal_exit(int status);

// The report of a failure that ends the run: text, as it stands, on stream,
// then fatal_exit(-1). The run is marked as ending first, so a stop signal
// while the text waits on a full output ends the process at once.
[[noreturn]] void fatal_report(std::ostream& stream, std::string const& text);
