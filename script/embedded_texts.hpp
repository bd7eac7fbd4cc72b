#pragma once

// The Python sources built into the program, each a NUL-terminated text
// generated from the .py file of the same name in this folder.
namespace pyf::texts {

// Appends the working directory to sys.path.
extern char const path[];
// flatten, dprint, startgui.
extern char const misc[];
// load: the Misfit Model 3D reader.
extern char const misfit[];
// The Python vec3 and quat with their functions.
extern char const math3d[];
// from_rwx, from_misfit_frame_anim, from_misfit.
extern char const model_conv[];
// generate and landscape_gen.
extern char const landgen[];
// session_id and opt(), the command-line parser; run by the options reader,
// not by pyf::init.
extern char const options[];

}  // namespace pyf::texts
