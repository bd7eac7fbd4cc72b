// The model conversion script: Misfit frame animations and RenderWare text
// models into plain values.
#include "script/pyfunctions.hpp"
#include "tests/script/mm3d_builder.hpp"
#include "tests/script/python_test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bp = boost::python;
using test_support::py;
using test_support::raised;

namespace {

class model_conv : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pyf::exec(test_support::mm3d_builder); }

    std::string misfit(std::string const& arguments = "") {
        std::string path = dir.file("m" + std::to_string(++count) + ".mm3d");
        pyf::exec(("write_model('" + path + "', mm3d(" + arguments + "))").c_str());
        return path;
    }

    std::string rwx(std::string const& text) {
        std::string path = dir.file("m" + std::to_string(++count) + ".rwx");
        test_support::write_file(path, text);
        return path;
    }

    test_support::scratch_dir dir;
    int count = 0;
};

std::string const cube =
    "ModelBegin\n"
    "ClumpBegin\n"
    "#Object name: cube  \n"
    "Vertex 0 0 0\n"
    "Vertex 1 0.5 -2\n"
    "Vertex 2 3 4\n"
    "Vertex 5 6 7\n"
    "Quad 1 2 3 4\n"
    "Quad 4 3 2 1\n"
    "ClumpEnd\n"
    "ModelEnd\n";

}  // namespace

TEST_F(model_conv, frame_animation_of_the_second_animation) {
    std::string path = misfit();
    pyf::exec(("r = from_misfit_frame_anim('" + path + "')").c_str());
    EXPECT_TRUE(py<bool>("type(r) is tuple and len(r) == 7"));
    EXPECT_TRUE(py<bool>("len(r[0]) == 13 and all(type(f) is list and len(f) == 9 for f in r[0])"));
    EXPECT_TRUE(py<bool>("r[0][2] == flatten(walk_frame(2))"));
    EXPECT_TRUE(py<bool>("r[1] == [(0, 1, 2), (2, 1, 0)]"));
    EXPECT_EQ(py<std::string>("r[2]"), path);
    EXPECT_TRUE(py<bool>("[x.name for x in r[3]] == ['skin'] and [g.name for g in r[4]] == "
                         "['body']"));
    EXPECT_TRUE(py<bool>("r[5] == ['skins/dwarf/skin.png', 'plain.png']"));
    // The reader's flip undone: the file's t comes back.
    EXPECT_TRUE(py<bool>("r[6][0] == [(0.0, 0.25), (1.0, 0.0), (0.5, 1.0)]"));
    EXPECT_TRUE(py<bool>("all(type(p) is tuple for rec in r[6] for p in rec)"));
}

TEST_F(model_conv, scale_divides_by_the_still_height) {
    // The still vertices span y from -0.5 to 1.5: every coordinate is halved.
    std::string path = misfit();
    pyf::exec(("r = from_misfit_frame_anim('" + path + "', scale=1)").c_str());
    EXPECT_TRUE(py<bool>("r[0][3] == [c / 2.0 for c in flatten(walk_frame(3))]"));
    pyf::exec(("s = from_misfit('" + path + "', scale=True)").c_str());
    EXPECT_TRUE(py<bool>("s[0] == [c / 2.0 for c in flatten(STILL)] and "
                         "s[1] == [0, 1, 2, 2, 1, 0]"));
    EXPECT_EQ(py<std::string>("s[2]"), path);
    EXPECT_TRUE(py<bool>("from_misfit('" + path + "')[0] == flatten(STILL)"));
}

TEST_F(model_conv, misfit_failures) {
    struct row {
        std::string expression;
        char const* error;
    };
    for (row const& r : {
             row{"from_misfit_frame_anim('" + misfit("over={'Frame Animations': None}") + "')",
                 "TypeError"},
             row{"from_misfit_frame_anim('" +
                     misfit("over={'Frame Animations': var([frame_anim(b'a', 1.0, [STILL])])}") +
                     "')",
                 "IndexError"},
             row{"from_misfit_frame_anim('" +
                     misfit("over={'Vertices': fixed([vertex(0, 1, 0)] * 3, 14)}") +
                     "', scale=1)",
                 "ZeroDivisionError"},
             row{"from_misfit_frame_anim('" + misfit("magic=b'XXXXXXXX'") + "')",
                 "AssertionError"},
             row{"from_misfit_frame_anim('" + dir.file("none.mm3d") + "')", "FileNotFoundError"},
         }) {
        EXPECT_EQ(raised(r.expression), r.error) << r.expression;
    }
}

