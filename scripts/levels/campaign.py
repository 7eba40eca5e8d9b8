"""The levels after the first six, as a designer writes them: a name, a theme, a line on what the
level is about, a track and a list of placements. make_levels.py reads this list and does the
rest (ground, road, scenery of the theme, the enemies' looks and fields, flight targets, the
finish line), so a level here stays a few lines long.

A track is a list of moves: ("line", metres) straight on, ("arc", radius, degrees) a bend to the
right (negative degrees: to the left).

A placement is one string: "kind[:Id] distance side [key=value ...]": what, how far along the
track (metres), how far to its right (negative: left). The kinds:

  walker, batter, shield, ninja      enemies that walk (or dash) up to the player
  pitcher, bomber, twobombs,         enemies that throw or shoot from where they stand; the
  rocket, rocketshield, woodbarrel,  player strikes what comes back at them
  shieldbarrel
  pin                                a static target that only a flown body (or the bat) fells
  flyer                              a walker that, struck, flies to `to` (metres along the
                                     track) and fells `kill`, sets off `boom`, breaks `break`
  barrel                             an explosive barrel; `kill` lists who its blast fells,
                                     `chain` the barrels it sets off
  crate, cushion                     a crate, a soft cushion by the path
  coin, key                          a pickup hanging where the bat passes (`up` metres high)
  dummy                              a training dummy that waits
  fighter                            an armoured arena fighter who bats balls between advances
  giant                              the giant boss, with `missiles` barrel bombs beside it
  chest                              a treasure chest a thrown knife opens
  glass                              a pane of glass

Level keys besides the placements: knife=True (a knife in hand instead of the bat: tap a target
and let go), huggy=True (the huggy skin is offered), arena=True (the ride stops at the end of its
track and the enemies come in waves, each placement's `wave` 1 to 4; placements may lie past
the track's end there).

Placement keys: koef (the ride's slow-down factor, default 0.3), up (height), delay (seconds a
shooter waits before its first shot once the player is in sight), and the lists above
(ids joined by commas). Ids are needed only where another placement names them.
"""

