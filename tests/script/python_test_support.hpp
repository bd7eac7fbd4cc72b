#pragma once
#include <boost/python.hpp>

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// The command line the interpreter was started with.
extern std::vector<std::string> program_argv;

// Python helpers run once after pyf::init: raised(f) gives the name of the
// exception that f() raises ("" when none), a struct error as "struct.error".
extern char const helpers[];

// Standard error (file descriptor 2) written while f runs, Python's
// sys.stderr flushed first.
std::string captured_stderr(std::function<void()> const& f);

// The exception that the Python expression raises when evaluated, by name.
std::string raised(std::string const& expression);

// A fresh directory for the files a test writes, removed by the destructor.
class scratch_dir {
public:
    scratch_dir();
    ~scratch_dir();
    scratch_dir(scratch_dir const&) = delete;
    scratch_dir& operator=(scratch_dir const&) = delete;
    std::string file(std::string const& name) const { return path_ + "/" + name; }
    std::string const& path() const { return path_; }

private:
    std::string path_;
};

void write_file(std::string const& path, std::string const& contents);

template <class T>
T py(std::string const& expression);

}  // namespace test_support
