#include "loop/exception_exit.hpp"

#include "core/fatal_exit.hpp"
#include "core/stop_signals.hpp"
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

void name_it(char const* text) {
    std::cerr << "game: uncaught exception " << handled_type();
    if (text)
        std::cerr << ": " << text;
    std::cerr << std::endl;
}

void report(std::exception_ptr const& e) {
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
        // Before the report, which a full output may hold up.
        stop_signals::run_ending();
        if (std::exception_ptr const e = std::current_exception())
            report(e);
        else
            std::cerr << "game: std::terminate without an exception" << std::endl;
    }
    fatal_exit(-1);
}

} // namespace

void exit_on_uncaught_exceptions() { std::set_terminate(end_the_run); }
