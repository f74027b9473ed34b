/*
 * Defines the field lists of the enemy, boss and defence records, and the one custom Serialize
 * among them. EnemyControlData points to six crossing records but stores only the one that its
 * crossType selects, so its Serialize walks the field layout and skips the other five. The order
 * of names in its ListFields therefore decides which record a cross type means.
 */
#include "leveldata/records/enemy_records.h"

#include "leveldata/record_fields.h"

namespace tamber {

LEVEL_RECORD(MeetEnemyBaseData, MeetEnemyFactory, backDistance, meetSpeed)

LEVEL_RECORD(StaticEnemyBaseData, StaticEnemyFactory, backDistance, meetSpeed)

LEVEL_RECORD(DontMeetEnemyBaseData, DontMeetEnemyFactory, moveType, exitStartPos, exitStartRot, exitEndPos,
             exitEndRot, runBezierPointsPos, runBezierPointsRot, exitBezierPointsPos, exitBezierPointsRot,
             moveSpeed, runSpeed, exitSpeed)

LEVEL_RECORD(RunAfterEnemyBaseData, RunAfterEnemyFactory, stillDuration, stillDistance, moveSpeed, runSpeed,
             backDistance, meetSpeed, isHurtAlongTrack)

LEVEL_RECORD(BackEnemyBaseData, BackEnemyFactory, attackType, stopDistance, backtotalDistance, backDistance,
             meetSpeed)

LEVEL_RECORD(DefendEnemyBaseData, DefendEnemyFactory, appearTime, attackFrequency, moveType, openMoveType,
             isTimeLocked, isHitObstacle, moveSpeed, runEndPos, runEndRot, runBezierPointsPos,
             runBezierPointsRot, backDistance, waitAfterShow, waitAfterShowTime, isSkillProtected)

LEVEL_RECORD(EnemyDeadBackData, EnemyDeadBackFactory, animationName, backDistance)

LEVEL_RECORD(BossAttackRandomData, BossAttackRandomFactory, id, probability)

LEVEL_RECORD(BossControlData, BossControlFactory, localPos, localRot, localScale, bossId, HP, distance,
             curIndex, deltaDistance, trackLength, trackHeight, bossAttackRandom, bossAngryAttackRandom,
             angryHpRate, playerDistance, showDelay)

LEVEL_RECORD(DefendEnemyStopData, DefendEnemyStopFactory, maxEnemyCount, localPosition, justStopPlayer,
             distance, stopPlayerTime, isPauseEnemy)

LEVEL_RECORD(DefendEnemyObstacleData, DefendEnemyObstacleFactory, obstacleID, appearTime, waitTime, runSpeed,
             exitSpeed, hitSpeed, isChangeDir, localPosition, localRotation, localScale, stopPointPos,
             stopPointRot, exitPointPos, exitPointRot, hitPointPos, hitPointRot, runBezierPointsPos,
             runBezierPointsRot, exitBezierPointsPos, exitBezierPointsRot, hitBezierPointsPos,
             hitBezierPointsRot, dontExit, RotWhenHited, Rot_localRotation, rotAngle, rotSpeed, rotAccSpeed,
             hideAfterHitFin, waitForAniTime, waitSpecialAniName)

LEVEL_FACTORY(EnemyControlFactory)
void EnemyControlData::ListFields(RecordFields& fields) const {
  // The crossing records must keep this order: meetEnemy is 0, dontMeetEnemy 1, runAfterEnemy 2,
  // backEnemy 3, staticEnemy 4 and defendEnemy 5. Another single record placed ahead of them would
  // shift the numbers. enemyDeadBack is a list and takes no number.
  STORED_FIELDS(localPosition, localRotation, crossType, moveType, isHurtInterrupt, actionType, enemyId,
                level, HP, appearTime, distance, trackLength, trackHeight, trackShift, startPos, startRot,
                startScale, endPos, endRot, curIndex, deltaDistance, bezierPointsPos, bezierPointsRot,
                startSpeed, totalTime, standAniId, standDelay, lookPlayer, isBombSelf, specialRate,
                needCheckGround, meetEnemy, dontMeetEnemy, runAfterEnemy, backEnemy, staticEnemy, defendEnemy,
                enemyDeadBack, movePathType, holdtime);
  // Stored files end these four keys with a space.
  fields.Add("PointA", PointA).key = "PointA ";
  fields.Add("PointB", PointB).key = "PointB ";
  // These differ from PointA and PointB only in the case of the first letter, and are fields of
  // their own.
  STORED_FIELDS(pointA, pointB);
  fields.Add("Speed", Speed).key = "Speed ";
  fields.Add("isLoop", isLoop).key = "isLoop ";
  STORED_FIELDS(AutoClose, splineNodePos, splineNodeRot, useFlyAnims, needDropToGroundWhenDie,
                needFaceToPlayer, useOwnBeAttackDistance, beAttackDistance, useOwnRecycleDistance,
                recycleDistance, needStopDefendWhenDie, isPushEnemy, UseSelfHPConfig, isPauseEnemy);
}

// With crossType 3 the count passes the records at 0 to 2, keeps backEnemy and drops the last two.
// A crossType outside 0 to 5 matches nothing: no crossing record is handled, while the other
// fields still are.
void EnemyControlData::Serialize(DataSerializer& dataSerializer) {
  // The only single records are the crossing records, listed in the order of their cross types.
  int crossing = 0;
  // The count also rises for skipped records, since it is a position in the layout and not a tally
  // of what was stored.
  for (const RecordField& field : Layout()) {
    if (field.shape == RecordField::Shape::Record) {
      const bool isOwnCrossing = crossing == crossType;
      ++crossing;
      if (!isOwnCrossing) continue;
    }
    // Fields that are not single records all get here, in layout order. The loop does not test
    // whether the chosen crossing record's pointer is set.
    field.serialize(dataSerializer, field, field.In(*this));
  }
}

}  // namespace tamber
