/*
 * Builds the start-up scene. The member initialisers construct the landscape, the fixed objects
 * and the cameras in declaration order, which they rely on: follower uses planet and land, and
 * cameras uses camera_poses and player, all declared earlier. The constructor body then enters
 * each object into the world, and then the enemies, which are allocated here.
 */
#include "loop/start_objects.hpp"

#include "core/settings.hpp"
#include "core/spatial.hpp"
#include "core/world.hpp"
#include "objects/camera_follower.hpp"
#include "objects/camera_free.hpp"
#include "objects/enemy.hpp"

#include <boost/format.hpp>

namespace {

int const enemy_count = 5;

std::vector<anim_state> four_camera_poses() {
    // A rotation of about -11.25 degrees about the x axis.
    quat const tilted = quat::make_rot(vec3(1, 0, 0), -0.196349540625);
    // The basis is taken from (0, 1, 3), not from the pose's own position.
    quat const looking = quat::from_mat3(look_at(vec3(0, 1, 3), vec3(0, -1.5, 0), vec3(0, 1, 0)));
    std::vector<anim_state> poses{
        anim_state(vec3(0, 1, 1), tilted),
        anim_state(vec3(0, 1, 2), tilted),
        anim_state(vec3(0, 1, 3), tilted),
        anim_state(vec3(0, 1, 4), looking),
    };
    for (anim_state& pose : poses)
        pose.rot.normalize();
    return poses;
}

std::vector<anim_state> one_camera_pose() {
    std::vector<anim_state> poses{anim_state(vec3(0, 0, 0), quat::make_rot(vec3(0, 0, 1), 0))};
    poses[0].rot.normalize();
    return poses;
}

std::vector<camera*> make_cameras(std::vector<anim_state> const& poses, player const& target) {
    int const w = the_settings.width;
    int const h = the_settings.height;
    std::vector<camera*> cameras;
    // One pose gives one full-screen follower. Any other count is taken as four, so poses must
    // hold at least four entries.
    if (poses.size() == 1) {
        cameras.push_back(new camera_follower(target, w, h, 0, 0, poses[0]));
    } else {
        // At 1280 by 720 each camera is 640 by 360, at offsets (0,360), (640,360), (0,0) and
        // (640,0). An odd size loses a pixel to the integer halving.
        cameras.push_back(new camera_free(w / 2, h / 2, 0, h / 2, poses[0]));
        cameras.push_back(new camera_follower(target, w / 2, h / 2, w / 2, h / 2, poses[1]));
        cameras.push_back(new camera_free(w / 2, h / 2, 0, 0, poses[2]));
        cameras.push_back(new camera_free(w / 2, h / 2, w / 2, 0, poses[3]));
    }
    // Names run cam1, cam2 and so on in push order, so the follower is cam2 with four cameras.
    int k = 1;
    for (camera* c : cameras)
        c->name = (boost::format("cam%i") % k++).str();
    return cameras;
}

} // namespace

start_objects::start_objects(world& start, bool four_cams)
    : land(50, 50, 1.0, 100.0, 100.0), follower(planet, land), player(land),
      camera_poses(four_cams ? four_camera_poses() : one_camera_pose()),
      cameras(make_cameras(camera_poses, player)) {
    // Entering changes only the world's maps, so it may follow all the
    // constructions that fix the ids.
    land.add_to(start);
    l.add_to(start);
    planet.add_to(start);
    follower.add_to(start);
    player.add_to(start);
    sky.add_to(start);
    for (camera* c : cameras)
        c->add_to(start);
    light.add_to(start);
    // Enemies are named enemy0 to enemy4, counted from zero, unlike the cameras.
    for (int i = 0; i < enemy_count; ++i) {
        auto* e = new enemy(land);
        e->name = (boost::format("enemy%s") % i).str();
        e->add_to(start);
    }
}
