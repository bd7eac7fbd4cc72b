#pragma once
#include "assets/landscape.hpp"
#include "core/anim_state.hpp"
#include "objects/follower.hpp"
#include "objects/l.hpp"
#include "objects/light.hpp"
#include "objects/planet.hpp"
#include "objects/player.hpp"
#include "objects/sky.hpp"

#include <vector>

class camera;
class world;

// The objects start-up builds, in the order that hands out their ids: the
// landscape 1, L 2, planet 3, follower 4, player 5, sky 6, the cameras from 7,
// then the light and five enemies. The members are destroyed in reverse; the
// cameras and enemies are on the heap and live until the process ends.
struct start_objects {
    landscape land;
    ::L l;
    ::planet planet;
    ::follower follower;
    ::player player;
    ::sky sky;
    std::vector<anim_state> camera_poses;
    std::vector<camera*> cameras;
    ::light light;

    // Builds everything and enters it into start. With four_cams, three free
    // cameras and one following the player share the screen in quarters;
    // otherwise one camera follows the player over the whole screen.
    start_objects(world& start, bool four_cams);
};
