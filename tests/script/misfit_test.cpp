// The Misfit Model 3D reader on small files written by the tests.
#include "script/pyfunctions.hpp"
#include "tests/script/mm3d_builder.hpp"
#include "tests/script/python_test_support.hpp"

#include <gtest/gtest.h>

#include <string>

using test_support::py;
using test_support::raised;

namespace {

// Each test writes fresh .mm3d files into the fixture's scratch_dir with the Python builders and
// reads them back through the script's load.
class misfit_reader : public ::testing::Test {
protected:
    // Defines fixed, var, mm3d, write_model and the record helpers once for the suite in the
    // shared interpreter.
    static void SetUpTestSuite() { pyf::exec(test_support::mm3d_builder); }

    // Writes mm3d(<arguments>) and gives a Python expression of its path.
    std::string model(std::string const& arguments = "") {
        // count gives each call its own file name (m1.mm3d, m2.mm3d, ...), so a test that writes
        // several models never overwrites an earlier one.
        std::string path = dir.file("m" + std::to_string(++count) + ".mm3d");
        // arguments are pasted verbatim into Python source, so they must be valid keyword
        // arguments for mm3d.
        pyf::exec(("write_model('" + path + "', mm3d(" + arguments + "))").c_str());
        return "'" + path + "'";
    }

    // Loads the model into the Python global m.
    void load(std::string const& arguments = "") {
        // m is replaced on every call, so each check refers to the most recent load.
        pyf::exec(("m = load(" + model(arguments) + ")").c_str());
    }

    test_support::scratch_dir dir;
    int count = 0;
};

}  // namespace

TEST_F(misfit_reader, reads_every_handled_segment) {
    // With no arguments mm3d writes all ten standard segments plus a file size entry.
    load();
    EXPECT_TRUE(py<bool>("m.vertices == [(0.0, -0.5, 0.0), (1.0, 1.5, 0.0), (0.0, 0.5, 2.0)]"));
    // top and bottom are the largest and smallest y of the vertices: 1.5 and -0.5.
    EXPECT_TRUE(py<bool>("m.top == 1.5 and m.bottom == -0.5"));
    // These are the two version bytes written right after the magic.
    EXPECT_TRUE(py<bool>("(m.major, m.minor) == (1, 6)"));
    EXPECT_TRUE(py<bool>("m.triangles == [(0, 1, 2), (2, 1, 0)]"));
    // Backslashes become the path separator and nothing else changes.
    EXPECT_TRUE(py<bool>("m.texture_paths == ['skins/dwarf/skin.png', 'plain.png']"));
    // The second keyframe list was written empty and reads back as an empty list.
    EXPECT_TRUE(py<bool>("m.skelanim.name == 'idle' and m.skelanim.fps == 10.0 and "
                         "len(m.skelanim.frames) == 2 and m.skelanim.frames[1] == []"));
    EXPECT_TRUE(py<bool>("[(k.joint, k.anim_type, k.posx, k.posy, k.posz) for k in "
                         "m.skelanim.frames[0]] == [(0, 1, 0.5, 0.25, 0.0)]"));
    EXPECT_TRUE(py<bool>("[(j.name, j.parent, j.rotx, j.traz) for j in m.joints] == "
                         "[('root', -1, 1.0, 6.0)]"));
    // The fields come from one '<BIIBb' record (0, 1, 2, 3, -4), so inf_weight is read as a signed
    // byte.
    EXPECT_TRUE(py<bool>("[sorted(w.__dict__.items()) for w in m.weighted_influences] == "
                         "[[('inf_index', 2), ('inf_type', 3), ('inf_weight', -4), "
                         "('pos_index', 1), ('pos_type', 0)]]"));
    // walk has 13 frames built from walk_frame(0) to walk_frame(12); frame 2 is STILL shifted by
    // +2 in x and -2 in z.
    EXPECT_TRUE(py<bool>("[(a.name, a.fps, len(a.frames)) for a in m.frame_animations] == "
                         "[('still', 5.0, 1), ('walk', 12.0, 13)]"));
    EXPECT_TRUE(py<bool>("m.frame_animations[1].frames[2] == "
                         "[(2.0, -0.5, -2.0), (3.0, 1.5, -2.0), (2.0, 0.5, 0.0)]"));
    // The t flip: 0.25 reads as 0.75, 0 as 1.0.
    EXPECT_TRUE(py<bool>("m.texture_coordinates[0] == [(0.0, 0.75), (1.0, 1.0), (0.5, 0.0)]"));
    EXPECT_TRUE(py<bool>("len(m.texture_coordinates) == 2"));
    EXPECT_TRUE(py<bool>("[(g.name, g.tri_idxs, g.smoothness, g.material) for g in m.groups] "
                         "== [('body', (0, 1), 60, 0)]"));
    // Compared as a list, so the attribute order flags, texture, name is checked as well as the
    // values.
    EXPECT_TRUE(py<bool>("[list(x.__dict__.items()) for x in m.materials] == "
                         "[[('flags', 0), ('texture', 0), ('name', 'skin')]]"));
    EXPECT_TRUE(py<bool>("m.filename.endswith('.mm3d')"));
    // load.s holds the report of segment types it skipped; an empty list means every type in the
    // file was read.
    EXPECT_EQ(py<std::string>("load.s"), "not yet implemented: []");
}

