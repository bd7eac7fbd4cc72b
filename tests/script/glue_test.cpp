// The interpreter start-up, running texts, evaluating expressions, the error
// report and the dictionary lookups.
#include "script/embedded_texts.hpp"
#include "script/pyfunctions.hpp"
#include "tests/script/python_test_support.hpp"
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace bp = boost::python;
using test_support::captured_stderr;
using test_support::py;

namespace {

// Asks the interpreter whether name is a key of the main globals; the name goes inside single
// quotes, so it must not contain one.
bool defined(char const* name) {
    return py<bool>(std::string("'") + name + "' in globals()");
}

}  // namespace

TEST(interpreter_start, overrides_an_inherited_python_home) {
    // main.cpp set PYTHONHOME to another directory before pyf::init.
    EXPECT_EQ(py<std::string>("__import__('os').environ['PYTHONHOME']"), "pyt");
    // sys.prefix follows the overridden home, and the standard library, optparse here, loads from
    // its lib directory.
    EXPECT_EQ(py<std::string>("sys.prefix"), "pyt");
    EXPECT_TRUE(py<bool>("__import__('optparse') is not None"));
    EXPECT_TRUE(py<bool>("'/pyt/lib/python3.11/' in __import__('optparse').__file__"))
        << py<std::string>("__import__('optparse').__file__");
}

// No entry of sys.path may lie under /usr or name site-packages or dist-packages; on failure the
// whole path is printed.
TEST(interpreter_start, puts_no_system_site_directory_on_the_path) {
    EXPECT_TRUE(py<bool>("not [p for p in sys.path if p.startswith('/usr')]"))
        << py<std::string>("repr(sys.path)");
    EXPECT_TRUE(py<bool>("not [p for p in sys.path if 'site-packages' in p or "
                         "'dist-packages' in p]"))
        << py<std::string>("repr(sys.path)");
}

// sys.argv must match program_argv item by item, and sys.path[0] must be the canonical directory
// of argv[0], taken up to its last slash.
TEST(interpreter_start, passes_the_whole_command_line_and_the_program_directory) {
    auto const& argv = test_support::program_argv;
    ASSERT_EQ(py<int>("len(sys.argv)"), static_cast<int>(argv.size()));
    for (std::size_t i = 0; i < argv.size(); ++i) {
        EXPECT_EQ(py<std::string>("sys.argv[" + std::to_string(i) + "]"), argv[i]);
    }
    std::string const program = argv[0];
    // canonical resolves links and dot segments, and throws if the directory does not exist.
    auto const dir = std::filesystem::canonical(program.substr(0, program.rfind('/')));
    EXPECT_EQ(std::filesystem::path(py<std::string>("sys.path[0]")), dir);
    // The first text appends the working directory last.
    EXPECT_EQ(py<std::string>("sys.path[-1]"), ".");
}

// Signal 2, SIGINT, keeps Python's default_int_handler, and SIGPIPE and SIGXFSZ stay ignored;
// sigaction with a null new action only reads the current one.
TEST(interpreter_start, keeps_the_interpreters_signal_set_up) {
    EXPECT_TRUE(py<bool>("__import__('signal').getsignal(2) is "
                         "__import__('signal').default_int_handler"));
    for (int signal : {SIGPIPE, SIGXFSZ}) {
        struct sigaction current {};
        ASSERT_EQ(sigaction(signal, nullptr, &current), 0);
        EXPECT_EQ(current.sa_handler, SIG_IGN) << "signal " << signal;
    }
}

// Each name must be bound in the main globals after start-up; opt and session_id must not be.
TEST(interpreter_start, runs_the_five_scripts_into_the_main_namespace) {
    for (char const* name : {"sys", "random", "rnd", "flatten", "dprint", "startgui", "load",
                             "vec3", "quat", "cross", "slerp", "from_rwx",
                             "from_misfit_frame_anim", "from_misfit", "generate",
                             "landscape_gen"}) {
        EXPECT_TRUE(defined(name)) << name;
    }
    // The options script is left to the options reader.
    EXPECT_FALSE(defined("opt"));
    EXPECT_FALSE(defined("session_id"));
}

