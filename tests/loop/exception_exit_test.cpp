// Whatever leaves main or a thread's body ends the process with 255 after
// its report, where the run time would abort.
#include "loop/exception_exit.hpp"
#include "script/pyfunctions.hpp"
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// In a child with its standard error on the captured output: installs the
// exit, then fails. Teardown at exit would print "torn down".
child_result failing_run(std::function<void()> const& fail) {
    return run_in_child([&] {
        dup2(STDOUT_FILENO, STDERR_FILENO);
        exit_on_uncaught_exceptions();
        std::atexit([] { std::cout << "torn down\n" << std::flush; });
        fail();
        std::cout << "went on\n";
    });
}

void in_boost_thread(std::function<void()> const& body) { boost::thread(body).join(); }
void in_std_thread(std::function<void()> const& body) { std::thread(body).join(); }
// As when it leaves main: nothing catches it on the way out. Not inlined: GCC
// may end an inlined noexcept region with a terminate that has lost the
// exception.
[[gnu::noinline]] void on_this_thread(std::function<void()> const& body) noexcept { body(); }

void python_error(char const* text) { PyErr_SetString(PyExc_ValueError, text); }

} // namespace

TEST(ExceptionExit, EndsWith255AfterOneLineNamingTheException) {
    struct case_ {
        char const* what;
        std::function<void(std::function<void()> const&)> where;
        std::function<void()> body;
        std::string report;
    };
    for (case_ const& c : {
             case_{"a std::exception from a boost::thread", in_boost_thread,
                   [] { throw std::runtime_error("the step failed"); },
                   "game: uncaught exception std::runtime_error: the step failed\n"},
             case_{"a std::exception from a std::thread", in_std_thread,
                   [] { throw std::invalid_argument("no such thing"); },
                   "game: uncaught exception std::invalid_argument: no such thing\n"},
             case_{"an int", in_boost_thread, [] { throw 7; }, "game: uncaught exception int\n"},
             case_{"the C string of an index out of range", on_this_thread, [] { throw "bork"; },
                   "game: uncaught exception char const*: bork\n"},
             case_{"a std::exception on the main thread", on_this_thread,
                   [] { throw std::length_error("too long"); },
                   "game: uncaught exception std::length_error: too long\n"},
             // Only the main thread's own error is its to print.
             case_{"a Python error from another thread", in_boost_thread,
                   [] { throw boost::python::error_already_set(); },
                   "game: uncaught exception boost::python::error_already_set\n"},
             case_{"no exception", on_this_thread, [] { std::terminate(); },
                   "game: std::terminate without an exception\n"},
         }) {
        child_result const r = failing_run([&] {
            python_error("the main thread's own");
            c.where(c.body);
        });
        EXPECT_EQ(r.status, 255) << c.what;
        EXPECT_EQ(r.out, c.report) << c.what;
    }
}

TEST(ExceptionExit, APythonErrorPendingOnTheMainThreadIsPrintedOnce) {
    child_result const r = failing_run([] {
        python_error("the options could not be read");
        on_this_thread([] { throw boost::python::error_already_set(); });
    });
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "ValueError: the options could not be read\n");
}

// Where the None comes from decides: a failed evaluation has been reported by
// its traceback, and what fails on its None adds nothing the user caused.
TEST(ExceptionExit, TheNoneOfAFailedEvaluationFailsWithoutAReportOfItsOwn) {
    struct case_ {
        char const* expression;
        std::string report;
    };
    for (case_ const& c : {
             case_{"no_such_name",
                   "Traceback (most recent call last):\n  File \"<string>\", line 1, in <module>\n"
                   "NameError: name 'no_such_name' is not defined\n"},
             case_{"None", "TypeError: Expecting an object of type dict; got an object of type NoneType instead\n"},
         }) {
        child_result const r = failing_run([&] {
            on_this_thread([&] { pyf::pydict options(pyf::eval(std::string(c.expression))); });
        });
        EXPECT_EQ(r.status, 255) << c.expression;
        EXPECT_EQ(r.out, c.report) << c.expression;
    }
}

TEST(ExceptionExit, OfTwoThreadsFailingAtOnceOneReports) {
    for (int run = 0; run < 10; ++run) {
        child_result const r = failing_run([] {
            std::atomic<int> ready{0};
            auto const body = [&] {
                ++ready;
                while (ready < 2)
                    std::this_thread::yield();
                throw std::runtime_error("at once");
            };
            boost::thread one(body);
            boost::thread two(body);
            one.join();
            two.join();
        });
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.out, "game: uncaught exception std::runtime_error: at once\n");
    }
}
