// Models that break a limit of the geometry are refused at construction with
// a message naming the file and the limit.
#include "assets/frame_anim_geom.hpp"
#include "assets/model_error.hpp"
#include "assets/rwxgeom.hpp"
#include "script/pyfunctions.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

namespace {

// Runs build and returns the model_error message, or "not refused" when build returns. Any other
// exception, such as error_already_set, passes through to the test.
std::string refusal(std::function<void()> const& build) {
    try {
        build();
    } catch (model_error const& e) {
        return e.what();
    }
    return "not refused";
}

// Boost.Python converts an int through the C long: a value beyond int but
// within the long fails the narrowing to int, one beyond the long (2^31 in the
// 32-bit build, 2^63 in the 64-bit one) already in Python.
std::string const narrowing_refused = "an index does not fit an int: bad numeric conversion: positive overflow";
std::string const long_refused = "an index does not fit an int: Python int too large to convert to C long";
// Picks the expected text by sizeof(long), so the same case passes on both builds.
std::string const beyond_int_refused = sizeof(long) == 8 ? narrowing_refused : long_refused;

// Four vertices, so valid quad indices run from 1 to 4. Each case appends its own quad lines and
// End.
std::string const cube_head = "#Object name: bad\n"
                              "Vertex 0 0 0\nVertex 1 0 0\nVertex 1 1 0\nVertex 0 1 0\n";

// The messages count quads from 0 and vertices from 1, so the second quad's 5 reads "quad 1 uses
// vertex 5".
TEST(rwx_limits, refuse_broken_vertex_and_quad_lists) {
    struct {
        char const* what;
        std::string text;
        std::string message;
    } const cases[] = {
        {"two values on a vertex line",
         "#Object name: bad\nVertex 0 0 0\nVertex 1 0\nQuad 1 1 1 1\nEnd\n",
         "5 coordinate values, not a multiple of 3"},
        {"three indices on a quad line", cube_head + "Quad 1 2 3\nEnd\n",
         "3 quad indices, not a multiple of 4"},
        {"index past the last vertex", cube_head + "Quad 1 2 3 4\nQuad 1 2 3 5\nEnd\n",
         "quad 1 uses vertex 5, the model has 4 vertices (counted from 1)"},
        {"index 0", cube_head + "Quad 0 1 2 3\nEnd\n",
         "quad 0 uses vertex 0, the model has 4 vertices (counted from 1)"},
        {"index beyond int", cube_head + "Quad 1 2 3 4294967296\nEnd\n", beyond_int_refused},
        // 0-based in the script: the last index is 2^63.
        {"index beyond long", cube_head + "Quad 1 2 3 9223372036854775809\nEnd\n", long_refused},
    };
    // One file is rewritten for every case, and each expected message starts with its name and ":
    // ".
    std::string const file = "assets_test_limits.rwx";
    for (auto const& c : cases) {
        // The temporary ofstream is flushed and closed at the end of this statement, before
        // rwxgeom opens the file.
        std::ofstream(file) << c.text;
        EXPECT_EQ(refusal([&] { rwxgeom g(file, 1.0); }), file + ": " + c.message) << c.what;
    }
    std::remove(file.c_str());
}

// Serves the real figure's script result, changed by a Python statement on
// r (the result as a list), for file names that start with "broken:".
class misfit_limits : public ::testing::Test {
protected:
    // Wraps from_misfit_frame_anim, and the guard keeps an existing wrapper from being wrapped
    // again. A name starting with "broken:" loads the dwarf model, runs the statement stored for
    // that name with r bound to the result as a list, and returns r as a tuple.
    static void SetUpTestSuite() {
        pyf::exec("if '_real_from_misfit_frame_anim' not in globals():\n"
                  "    _real_from_misfit_frame_anim = from_misfit_frame_anim\n"
                  "    _breakage = {}\n"
                  "    def from_misfit_frame_anim(filename, scale=False):\n"
                  "        if not filename.startswith('broken:'):\n"
                  "            return _real_from_misfit_frame_anim(filename, scale)\n"
                  "        r = list(_real_from_misfit_frame_anim('data/dwarf/dwarfframes2.mm3d', "
                  "scale))\n"
                  "        exec(_breakage[filename], {'r': r})\n"
                  "        return tuple(r)\n");
    }
    // Restores the original loader and deletes the saved name, so a later SetUpTestSuite wraps
    // afresh and replaces _breakage with an empty dictionary.
    static void TearDownTestSuite() {
        pyf::exec("from_misfit_frame_anim = _real_from_misfit_frame_anim\n"
                  "del _real_from_misfit_frame_anim\n");
    }

