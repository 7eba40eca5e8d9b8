#pragma once
// A level's worth of things to draw, shared by the batching test and the benchmark: ragdoll-like
// figures of fifteen capsule bones, box shards, a playing effect and a HUD.

namespace klonkeroo {
class World;
}

namespace klonkeroo::test {

void BuildCrowd(World& world, int figures, int shards);

}  // namespace klonkeroo::test
