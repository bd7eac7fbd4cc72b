#pragma once

// From here on an exception that leaves main or the body of any thread, and
// whatever else would call std::terminate, ends the process with -1 (255) by
// fatal_exit where the run time would abort: nothing is torn down under the
// threads that still run, and no core file is left. After the failing part's
// own report: a Python error pending on the thread is printed (its
// traceback), unless it only says that the None of an evaluation whose
// traceback was printed does not convert; any other exception gets one line
// on standard error naming it.
void exit_on_uncaught_exceptions();