    // eval returns the _breakage dictionary itself, so the item assignment stores the statement in
    // the Python dictionary under "broken:" + name.
    static std::string broken(std::string const& name, std::string const& change) {
        std::string file = "broken:" + name;
        boost::python::object breakage = pyf::eval(std::string("_breakage"));
        breakage[file] = change;
        return file;
    }
};

// The dwarf has 13 frames of 48 vertices (144 values each), 72 triangles, 2 textures and 3 groups,
// and each change breaks one of these. Dropping 3 values from frame 5 leaves 141 against frame 0's
// 144, and 2**32 - 1 fits a 64-bit long but not an int.
TEST_F(misfit_limits, refuse_each_broken_limit_by_name) {
    struct {
        char const* name;
        char const* change;
        std::string message;
    } const cases[] = {
        {"few_frames", "r[0] = r[0][:12]",
         "the second frame animation has 12 frames, at least 13 are needed"},
        {"partial_vertex", "r[0] = [f[:-1] for f in r[0]]",
         "frame 0 holds 143 coordinate values, not a multiple of 3"},
        {"short_frame", "r[0][5] = r[0][5][:-3]",
         "frame 5 holds 141 coordinate values, frame 0 holds 144"},
        {"no_triangles", "r[1] = []", "the model has no triangles"},
        {"vertex_index", "r[1][3] = (0, 48, 1)",
         "triangle 3 uses vertex 48, the first frame has 48 vertices"},
        {"negative_vertex", "r[1][0] = (-1, 0, 1)",
         "triangle 0 uses vertex -1, the first frame has 48 vertices"},
        {"texcoords", "r[6] = r[6][:71]", "71 texture coordinate records for 72 triangles"},
        {"empty_group", "r[4][0].tri_idxs = ()", "group 0 ('head_and_arms') lists no triangles"},
        {"group_past_end", "r[4][2].tri_idxs = (48, 72)",
         "group 2 ('legs') lists triangle 72, the model has 72 triangles"},
        {"group_backwards", "r[4][1].tri_idxs = (40, 30)",
         "group 1 ('torso') ends at triangle 30, before its first triangle 40"},
        {"material_texture", "r[3][1].texture = 2",
         "material 1 ('tunic') uses texture 2, the model names 2 textures"},
        {"huge_texture", "r[3][0].texture = 2**32 - 1", beyond_int_refused},
        {"huge_material", "r[4][0].material = 2**63", long_refused},
        {"huge_vertex", "r[1][0] = (0, 1, 2**63)", long_refused},
    };
    // Each case stores its statement under its own name, so the names must differ. The file name
    // then starts the expected message, as with the rwx files.
    for (auto const& c : cases) {
        std::string file = broken(c.name, c.change);
        EXPECT_EQ(refusal([&] { frame_anim_geom g(file); }), file + ": " + c.message) << c.name;
    }
}

// (40, 39) ends one triangle before its first, an empty range. The test expects it to be accepted,
// unlike (40, 30) above, and expects a buffer for each of the 3 groups.
TEST_F(misfit_limits, accept_a_group_whose_range_is_just_empty) {
    frame_anim_geom g(broken("empty_range", "r[4][1].tri_idxs = (40, 39)"));
    EXPECT_EQ(g.group_buffers.size(), 3u);
}

// These are not limit checks: the conversions throw error_already_set rather than model_error,
// which refusal would not catch. PyErr_Clear drops the pending error before the next case.
TEST_F(misfit_limits, fail_on_a_result_of_the_wrong_shape) {
    // A model without a Groups segment gives None for the groups.
    std::string no_groups = broken("no_groups", "r[4] = None");
    EXPECT_THROW(frame_anim_geom g(no_groups), boost::python::error_already_set);
    PyErr_Clear();
    // A tuple of frames fails to_vector, which takes only a list.
    std::string tuple_frames = broken("tuple_frames", "r[0] = tuple(r[0])");
    EXPECT_THROW(frame_anim_geom g(tuple_frames), boost::python::error_already_set);
    PyErr_Clear();
}

// A missing file fails inside the script, and the pending error is cleared so it does not carry
// into later tests.
TEST(model_files, that_are_missing_end_the_load_with_the_python_error) {
    EXPECT_THROW(rwxgeom g("data/no_such_model.rwx", 1.0), boost::python::error_already_set);
    PyErr_Clear();
    EXPECT_THROW(frame_anim_geom g("data/no_such_model.mm3d"), boost::python::error_already_set);
    PyErr_Clear();
}

} // namespace
