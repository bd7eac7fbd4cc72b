#pragma once

namespace test_support {

// Python helpers that write small Misfit Model 3D files for the tests:
// mm3d(over=None, ...) gives the bytes of a model with every segment the
// reader knows; over maps a segment name to replacement bytes, or to None to
// leave the segment out.
extern char const mm3d_builder[];

}  // namespace test_support