TEST_F(model_conv, from_rwx_reads_name_vertices_and_quads) {
    pyf::exec(("r = from_rwx('" + rwx(cube) + "')").c_str());
    EXPECT_TRUE(py<bool>("type(r) is tuple and len(r) == 4 and r[3] is True"));
    EXPECT_EQ(py<std::string>("r[2]"), "cube");
    EXPECT_TRUE(py<bool>("r[0] == [0.0, 0.0, 0.0, 1.0, 0.5, -2.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0]"))
        << py<std::string>("repr(r[0])");
    EXPECT_TRUE(py<bool>("r[1] == [0, 1, 2, 3, 3, 2, 1, 0]")) << py<std::string>("repr(r[1])");
}

TEST_F(model_conv, from_rwx_cursor_rules) {
    struct row {
        char const* text;
        char const* check;  // on r, the result
    };
    for (row const& r : {
             // The character after the keyword is dropped whatever it is.
             row{"#Object name:cube\nVertex 1 2 3\nQuad 1 1 1 1\nEnd\n", "r[2] == 'cube'"},
             row{"#Object nameXcube\nVertex 1 2 3\nQuad 1 1 1 1\nEnd\n", "r[2] == 'cube'"},
             // Lines of other kinds before a block are passed over.
             row{"x\n#Object name  a b \ny\nVertex 1 2 3\nz\nQuad 1 1 1 1\nEnd\n",
                 "r[2] == 'a b' and r[0] == [1.0, 2.0, 3.0]"},
             // Two or four numbers are read as they come.
             row{"#Object name n\nVertex 1 2\nVertex 3 4 5 6\nQuad 2 2 2 2\nEnd\n",
                 "r[0] == [1.0, 2.0, 3.0, 4.0, 5.0, 6.0] and r[1] == [1, 1, 1, 1]"},
             // A comment ends the vertex block; the second run is skipped.
             row{"#Object name n\nVertex 1 2 3\n# note\nVertex 4 5 6\nQuad 1 1 1 1\nEnd\n",
                 "r[0] == [1.0, 2.0, 3.0]"},
             // Keyword lines after a block are not read.
             row{"#Object name n\nVertex 1 2 3\nQuad 1 1 1 1\nx\nQuad 2 2 2 2\nEnd\n",
                 "r[1] == [0, 0, 0, 0]"},
             // Windows line ends are white space to the reader.
             row{"#Object name n\r\nVertex 1 2 3\r\nQuad 1 1 1 1\r\nEnd\r\n",
                 "r[2] == 'n' and r[0] == [1.0, 2.0, 3.0]"},
         }) {
        pyf::exec(("r = from_rwx('" + rwx(r.text) + "')").c_str());
        EXPECT_TRUE(py<bool>(r.check)) << r.text << py<std::string>("repr(r)");
    }
}

TEST_F(model_conv, from_rwx_failures) {
    struct row {
        char const* text;
        char const* error;
    };
    for (row const& r : {
             row{"Vertex 1 2 3\nQuad 1 1 1 1\nEnd\n", "IndexError"},
             row{"#Object name n\n Vertex 1 2 3\nQuad 1 1 1 1\nEnd\n", "IndexError"},
             row{"#Object name n\nVertex 1 2 3\nEnd\n", "IndexError"},
             // The quad block runs to the last line: the cursor passes the end.
             row{"#Object name n\nVertex 1 2 3\nQuad 1 1 1 1\n", "IndexError"},
             row{"#Object name n\nVertex 1 two 3\nQuad 1 1 1 1\nEnd\n", "ValueError"},
             row{"#Object name n\nVertex 1 2 3\nQuad 1 1.5 1 1\nEnd\n", "ValueError"},
         }) {
        EXPECT_EQ(raised("from_rwx('" + rwx(r.text) + "')"), r.error) << r.text;
    }
    EXPECT_EQ(raised("from_rwx('" + dir.file("none.rwx") + "')"), "FileNotFoundError");
}

