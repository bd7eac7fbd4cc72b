#pragma once
#include <functional>
#include <string>

// Runs convert, which reads a model's script result into vectors; an index
// that does not fit an int ends the load with a model_error naming file.
// Boost.Python refuses a number within the C long but beyond int with
// bad_numeric_cast, and one beyond the C long (from 2^31 in the 32-bit
// build, 2^63 in the 64-bit one) with Python's OverflowError, whose text the
// message then carries.
void converting_indices(std::string const& file, std::function<void()> const& convert);
