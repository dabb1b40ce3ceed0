#pragma once

namespace tenring {

class Runner;
class GameRoot;

// The runner's expressions on the history of plays kept in the save:
//   plays LEVEL    the level's kept plays, oldest first, each {"id", "finished", "score",
//                  "time", "shots": [[x, y, value], ...]} (points on the face in its units to one
//                  decimal, a miss -1)
//   plays LEVEL N, plays LEVEL N.FIELD  play N alone (from 0, -1 the newest; null past the
//                  end), or one field of it ("plays lev1 -1.score")
//   group LEVEL N, group LEVEL N.FIELD  the group figures of the level's play N
//                  as the review page shows them, in rings and millimetres to one decimal:
//                  {"holes", "spread", "spreadMm", "meanRadius", "meanRadiusMm", "centreX",
//                  "centreY", "offset", "offsetMm", "advice"}; null for a play without holes
//                  and on a level without a paper face
void addHistoryCommands(Runner& runner, GameRoot& root);

}  // namespace tenring