CAMPAIGN = [
    dict(name="Orchard", theme="meadow",
         about="Level 7, the orchard: the first coins hang over the path; the bat collects them on "
               "its way to the walkers and a batter among them.",
         track=[("line", 12), ("arc", 18, 20), ("line", 14), ("arc", 18, -30), ("line", 14), ("arc", 18, 10), ("line", 10)],
         place=["coin 8 0.3 up=1.3", "coin 9.5 0.3 up=1.3", "coin 11 0.3 up=1.3",
                "walker 16 0.4", "batter 28 -0.3", "coin 36 0.2 up=1.3", "coin 37.5 0.2 up=1.3",
                "walker 44 0.3", "shield 56 -0.3"]),
    dict(name="Barnyard", theme="dusk",
         about="Level 8, the barnyard: a flyer sent into a red barrel that blows up the pair "
               "beside it; then a second barrel sets off its neighbour.",
         track=[("line", 14), ("arc", 20, -20), ("line", 16), ("arc", 20, 30), ("line", 14), ("arc", 20, -10), ("line", 8)],
         place=["flyer 14 0.3 to=26 boom=B1 kill=P1,P2", "barrel:B1 26 1.8 kill=P1,P2",
                "pin:P1 26.5 -0.9", "pin:P2 27.2 0.5",
                "walker 38 -0.3",
                "flyer 48 0.3 to=60 boom=B2 kill=P3,P4", "barrel:B2 60 -1.8 chain=B3 kill=P3",
                "barrel:B3 61.5 2.2 kill=P4", "pin:P3 60.4 -0.5", "pin:P4 61.0 0.8"]),
    dict(name="Rooftops", theme="night",
         about="Level 9, the rooftops at night: ninjas again, now with shield bearers between "
               "them, and a key hanging over the path.",
         track=[("line", 12), ("arc", 14, 30), ("line", 10), ("arc", 14, -50), ("line", 10), ("arc", 14, 20), ("line", 16)],
         place=["ninja 16 0.4 dashes=2", "shield 28 -0.3", "key 33 0.3 up=1.3", "ninja 40 0.3 dashes=2",
                "batter 52 -0.3", "ninja 62 0.2 dashes=1"]),
    dict(name="Pitch", theme="meadow",
         about="Level 10, the ball field: pitchers bat balls at the player; strike each ball back "
               "and it fells its pitcher.",
         track=[("line", 14), ("arc", 24, 15), ("line", 16), ("arc", 24, -15), ("line", 24)],
         place=["pitcher 20 0.4", "walker 32 -0.3", "pitcher 44 -0.4", "coin 50 0.2 up=1.3", "pitcher 60 0.3"]),
    dict(name="Quarry", theme="desert",
         about="Level 11, the quarry: bomb throwers; a bomb struck back blows up its thrower, and "
               "the one with two bombs runs in after its throw.",
         track=[("line", 14), ("arc", 20, -25), ("line", 14), ("arc", 20, 25), ("line", 22)],
         place=["bomber 20 0.4", "walker 30 -0.3", "twobombs 42 0.3", "bomber 56 -0.4"]),
    dict(name="Depot", theme="snow",
         about="Level 12, the rocket depot in the snow: rocket shooters fire three each; an armoured "
               "one takes three blows. A key and coins on the way.",
         track=[("line", 14), ("arc", 22, 20), ("line", 18), ("arc", 22, -20), ("line", 20)],
         place=["rocket 20 0.4", "coin 26 0.2 up=1.3", "shield 32 -0.3", "rocketshield 46 0.3",
                "key 52 0.2 up=1.3", "woodbarrel 60 -0.3"]),
    dict(name="Range", theme="dusk", knife=True,
         about="Level 13, the throwing range: a knife in hand instead of the bat. Tap an enemy and "
               "let go to throw; a chest by the path opens to a knife too.",
         track=[("line", 14), ("arc", 20, 15), ("line", 20), ("arc", 20, -15), ("line", 22)],
         place=["walker 18 0.4", "chest 24 2.2", "walker 30 -0.3", "batter 42 0.3", "coin 47 0.3 up=1.4",
                "shield 56 -0.3"]),
    dict(name="Gauntlet", theme="meadow",
         about="Level 14, the gauntlet: everything met so far on one ride, close together.",
         track=[("line", 12), ("arc", 16, 25), ("line", 12), ("arc", 16, -40), ("line", 12), ("arc", 16, 15), ("line", 14)],
         place=["walker 15 0.3", "batter 24 -0.3", "pitcher 34 0.4", "ninja 44 0.2 dashes=2", "shield 54 -0.3",
                "bomber 64 0.3"]),
    dict(name="Colosseum", theme="desert", arena=True,
         about="Level 15, the colosseum: the player stands in the sand; armoured fighters bat balls "
               "between their advances, and walkers come in waves behind them.",
         track=[("line", 7), ("line", 7)],
         place=["fighter 30 -3 wave=1", "walker 32 4 wave=1", "walker 29 -5 wave=2", "shield 33 2 wave=2",
                "fighter 31 5 wave=3", "batter 30 -2 wave=3"]),
    dict(name="Fortress", theme="snow",
         about="Level 16, the snow fort: bomb throwers, one behind a crate, a runner with two bombs, "
               "and a key.",
         track=[("line", 14), ("arc", 22, -20), ("line", 18), ("arc", 22, 20), ("line", 20)],
         place=["bomber 22 0.4", "walker 32 -0.3", "key 38 0.2 up=1.3", "twobombs 46 0.3",
                "crate 58 -2.6", "bomber 60 -0.4 delay=0.8"]),
    dict(name="Titan", theme="night", arena=True,
         about="Level 17, the giant: a boss with five lives who hurls barrel bombs; strike each one "
               "back at him.",
         track=[("line", 7), ("line", 7)],
         place=["giant 32 0 missiles=7"]),
    dict(name="Funfair", theme="meadow", huggy=True,
         about="Level 18, the funfair: a breather of plain walkers, batters and dummies, where the "
               "soft huggy skin is offered.",
         track=[("line", 14), ("arc", 18, 30), ("line", 14), ("arc", 18, -30), ("line", 18)],
         place=["walker 16 0.3", "coin 22 0.2 up=1.3", "walker 28 -0.3", "batter 40 0.3", "walker 52 -0.2"]),
]
