#pragma once

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, as
// when a service manager or a script starts the program with one closed.
// Otherwise the next file opened would take its number: messages would be
// written into the recording, or read from a model. Call it before anything
// opens a file. When /dev/null cannot be opened the process ends with -1.
void open_closed_standard_streams();