// Every embedded text must be non-empty, with each byte below 0x80 and none a tab; ASSERT stops at
// the first bad byte.
TEST(interpreter_start, embedded_texts_are_ascii_without_tabs) {
    namespace t = pyf::texts;
    for (char const* text : {t::path, t::misc, t::misfit, t::math3d, t::model_conv, t::landgen,
                             t::options}) {
        ASSERT_GT(std::strlen(text), 0u);
        for (char const* c = text; *c; ++c) {
            ASSERT_NE(*c, '\t');
            ASSERT_LT(static_cast<unsigned char>(*c), 0x80);
        }
    }
}

// exec and eval share one globals, so the function defined here finds exec_a when called from
// eval.
TEST(exec, runs_statements_in_the_shared_namespace) {
    pyf::exec("exec_a = 6\ndef exec_f(n):\n    return exec_a * n\n");
    EXPECT_EQ(py<int>("exec_f(7)"), 42);
}

// The text never compiles, so syntax_a is not bound although it comes first; the error is printed
// naming <string>, and the next exec still runs.
TEST(exec, syntax_error_defines_nothing_and_the_next_text_runs) {
    std::string report = captured_stderr([] { pyf::exec("syntax_a = 1\nsyntax_b = (\n"); });
    EXPECT_NE(report.find("SyntaxError"), std::string::npos) << report;
    EXPECT_NE(report.find("<string>"), std::string::npos) << report;
    EXPECT_FALSE(defined("syntax_a"));
    pyf::exec("syntax_c = 3");
    EXPECT_EQ(py<int>("syntax_c"), 3);
}

// Statements run in order up to the raise, so partial_a stays bound; the KeyError is printed and
// cleared, leaving nothing pending.
TEST(exec, failing_second_statement_keeps_the_first) {
    std::string report = captured_stderr([] { pyf::exec("partial_a = 1\nraise KeyError('k')\n"); });
    EXPECT_NE(report.find("KeyError: 'k'"), std::string::npos) << report;
    EXPECT_EQ(py<int>("partial_a"), 1);
    EXPECT_FALSE(PyErr_Occurred());
}

// The 0xff byte makes the whole text undecodable, so not even the first statement runs, and the
// error is printed and cleared.
TEST(exec, text_that_is_not_utf8_is_reported) {
    std::string report = captured_stderr([] { pyf::exec("bytes_a = 1\nbytes_b = '\xff'\n"); });
    EXPECT_NE(report.find("UnicodeDecodeError"), std::string::npos) << report;
    EXPECT_FALSE(defined("bytes_a"));
    EXPECT_FALSE(PyErr_Occurred());
}

TEST(eval, yields_the_value_of_an_expression) {
    EXPECT_EQ(bp::extract<int>(pyf::eval(std::string("6 * 7")))(), 42);
    // eval also takes a bp::str.
    EXPECT_EQ(bp::extract<double>(pyf::eval(bp::str("1.5 + 1")))(), 2.5);
    // The std::string form stops at the first NUL.
    EXPECT_EQ(bp::extract<int>(pyf::eval(std::string("2 + 3\0 + 100", 11)))(), 5);
}

// Each failing expression yields None, prints a report on stderr and leaves no error pending; the
// first two rows check one NameError for its traceback header and for its name, and eval_x = 1
// fails because it is a statement.
TEST(eval, failures_yield_none_after_a_traceback) {
    struct failing {
        char const* expression;
        char const* reported;
    };
    // A SyntaxError is printed without a traceback header, by the interpreter.
    for (failing const& row : {failing{"no_such_name_here", "Traceback (most recent call last)"},
                               failing{"no_such_name_here", "NameError"},
                               failing{"eval_x = 1", "SyntaxError"},
                               failing{"1 / 0", "ZeroDivisionError"},
                               // Text that is not UTF-8 is no Python source.
                               failing{"'caf\xe9'", "UnicodeDecodeError"}}) {
        bp::object result;
        std::string report =
            captured_stderr([&] { result = pyf::eval(std::string(row.expression)); });
        EXPECT_TRUE(result.is_none()) << row.expression;
        EXPECT_NE(report.find(row.reported), std::string::npos) << report;
        EXPECT_FALSE(PyErr_Occurred());
    }
}

// With nothing pending, err prints exactly this fixed line, compared as a literal.
TEST(err, prints_the_fixed_line_when_no_error_is_pending) {
    std::string report = captured_stderr([] { pyf::err(); });
    EXPECT_EQ(report,
              "pyfunctions(20): A C++ exception was thrown for which there was no exception "
              "translator registered. in function 'void pyf::err()'\n");
}

