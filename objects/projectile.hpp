#pragma once
#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"
#include "core/vec3.hpp"

// A shot: flies 10 units per second along its own -z axis and dies after
// two seconds' worth of steps. It has no model and draws a sphere.
class projectile : public drawn_entity, public animated_entity {
public:
    int frames_left;

    explicit projectile(anim_state const& start);
    projectile(projectile const&) = default;

    void draw(bool flag) override;
    void add_to(world& w) override;
    animated_entity* animate() override;
    // Whether this step's flight passes through the bounding sphere of the
    // target's geometry; the target must be a drawn entity with geometry.
    virtual bool hits(animated_entity const& target) const;
    // Where the projectile will be after one step.
    virtual vec3 next_position() const;
};

// Whether the line through p0 and p1 meets the sphere (c, r) and its point
// nearest c lies on the segment, ends included. End points inside the
// sphere alone do not count; a segment of length 0 never hits.
bool segment_hits_sphere(vec3 const& p0, vec3 const& p1, vec3 const& c, double r);