TEST_F(model_conv, from_rwx_reads_bytes_and_ascii_white_space) {
    // A model of one name line, one vertex line and one quad line.
    auto model = [](std::string name, std::string vertex, std::string quad) {
        return "#Object name " + name + "\nVertex " + vertex + "\nQuad " + quad + "\nEnd\n";
    };
    struct row {
        std::string text;
        char const* check;  // on r, the result; or
        char const* error;  // what from_rwx raises
    };
    std::string const v = "1 2 3", q = "1 1 1 1";
    for (row const& r : {
             // Bytes other than ASCII white space stay in the name, one
             // character each; ASCII white space around it goes.
             row{model("cube\xa0", v, q), "r[2] == 'cube\\xa0'", nullptr},
             row{model("\x85" "cube\x1c\x1d\x1e\x1f", v, q), "r[2] == '\\x85cube\\x1c\\x1d\\x1e\\x1f'",
                 nullptr},
             row{model("caf\xe9 \t\x0b\x0c\r", v, q), "r[2] == 'caf\\xe9'", nullptr},
             // Lines end at \n only.
             row{model("n\x1c" "Vertex 9 9 9\x85" "Vertex 8 8 8\rVertex 7", v, q),
                 "r[2] == 'n\\x1cVertex 9 9 9\\x85Vertex 8 8 8\\rVertex 7' and "
                 "r[0] == [1.0, 2.0, 3.0]",
                 nullptr},
             row{model("n", "1\x0b" "2\x0c" "3\t4", q), "r[0] == [1.0, 2.0, 3.0, 4.0]", nullptr},
             row{model("n", "+1 -2.5e1 .5 5. 1e500 -inf Infinity", q),
                 "r[0] == [1.0, -25.0, 0.5, 5.0] + [float(x) for x in ('inf', '-inf', 'inf')]",
                 nullptr},
             row{model("n", "nan -NaN", q), "len(r[0]) == 2 and all(x != x for x in r[0])", nullptr},
             row{model("n", v, "+1 -0 01 1"), "r[1] == [0, -1, 0, 0]", nullptr},
             // No other byte separates numbers, and none but digits, a sign,
             // a point, an exponent, inf and nan make one.
             row{model("n", "1\x1c" "2 3", q), nullptr, "ValueError"},
             row{model("n", "1\x1f" "2 3", q), nullptr, "ValueError"},
             row{model("n", "1\x85" "2 3", q), nullptr, "ValueError"},
             row{model("n", "1 2\xa0" "3", q), nullptr, "ValueError"},
             row{model("n", "1 2 3\xa0", q), nullptr, "ValueError"},
             row{model("n", std::string("1 2 3\0", 6), q), nullptr, "ValueError"},
             row{model("n", "1_0 2 3", q), nullptr, "ValueError"},
             row{model("n", "1 2 \xd9\xa1", q), nullptr, "ValueError"},  // U+0661, a digit one
             row{model("n", v, "1 1 1 1_1"), nullptr, "ValueError"},
             row{model("n", v, "1 1 1 1\x1e"), nullptr, "ValueError"},
             row{model("n", v, "1 1 1\x1d" "1"), nullptr, "ValueError"},
             row{model("n", v, "1 1 1 \xa0" "1"), nullptr, "ValueError"},
         }) {
        std::string const path = rwx(r.text);
        if (r.error) {
            EXPECT_EQ(raised("from_rwx('" + path + "')"), r.error) << r.text;
            continue;
        }
        pyf::exec(("r = from_rwx('" + path + "')").c_str());
        EXPECT_TRUE(py<bool>(r.check)) << r.text << py<std::string>("repr(r)");
    }
}
