#pragma once
// The level figures `make bench` prints against their goals: what a headless level costs beyond
// its physics, and how the logic of a crowd grows with the number of enemies.

namespace klonkeroo::bench {

// The first six levels of the campaign, played by the bot as `klonkeroo sim --autoplay` plays
// them, `rounds` times: the wall time of each level's frames against their physics time, then
// with the level's load added, and its game time against its wall time with the load. Non-zero
// when a run fails to win them.
int PrintLevelRatios(int rounds);

// The logic of a walking crowd of 20, 40 and 80 enemies against that of 10, the crowds played by
// turns in each of `rounds` rounds.
int PrintCrowdRatios(int rounds);

}  // namespace klonkeroo::bench