TEST_F(misfit_reader, optional_segments_may_be_absent) {
    // Each optional segment is dropped in turn, and the dictionary maps its segment name to the
    // model attribute that must then be None.
    for (char const* segment : {"Groups", "Frame Animations", "Joints", "Weighted Influences"}) {
        std::string attribute = py<std::string>(
            std::string("{'Groups': 'groups', 'Frame Animations': 'frame_animations', "
                        "'Joints': 'joints', 'Weighted Influences': 'weighted_influences'}['") +
            segment + "']");
        // A None in over removes both the segment body and its table entry.
        load(std::string("over={'") + segment + "': None}");
        EXPECT_TRUE(py<bool>("m." + attribute + " is None")) << segment;
    }
}

TEST_F(misfit_reader, names_the_segments_it_does_not_read) {
    // Two extra table entries with no data of their own; the report lists their names in the order
    // given.
    load("extra_types=(0x1001, 0x8061)");
    EXPECT_EQ(py<std::string>("load.s"), "not yet implemented: ['Meta data', 'Points']");
}

TEST_F(misfit_reader, names_and_their_limits) {
    // Empty names get the placeholder; a skeletal animation's a shorter one.
    load("over={'Groups': var([group_record(b'', [0], 0, 0)]), "
         "'Materials': var([material_record(b'', 0, 0)]), "
         "'Skeletal Animations': var([skeletal(b'', 1.0, [])]), "
         "'Joints': fixed([joint_record(b'', 0, (0,) * 6)], 70)}");
    // Groups, materials and joints share the long placeholder, while a skeletal animation gets the
    // short one.
    EXPECT_EQ(py<std::string>("m.groups[0].name"), "no name xxxxxxxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(py<std::string>("m.materials[0].name"), "no name xxxxxxxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(py<std::string>("m.joints[0].name"), "no name xxxxxxxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(py<std::string>("m.skelanim.name"), "no name");

    // A 1024-byte group name without a NUL: cut there, one more byte skipped.
    load("over={'Groups': var([pack('<IH', 0, 0) + b'g' * 1024 + b'?' + pack('<I', 1) + "
         "pack('<I', 1) + pack('<BI', 7, 0)])}");
    // The record holds 1024 'g' bytes, a '?', a triangle count of 1, index 1, smoothness 7 and
    // material 0; tri_idxs == (1,) shows the '?' byte was skipped and not read as part of the
    // count.
    EXPECT_TRUE(py<bool>("m.groups[0].name == 'g' * 1024 and m.groups[0].tri_idxs == (1,) and "
                         "m.groups[0].smoothness == 7"));

    // A joint name filling its 40 bytes.
    load("over={'Joints': fixed([joint_record(b'j' * 40, 3, (0,) * 6)], 70)}");
    // 40 name bytes with no NUL are still read whole, and the parent that follows is intact.
    EXPECT_TRUE(py<bool>("m.joints[0].name == 'j' * 40 and m.joints[0].parent == 3"));

    // Names are str, one character per byte.
    load("over={'Materials': var([material_record(b'caf\\xe9', 0, 0)])}");
    EXPECT_TRUE(py<bool>("m.materials[0].name == 'caf\\xe9'"));
}

TEST_F(misfit_reader, texture_names_are_their_size_less_three_bytes_taken_whole) {
    // A NUL inside a name and NULs filling its field stay; a field shorter
    // than the name cuts it. The next record starts where the size says.
    load("over={'External textures': var([texture(b'a\\0b.png', size=12), "
         "texture(b'cutting', size=6), texture(b'last.png')])}");
    // 'a\0b.png' is 7 bytes with size 12, so its field of 9 bytes keeps two padding NULs;
    // 'cutting' with size 6 keeps only 3 bytes, 'cut'; the third entry reading as 'last.png' shows
    // each record starts where the previous size points.
    EXPECT_TRUE(py<bool>("m.texture_paths == ['a\\0b.png\\0\\0', 'cut', 'last.png']"))
        << py<std::string>("repr(m.texture_paths)");
}

TEST_F(misfit_reader, a_repeated_table_entry_replaces_the_earlier_one) {
    // repeat adds a second Triangles table entry holding one triangle; the loaded model holds only
    // that one, not the standard two.
    load("repeat=('Triangles', fixed([triangle(1, 1, 1)], 14))");
    EXPECT_TRUE(py<bool>("m.triangles == [(1, 1, 1)]"));
}

TEST_F(misfit_reader, a_skeletal_segment_without_animations_reads_as_none) {
    // var([]) writes a count of zero animations.
    load("over={'Skeletal Animations': var([])}");
    EXPECT_TRUE(py<bool>("m.skelanim is None"));
}

TEST_F(misfit_reader, every_bad_file_raises_its_exception) {
    struct row {
        std::string arguments;
        char const* error;
    };
    for (row const& r : {
             // Rows cover a wrong magic, unknown segment types, a missing or wrong file size, each
             // missing required segment, nonzero flags, record sizes that disagree with the
             // records, and files cut short.
             row{"magic=b'MISFIT3E'", "AssertionError"},
             row{"extra_types=(0x1234,)", "KeyError"},
             row{"filesize=False", "KeyError"},
             row{"size_delta=1", "AssertionError"},
             row{"size_delta=-1", "AssertionError"},
             row{"over={'Materials': None}", "KeyError"},
             row{"over={'External textures': None}", "KeyError"},
             row{"over={'Skeletal Animations': None}", "KeyError"},
             row{"over={'Texture Coordinates': None}", "KeyError"},
             row{"over={'Vertices': None}", "KeyError"},
             row{"over={'Triangles': None}", "KeyError"},
             row{"over={'Vertices': fixed([vertex(0, 0, 0)], 14, flags=1)}", "AssertionError"},
             row{"over={'Groups': var([], flags=2)}", "AssertionError"},
             row{"over={'External textures': var([texture(b'a.png', flags=1)])}",
                 "AssertionError"},
             row{"over={'Vertices': fixed([vertex(0, 0, 0) + b'?'], 15)}", "AssertionError"},
             row{"over={'Triangles': fixed([triangle(0, 0, 0) + b'?'], 15)}", "AssertionError"},
             row{"over={'Joints': fixed([joint_record(b'j', 0, (0,) * 6)[:69]], 69)}",
                 "AssertionError"},
             row{"over={'Weighted Influences': fixed([influence(0, 0, 0, 0, 0) + b'?'], 12)}",
                 "AssertionError"},
             row{"over={'Texture Coordinates': fixed([texcoord((0,) * 3, (0,) * 3)[:29]], 29)}",
                 "AssertionError"},
             row{"over={'Vertices': fixed([], 14), 'Frame Animations': None}", "ValueError"},
             row{"over={'External textures': var([texture(b'', size=2)])}", "struct.error"},
             // Cut short: fields past the end, and a name scan past the end.
             row{"last='Materials', cut=10", "struct.error"},
             row{"last='Vertices', cut=3", "struct.error"},
             row{"over={'Vertices': fixed([vertex(0, 1, 0)], 14, count=1000)}, last='Vertices'",
                 "struct.error"},
             row{"over={'Groups': var([pack('<IH', 0, 0) + b'name-without-end'])}, "
                 "last='Groups'",
                 "IndexError"},
             row{"over={'Frame Animations': var([frame_anim(b'f', 1.0, [STILL])], count=2)}, "
                 "last='Frame Animations'",
                 "IndexError"},
         }) {
        // Each row writes a new file through model, so the numbered names keep rising across rows.
        EXPECT_EQ(raised("load(" + model(r.arguments) + ")"), r.error) << r.arguments;
    }
    // A path that was never written raises FileNotFoundError, which the next check confirms is an
    // IOError.
    EXPECT_EQ(raised("load('" + dir.file("missing.mm3d") + "')"), "FileNotFoundError");
    EXPECT_TRUE(py<bool>("issubclass(FileNotFoundError, IOError)"));
}
