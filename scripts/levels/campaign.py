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
                                     `chain` the barrels it sets off harmlessly, `boom` the
                                     barrels it sets off to fell their own lists in turn
  swipebarrel                        a barrel on a block on the road (up to 0.6 m right of its
                                     middle, the bat's side) that holds the ride until the bat
                                     sends it flying: a sideways swipe to the `left` or the
                                     `right`, an upward one `forward`, each way to the middle
                                     of what it lists there (`left` who it fells, `leftboom`
                                     barrels it sets off, `leftbreak` panes, `leftfall` what
                                     drops; the same for right and forward)
  crate, cushion                     a crate, a soft cushion by the path (with `up`, on a block
                                     that high, where the bat passes and knocks it off)
  coin, key                          a pickup hanging where the bat passes (`up` metres high)
  dummy                              a training dummy that waits; with `hoop` (1 right, -1 left)
                                     it flies off that way when struck, through a hoop
  fighter                            an armoured arena fighter who bats balls between advances
  giant                              the giant boss, with `missiles` barrel bombs beside it
  chest                              a treasure chest a thrown knife opens
  look                               a point the camera turns to on a bonus level, `up` metres
                                     high; the ride passes through it on to the next
  glass                              a pane of glass; `wake` lists who comes for the player once
                                     it is broken, `rest` the number of flower pots standing on
                                     it that drop when it breaks. Across the road it holds the
                                     ride; beside it (over 3 m off) it does not
  beachball                          a beach ball on the track: the ride waits before it until a
                                     throw (or the bat) knocks it away
  tip                                a gate across the track; riding in shows a crosshair over the
                                     track at `at` (metres), where to throw

Level keys besides the placements: knife=True (a knife in hand instead of the bat: tap a target
and let go), ball=True (the same with a ball in hand), huggy=True (the huggy skin is offered), bonus=True (the camera turns from one look point to
the next, coins pay 15 each and the level ends in the bonus mini-game), arena=True (the ride stops at the end of its
track and the enemies come in waves, each placement's `wave` 1 to 4; placements may lie past
the track's end there).

Placement keys: koef (the ride's slow-down factor, default 0.3), up (height), delay (seconds a
shooter waits before its first shot once the player is in sight), glassball=G (a pitcher's
first ball, struck back, breaks the pane G instead of felling the pitcher), dodge=1 (a rocket
shooter's first rocket, struck back, swerves past him), and the lists above (ids joined by
commas). Ids are needed only where another placement names them.
"""

CAMPAIGN = [
    dict(name="Orchard", theme="meadow",
         about="Level 7, the orchard: the first coins hang over the path; the bat collects them on "
               "its way to the walkers and a batter among them, and knocks the cushions by the path away.",
         track=[("line", 12), ("arc", 18, 20), ("line", 14), ("arc", 18, -30), ("line", 14), ("arc", 18, 10), ("line", 10)],
         place=["coin 8 0.3 up=1.3", "coin 9.5 0.3 up=1.3", "coin 11 0.3 up=1.3",
                "walker 16 0.4", "cushion 21 0.3 up=1.3", "key 24.5 0.2 up=1.3", "batter 28 -0.3", "coin 36 0.2 up=1.3", "coin 37.5 0.2 up=1.3",
                "walker 44 0.3", "cushion 48 0.3 up=1.3", "shield 56 -0.3"]),
    dict(name="Barnyard", theme="dusk",
         about="Level 8, the barnyard: a flyer sent into a red barrel that blows up the pair "
               "beside it; a barrel on the road that a sideways swipe sends into the pair on the right; "
               "then a second barrel sets off its neighbour.",
         track=[("line", 14), ("arc", 20, -20), ("line", 16), ("arc", 20, 30), ("line", 14), ("arc", 20, -10), ("line", 8)],
         place=["flyer 14 0.3 to=26 boom=B1 kill=P1,P2", "barrel:B1 26 1.8 kill=P1,P2",
                "pin:P1 26.5 -0.9", "pin:P2 27.2 0.5",
                "swipebarrel:S1 30 0.3 right=P5,P6", "pin:P5 33 4.6", "pin:P6 34 5.6", "key 39 0.2 up=1.3",
                "walker 44 -0.3",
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
               "and it fells its pitcher, but the second pitcher's first ball flies into the pane beside the road.",
         track=[("line", 14), ("arc", 24, 15), ("line", 16), ("arc", 24, -15), ("line", 24)],
         place=["pitcher 20 0.4", "walker 32 -0.3", "key 38 0.2 up=1.3", "pitcher 44 -0.4 glassball=G1", "glass:G1 47 -5.5 rest=2", "coin 50 0.2 up=1.3",
                "pitcher 60 0.3"]),
    dict(name="Quarry", theme="desert",
         about="Level 11, the quarry: bomb throwers; a bomb struck back blows up its thrower, and "
               "the one with two bombs runs in after its throw.",
         track=[("line", 14), ("arc", 20, -25), ("line", 14), ("arc", 20, 25), ("line", 22)],
         place=["bomber 20 0.4", "walker 30 -0.3", "key 36 0.2 up=1.3", "twobombs 42 0.3", "bomber 56 -0.4"]),
    dict(name="Depot", theme="snow",
         about="Level 12, the rocket depot in the snow: rocket shooters fire three each (the first one's "
               "first rocket swerves past him when struck back); an armoured one takes three blows. A key and "
               "coins on the way.",
         track=[("line", 14), ("arc", 22, 20), ("line", 18), ("arc", 22, -20), ("line", 20)],
         place=["rocket 20 0.4 delay=0.8 dodge=1", "coin 26 0.2 up=1.3", "shield 32 -0.3", "rocketshield 46 0.3 delay=0.8",
                "key 52 0.2 up=1.3", "woodbarrel 60 -0.3 delay=0.8"]),
    dict(name="Range", theme="dusk", knife=True,
         about="Level 13, the throwing range: a knife in hand instead of the bat. Tap an enemy and "
               "let go to throw; a chest by the path opens to a knife too.",
         track=[("line", 14), ("arc", 20, 15), ("line", 20), ("arc", 20, -15), ("line", 22)],
         place=["walker 18 0.4", "chest 24 2.2", "walker 30 -0.3", "batter 42 0.3", "coin 47 1.5 up=2.0",
                "shield 56 -0.3"]),
    dict(name="Gauntlet", theme="meadow",
         about="Level 14, the gauntlet: everything met so far on one ride, close together.",
         track=[("line", 12), ("arc", 16, 25), ("line", 12), ("arc", 16, -40), ("line", 12), ("arc", 16, 15), ("line", 14)],
         place=["walker 15 0.3", "batter 24 -0.3", "pitcher 34 0.4", "ninja 44 0.2 dashes=2", "key 49 0.2 up=1.3", "shield 54 -0.3",
                "bomber 64 0.3"]),
    dict(name="Colosseum", theme="desert", arena=True,
         about="Level 15, the colosseum: the player stands in the sand; armoured fighters bat balls "
               "between their advances, and walkers come in waves behind them.",
         track=[("line", 7), ("line", 7)],
         place=["fighter 30 -3 wave=1", "walker 32 4 wave=1", "walker 29 -5 wave=2", "shield 33 2 wave=2",
                "fighter 31 5 wave=3", "batter 30 -2 wave=3"]),
    dict(name="Fortress", theme="snow",
         about="Level 16, the snow fort: bomb throwers, one of them armoured, one behind a crate, a "
               "runner with two bombs, and a key.",
         track=[("line", 14), ("arc", 22, -20), ("line", 18), ("arc", 22, 20), ("line", 20)],
         place=["bomber 22 0.4", "shieldbarrel 32 -0.3 delay=0.8", "key 38 0.2 up=1.3", "twobombs 46 0.3",
                "crate 58 -2.6", "bomber 60 -0.4 delay=0.8"]),
    dict(name="Titan", theme="night", arena=True,
         about="Level 17, the giant: a boss with five lives who hurls barrel bombs; strike each one "
               "back at him.",
         track=[("line", 7), ("line", 7)],
         place=["giant 32 0 missiles=7"]),
    dict(name="Funfair", theme="meadow", huggy=True,
         about="Level 18, the funfair: a breather of plain walkers, batters and soft cushions, where the "
               "soft huggy skin is offered.",
         track=[("line", 14), ("arc", 18, 30), ("line", 14), ("arc", 18, -30), ("line", 18)],
         place=["walker 16 0.3", "coin 22 0.2 up=1.3", "walker 28 -0.3", "cushion 33 0.3 up=1.3", "key 36 0.2 up=1.3", "batter 40 0.3",
                "cushion 46 0.2 up=1.3", "cushion 47.5 -1.6", "walker 52 -0.2"]),
    dict(name="Harbour", theme="dusk",
         about="Level 19, the harbour: a rocket shooter on the quay; a barrel on the road that a "
               "sideways swipe sends left into a chain of barrels, each felling its own; then a flyer sent into "
               "barrels stacked among the crates, one barrel setting off the next.",
         track=[("line", 12), ("arc", 22, -25), ("line", 16), ("arc", 22, 25), ("line", 20)],
         place=["rocket 18 0.4", "crate 22 2.8",
                "swipebarrel:S1 26 0.3 left=Q3 leftboom=H3", "pin:Q3 29 -4.6", "barrel:H3 30 -5.6 boom=H4 kill=Q4",
                "pin:Q4 31 -4.4", "barrel:H4 32 -7.2 kill=Q5", "pin:Q5 33 -6.0", "key 36 0.2 up=1.3",
                "flyer 40 0.3 to=52 boom=H1 kill=Q1,Q2", "barrel:H1 52 -1.8 chain=H2 kill=Q1",
                "barrel:H2 53.5 2.0 kill=Q2", "pin:Q1 52.5 -0.6", "pin:Q2 53.2 0.7", "walker 62 -0.3"]),
    dict(name="Woodyard", theme="meadow", knife=True,
         about="Level 20, the woodyard: knives again, now against batters and shield bearers (two "
               "knives each), with coins and a chest to hit on the way, and a pane of glass with flower pots on "
               "it across the road, a walker behind it.",
         track=[("line", 14), ("arc", 20, -20), ("line", 18), ("arc", 20, 20), ("line", 18)],
         place=["batter 16 0.4", "coin 20 -1.5 up=2.0", "shield 28 -0.3", "chest 36 -2.2", "walker 44 0.3",
                "glass:G1 50 0 rest=2", "walker 53 0.2", "batter 60 -0.3"]),
    dict(name="Pit", theme="night", arena=True,
         about="Level 21, the pit: four waves in the dark, walkers and shield bearers, then armoured "
               "fighters and ninjas.",
         track=[("line", 7), ("line", 7)],
         place=["walker 28 -4 wave=1", "walker 31 4 wave=1", "shield 30 -2 wave=2", "walker 32 3 wave=2",
                "fighter 30 4 wave=3", "batter 29 -3 wave=3", "ninja 32 -1 wave=4 dashes=2", "shield 30 3 wave=4"]),
    dict(name="Treasure", theme="desert", bonus=True,
         about="Level 22, a bonus level, the treasure road: no enemy, the camera turning from one sight to the "
               "next, coins all along, and the bonus mini-game at the end.",
         track=[("line", 14), ("arc", 22, 25), ("line", 14), ("arc", 22, -25), ("line", 16)],
         place=["look 10 -3", "look 22 3 up=2.5", "look 34 -2", "look 46 3", "look 58 0 up=2",
                "coin 8 0.3 up=1.3", "coin 9.5 0.3 up=1.3", "coin 11 0.3 up=1.3", "coin 20 0.2 up=1.3",
                "coin 21.5 0.2 up=1.3", "coin 23 0.2 up=1.3", "coin 32 0.3 up=1.3", "coin 33.5 0.3 up=1.3",
                "coin 44 0.2 up=1.3", "coin 45.5 0.2 up=1.3", "coin 55 0.3 up=1.3", "coin 56.5 0.3 up=1.3"]),
    dict(name="Return", theme="desert", arena=True,
         about="Level 23, the giant returns: his barrel bombs first, then armoured fighters and walkers "
               "in the sand.",
         track=[("line", 7), ("line", 7)],
         place=["giant 34 0 missiles=7 wave=1", "fighter 30 -4 wave=2", "walker 31 4 wave=2"]),
    dict(name="Finale", theme="dusk",
         about="Level 24, the long road: every thrower and shooter met so far, one after another, with "
               "batters and a shield bearer between them.",
         track=[("line", 12), ("arc", 18, 20), ("line", 14), ("arc", 18, -40), ("line", 14), ("arc", 18, 20), ("line", 26)],
         place=["pitcher 16 0.3", "batter 26 -0.3", "bomber 36 0.3", "rocket 46 -0.3", "key 50 0.2 up=1.3",
                "twobombs 58 0.3", "shield 68 -0.2", "woodbarrel 78 0.3"]),
    dict(name="Alley", theme="night",
         about="Level 25, the back alley: ninjas dash in between batters under the street lamps.",
         track=[("line", 12), ("arc", 14, -30), ("line", 10), ("arc", 14, 50), ("line", 10), ("arc", 14, -20), ("line", 16)],
         place=["ninja 16 0.3 dashes=2", "batter 26 -0.3", "ninja 36 0.2 dashes=3", "key 41 0.2 up=1.3", "batter 46 0.3",
                "ninja 56 -0.2 dashes=1", "coin 60 0.3 up=1.3"]),
    dict(name="Skyline", theme="dusk", ball=True,
         about="Level 26, the skyline: a ball in hand instead of the bat. The crosshair shows where to "
               "throw at the beach balls on the road; struck dummies fly off through the hoops beside it.",
         track=[("line", 16), ("arc", 24, 20), ("line", 20), ("arc", 24, -20), ("line", 22)],
         place=["tip 2 0 at=9", "beachball 9 0", "dummy 14 0.4 hoop=1", "walker 26 -0.3", "batter 36 0.3",
                "beachball 46 0", "walker 50 -0.3", "dummy 60 -0.5 hoop=-1", "shield 68 0.3"]),
    dict(name="Cascade", theme="desert",
         about="Level 27, the cascade: three flyers, each into pins and barrels further on, the last "
               "barrel setting off two more, and between them a barrel on the road that an upward swipe "
               "sends on ahead into a pair.",
         track=[("line", 12), ("arc", 18, 18), ("line", 11), ("arc", 18, -36), ("line", 11), ("arc", 18, 18), ("line", 14)],
         place=["flyer 14 0.3 to=25 kill=R1,R2", "pin:R1 24.6 -1.1", "pin:R2 25.4 1.1",
                "swipebarrel:S1 20 0.3 forward=R6,R7", "pin:R6 26.2 -0.9", "pin:R7 26.8 0.9", "key 31 0.2 up=1.3",
                "flyer 36 -0.3 to=48 boom=C1 kill=R3", "barrel:C1 48 1.9 kill=R3", "pin:R3 48.5 -0.6",
                "flyer 56 0.3 to=68 boom=C2 kill=R4,R5", "barrel:C2 68 -1.9 chain=C3,C4 kill=R4",
                "barrel:C3 69.5 2.1 kill=R5", "barrel:C4 70.5 -2.4", "pin:R4 68.5 -0.6", "pin:R5 69.2 0.7"]),
    dict(name="Armoury", theme="snow",
         about="Level 28, the armoury: armoured rocket shooters, three blows each and three rockets, "
               "with shield bearers in between.",
         track=[("line", 14), ("arc", 22, 20), ("line", 18), ("arc", 22, -20), ("line", 24)],
         place=["rocketshield 20 0.4", "shield 32 -0.3", "rocketshield 46 -0.3", "key 52 0.2 up=1.3",
                "shield 62 0.3"]),
    dict(name="Grand", theme="desert", arena=True,
         about="Level 29, the grand arena: four waves of armoured fighters, batters, shield bearers "
               "and ninjas.",
         track=[("line", 7), ("line", 7)],
         place=["fighter 30 -4 wave=1", "walker 31 3 wave=1", "fighter 29 4 wave=2", "shield 32 -2 wave=2",
                "batter 30 -4 wave=3", "ninja 31 2 wave=3 dashes=2", "fighter 30 0 wave=4", "shield 32 4 wave=4"]),
    dict(name="Keep", theme="night", arena=True,
         about="Level 30, the giant's keep: the giant with barrel bombs, then three waves of his guard.",
         track=[("line", 7), ("line", 7)],
         place=["giant 34 0 missiles=7 wave=1", "fighter 30 -4 wave=2", "shield 31 4 wave=2",
                "ninja 30 3 wave=3 dashes=2", "batter 31 -3 wave=3", "fighter 30 2 wave=4", "walker 32 -4 wave=4"]),
]