TEST(system_exit, ends_the_process_with_its_code) {
    // Nothing after it runs: neither the rest of the text nor its caller.
    child_result const r = run_in_child([] {
        pyf::exec("print('before')\nraise SystemExit(2)\nprint('not reached')");
        std::cout << "caller went on\n";
    });
    // The child's status is the SystemExit code, and its output stops after 'before', so neither
    // the rest of the text nor the caller's line ran.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "before\n");
    // EXPECT_EXIT runs the call in a death-test child: sys.exit(3) through eval ends with 3, and a
    // bare sys.exit() with 0.
    EXPECT_EXIT(pyf::eval(std::string("sys.exit(3)")), ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(pyf::exec("sys.exit()"), ::testing::ExitedWithCode(0), "");
    // A code that is no number is printed and gives status 1.
    EXPECT_EXIT(pyf::exec("sys.exit('giving up')"), ::testing::ExitedWithCode(1), "giving up");
}

TEST(system_exit, output_that_cannot_be_written_ends_the_process_with_255) {
    // The stream is buffered, as sys.stdout is without PYTHONUNBUFFERED, so
    // the text is still in its buffer when the exit comes: the interpreter's
    // own flush at its exit would fail and end with 120.
    for (auto [stream, fd] : {std::pair{"stdout", 1}, std::pair{"stderr", 2}}) {
        for (int code : {0, 2}) {
            child_result const r = run_in_child([&, stream = stream, fd = fd] {
                // stderr is pointed at the original stdout first, so what the interpreter writes
                // to stderr lands in r.out; then the chosen descriptor is pointed at /dev/full,
                // where every write fails with ENOSPC.
                dup2(STDOUT_FILENO, STDERR_FILENO);
                dup2(open("/dev/full", O_WRONLY), fd);
                // The chosen stream is replaced by a new buffered file on that descriptor;
                // closefd=False keeps the descriptor open when the file is closed.
                pyf::exec((std::string("sys.") + stream + " = open(" + std::to_string(fd) +
                           ", 'w', closefd=False)\nsys." + stream + ".write('help text')\nsys.exit(" +
                           std::to_string(code) + ")")
                              .c_str());
                std::cout << "caller went on\n";
            });
            // Both requested codes, 0 and 2, end with 255 instead.
            EXPECT_EQ(r.status, 255) << stream << " " << code;
            // Only when stdout is the full device does stderr still reach r.out; with fd 2 on the
            // full device the OSError line cannot be seen.
            if (fd == 1) {
                EXPECT_EQ(r.out, "OSError: [Errno 28] No space left on device\n");
            }
        }
    }
}

// SetUp rebinds lookup_d before each test, so changes one test makes to it do not carry over;
// dict() wraps a fresh lookup of that name.
class pydict_lookup : public ::testing::Test {
protected:
    void SetUp() override {
        pyf::exec("lookup_d = {'n': 7, 's': 'text', 'b': True, 'f': 1.5}");
    }
    pyf::pydict dict() { return pyf::pydict(pyf::eval(std::string("lookup_d"))); }
};

TEST_F(pydict_lookup, reads_typed_values) {
    pyf::pydict d = dict();
    EXPECT_EQ(d.get_int("n"), 7);
    EXPECT_EQ(d.get_string("s"), "text");
    EXPECT_TRUE(d.get_bool("b"));
}

// pydict holds the dictionary itself, not a snapshot: changes made through exec show through it
// and through its copy.
TEST_F(pydict_lookup, shares_the_dictionary_itself) {
    pyf::pydict d = dict();
    pyf::exec("lookup_d['n'] = 8");
    EXPECT_EQ(d.get_int("n"), 8);
    pyf::pydict copy = d;
    pyf::exec("lookup_d['n'] = 9");
    EXPECT_EQ(copy.get_int("n"), 9);
}

// get_bool prints the missing key's KeyError, clears it and returns false, and the same pydict
// still reads existing keys afterwards.
TEST_F(pydict_lookup, get_bool_of_a_missing_key_reports_and_yields_false) {
    pyf::pydict d = dict();
    bool value = true;
    std::string report = captured_stderr([&] { value = d.get_bool("missing"); });
    EXPECT_FALSE(value);
    EXPECT_NE(report.find("KeyError: 'missing'"), std::string::npos) << report;
    EXPECT_FALSE(PyErr_Occurred());
    EXPECT_TRUE(d.get_bool("b"));
}

// get_int and get_string throw and leave the KeyError or TypeError pending for the caller to
// clear; the float 1.5 is not taken as an int.
TEST_F(pydict_lookup, get_int_and_get_string_throw_with_the_error_pending) {
    pyf::pydict d = dict();
    struct failing {
        std::function<void()> lookup;
        PyObject* error;
    };
    for (failing const& row :
         {failing{[&] { d.get_int("missing"); }, PyExc_KeyError},
          failing{[&] { d.get_string("missing"); }, PyExc_KeyError},
          failing{[&] { d.get_int("s"); }, PyExc_TypeError},
          failing{[&] { d.get_int("f"); }, PyExc_TypeError},
          failing{[&] { d.get_string("n"); }, PyExc_TypeError}}) {
        EXPECT_THROW(row.lookup(), bp::error_already_set);
        EXPECT_TRUE(PyErr_ExceptionMatches(row.error));
        PyErr_Clear();
    }
}

// get_fs_string gives back the bytes os.fsdecode started from, the undecodable byte included, and
// takes str and bytes values alike, while get_string refuses the escaped str.
TEST_F(pydict_lookup, get_fs_string_gives_the_bytes_a_str_was_decoded_from) {
    pyf::exec("lookup_d['path'] = __import__('os').fsdecode(b'record/no\\xffsuch')\n"
              "lookup_d['bytes'] = b'a\\xff'");
    pyf::pydict d = dict();
    EXPECT_EQ(d.get_fs_string("path"), "record/no\xffsuch");
    EXPECT_EQ(d.get_fs_string("s"), "text");
    EXPECT_EQ(d.get_fs_string("bytes"), "a\xff");
    // The str holds a surrogate escape, which UTF-8 cannot encode.
    EXPECT_THROW(d.get_string("path"), bp::error_already_set);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_UnicodeEncodeError));
    PyErr_Clear();
    for (auto [key, error] : {std::pair{"missing", PyExc_KeyError}, std::pair{"n", PyExc_TypeError}}) {
        EXPECT_THROW(d.get_fs_string(key), bp::error_already_set);
        EXPECT_TRUE(PyErr_ExceptionMatches(error)) << key;
        PyErr_Clear();
    }
}

