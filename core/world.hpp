#pragma once
#include "core/recycling_allocator.hpp"
#include "core/usec.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class entity;
class drawn_entity;
class animated_entity;
class light;

// The sanitizers must see every node that is freed, so their builds take the
// nodes from the heap alone.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GAME_WORLD_NODES_FROM_HEAP
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GAME_WORLD_NODES_FROM_HEAP
#endif
#endif

#ifdef GAME_WORLD_NODES_FROM_HEAP
template <class T> using world_node_allocator = std::allocator<T>;
#else
template <class T> using world_node_allocator = recycling_allocator<T>;
#endif

// A world's map from entity id to entity, ordered by id. Its nodes come back
// to the next world that the same thread builds (core/recycling_allocator.hpp).
template <class T>
using id_map = std::map<uint32_t, T*, std::less<uint32_t>, world_node_allocator<std::pair<uint32_t const, T*>>>;

// One snapshot of the simulation. The maps list entities without owning them;
// a world the step builds also owns the entity objects first made for it,
// which reclaim() destroys together with the world.
class world final {
public:
    usec time;
    id_map<entity> all;
    id_map<drawn_entity> drawn;
    id_map<animated_entity> animated;
    id_map<light> lights;
    // Objects this world destroys when reclaimed; a copy owns none.
    std::vector<entity*> owned;

    explicit world(usec time);
    world(world const& other);
    world& operator=(world const&) = delete;
    ~world() = default;

    // Each add also enters the entity part into all; an id already present
    // is replaced.
    virtual void add(drawn_entity* e);
    virtual void add(animated_entity* e);
    virtual void add(entity* e);
    virtual void add(light* e);
    virtual void draw() {}
    // "<all> <drawn> <animated> <lights> : " on standard output, no line end.
    virtual void print();

    // Marks e as first made for this world.
    void own(entity* e) { owned.push_back(e); }
    // Destroys the owned objects, each through its virtual destructor, then w.
    static void reclaim(world* w);
};
