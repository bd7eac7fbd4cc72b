// Python lists and tuples into vectors: appending, order, and refusals.
#include "script/pyfunctions.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bp = boost::python;

namespace {

// Evaluates the text through the std::string overload of pyf::eval.
bp::object value(char const* expression) { return pyf::eval(std::string(expression)); }

// The message of the pending TypeError, which is cleared.
std::string pending_type_error() {
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_TypeError));
    PyObject *type, *text, *trace;
    // PyErr_Fetch takes the error out of the interpreter, so later checks start with none pending;
    // handle<> owns the value reference, and type and trace are released here.
    PyErr_Fetch(&type, &text, &trace);
    std::string message = bp::extract<std::string>(bp::str(bp::handle<>(text)));
    Py_XDECREF(type);
    Py_XDECREF(trace);
    return message;
}

}  // namespace

// to_vector appends to what the vector holds, so the leading 9 and 0.5 stay first; the int 2
// enters the double vector as 2.0, and an empty list adds nothing.
TEST(to_vector, appends_numbers_and_strings_in_order) {
    std::vector<int> ints{9};
    pyf::to_vector(value("[1, 2, 3]"), ints);
    EXPECT_EQ(ints, (std::vector<int>{9, 1, 2, 3}));

    std::vector<double> doubles{0.5};
    pyf::to_vector(value("[1.5, 2, -3.25]"), doubles);
    EXPECT_EQ(doubles, (std::vector<double>{0.5, 1.5, 2.0, -3.25}));

    std::vector<std::string> strings;
    // list_to_vector takes a bp::list, so the evaluated object is wrapped first.
    pyf::list_to_vector(bp::list(value("['a', 'bc']")), strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "bc"}));

    std::vector<int> none;
    pyf::to_vector(value("[]"), none);
    EXPECT_TRUE(none.empty());
}

// Each inner list becomes one inner vector, the empty one included, in order.
TEST(to_vector, converts_a_list_of_lists_keeping_shapes) {
    std::vector<std::vector<double>> rows;
    pyf::to_vector(value("[[1, 2, 3], [], [4.5]]"), rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(rows[1].empty());
    EXPECT_EQ(rows[2], (std::vector<double>{4.5}));
}

TEST(to_vector, accepts_a_list_subclass) {
    // exec defines the subclass in the namespace value() evaluates in, so conv_list is found
    // there.
    pyf::exec("class conv_list(list):\n    pass\n");
    std::vector<int> out;
    pyf::to_vector(value("conv_list([4, 5])"), out);
    EXPECT_EQ(out, (std::vector<int>{4, 5}));
}

TEST(tuple_to_vector, appends_the_items_of_a_tuple) {
    std::vector<int> out{1};
    pyf::tuple_to_vector(value("(2, 3, 4)"), out);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
}

// Each row gives a converter, the text it is fed and the exact TypeError message; every case
// throws error_already_set with that error pending.
TEST(converters, refuse_the_wrong_sequence_type_before_appending) {
    struct refused {
        std::function<void(bp::object const&)> convert;
        char const* given;
        char const* message;
    };
    std::vector<int> ints;
    std::vector<std::vector<double>> rows;
    for (refused const& row : {
             refused{[&](bp::object const& o) { pyf::to_vector(o, ints); }, "(1, 2)",
                     "Expecting an object of type list; got an object of type tuple instead"},
             refused{[&](bp::object const& o) { pyf::to_vector(o, ints); }, "None",
                     "Expecting an object of type list; got an object of type NoneType instead"},
             refused{[&](bp::object const& o) { pyf::tuple_to_vector(o, ints); }, "[1, 2]",
                     "Expecting an object of type tuple; got an object of type list instead"},
             refused{[&](bp::object const& o) { pyf::to_vector(o, rows); }, "[[1.0], (2.0,)]",
                     "Expecting an object of type list; got an object of type tuple instead"},
         }) {
        bp::object o = value(row.given);
        EXPECT_THROW(row.convert(o), bp::error_already_set) << row.given;
        EXPECT_EQ(pending_type_error(), row.message);
        // ints stays empty through every row, so a refused outer type appends nothing.
        EXPECT_TRUE(ints.empty());
    }
    // The inner tuple was refused after the first row had been appended.
    EXPECT_EQ(rows.size(), 1u);
}

// Items are appended one at a time, so those before the failing item stay: 1.0 and 2.0 before
// 'three', 1 before 2.5; the pending error is cleared here by hand.
TEST(converters, keep_the_items_before_one_that_does_not_convert) {
    std::vector<double> doubles;
    EXPECT_THROW(pyf::to_vector(value("[1.0, 2.0, 'three', 4.0]"), doubles),
                 bp::error_already_set);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_TypeError));
    PyErr_Clear();
    EXPECT_EQ(doubles, (std::vector<double>{1.0, 2.0}));

    std::vector<int> ints;
    // 2.5 is refused as an int with a TypeError rather than rounded.
    EXPECT_THROW(pyf::tuple_to_vector(value("(1, 2.5)"), ints), bp::error_already_set);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_TypeError));
    PyErr_Clear();
    EXPECT_EQ(ints, (std::vector<int>{1}));
}

// flatten_vector joins rows end to end, keeping repeated values; empty rows add nothing.
TEST(flatten_vector, joins_the_inner_vectors_in_order) {
    EXPECT_EQ(flatten_vector({{0, 1, 2}, {2, 1, 3}, {4, 5, 6}}),
              (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6}));
    EXPECT_TRUE(flatten_vector({}).empty());
    EXPECT_EQ(flatten_vector({{}, {7, 8}}), (std::vector<int>{7, 8}));
}
