#include "loop/exception_exit.hpp"

#include "core/fatal_exit.hpp"
#include "script/pyfunctions.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace {

// Inside a handler: the type of the exception it handles, as the source names it.
std::string handled_type() {
    std::type_info const* type = abi::__cxa_current_exception_type();
    if (!type)
        return "of an unknown type";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : type->name();
}

[[noreturn]] void name_it(char const* text) {
    std::string line = "game: uncaught exception " + handled_type();
    if (text)
        line += std::string(": ") + text;
    fatal_report(std::cerr, line + "\n");
}

// Through fatal_report or pyf::err, which mark the run as ending before they
// write, or not at all.
void report(std::exception_ptr const& e) {
    if (!e)
        fatal_report(std::cerr, "game: std::terminate without an exception\n");
    try {
        std::rethrow_exception(e);
    } catch (boost::python::error_already_set const&) {
        if (!pyf::error_pending())
            name_it(nullptr);
        else if (!pyf::last_eval_failed())
            pyf::err();
        // Otherwise the None of a failed evaluation did not convert: the
        // evaluation's traceback is the report, and it ends with the failure.
    } catch (std::exception const& x) {
        name_it(x.what());
    } catch (char const* text) {
        // The program's own "bork" for an index out of range.
        name_it(text);
    } catch (...) {
        name_it(nullptr);
    }
}

[[noreturn]] void end_the_run() {
    // The first thread here reports; another one waits for its exit. A
    // failure inside the report itself ends the process at once.
    static thread_local bool reporting = false;
    if (!reporting) {
        reporting = true;
        static std::mutex first;
        first.lock();
        report(std::current_exception());
    }
    fatal_exit(-1);
}

} // namespace

void exit_on_uncaught_exceptions() { std::set_terminate(end_the_run); }