// err prints the pending KeyError, naming the key, and clears it.
TEST_F(pydict_lookup, err_prints_the_pending_key_error) {
    pyf::pydict d = dict();
    std::string report = captured_stderr([&] {
        try {
            d.get_int("absent");
        } catch (bp::error_already_set const&) {
            pyf::err();
        }
    });
    EXPECT_NE(report.find("KeyError: 'absent'"), std::string::npos) << report;
    EXPECT_FALSE(PyErr_Occurred());
}

// A dict subclass is accepted; None and a list of pairs are refused at construction with a
// TypeError whose exact message is compared.
TEST(pydict_construction, accepts_a_dict_subclass_and_refuses_anything_else) {
    pyf::exec("class lookup_sub(dict):\n    pass\n");
    pyf::pydict sub(pyf::eval(std::string("lookup_sub(k=1)")));
    EXPECT_EQ(sub.get_int("k"), 1);

    struct refused {
        char const* expression;
        char const* message;
    };
    for (refused const& row :
         {refused{"None", "Expecting an object of type dict; got an object of type NoneType "
                          "instead"},
          refused{"[('k', 1)]", "Expecting an object of type dict; got an object of type list "
                                "instead"}}) {
        bp::object o = pyf::eval(std::string(row.expression));
        EXPECT_THROW(pyf::pydict{o}, bp::error_already_set);
        ASSERT_TRUE(PyErr_ExceptionMatches(PyExc_TypeError));
        PyObject *type, *value, *trace;
        // Fetching removes the pending error, so the next row starts with none.
        PyErr_Fetch(&type, &value, &trace);
        EXPECT_EQ(bp::extract<std::string>(bp::str(bp::handle<>(value)))(), row.message);
        Py_XDECREF(type);
        Py_XDECREF(trace);
    }
}
