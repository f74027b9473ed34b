/*
 * Declares the plain data of enemy encounters, with the values that many fields hold until
 * something sets them. EnemyControlData is the centre: it has the general settings of an enemy
 * plus pointers to six crossing records, of which crossType picks the one that is stored. The
 * boss, stop and obstacle records stand apart, and nothing here links them to it. Each record
 * names its stored fields in ListFields, defined in the source file, so a new member needs an
 * entry there too.
 */
#pragma once

// Enemies, bosses and defence waves. They are part of the format, but no road piece holds them.

#include "leveldata/record.h"

namespace tamber {

/// Charge the runner, flee, or hold its distance.
enum class BackEnemyAttackType { 冲向主角, 逃跑, 持续僵持 };
// The enumerators take 0, 1 and 2 from their order, and the macro names them a second time, so a
// change to one list has to be made in both.
ENGINE_ENUM(BackEnemyAttackType, 冲向主角, 逃跑, 持续僵持)

/// Charge and attack, follow a curve peacefully, or stand.
enum class DefendEnemyMoveType { 冲向主角攻击, 曲线移动不攻击, 静止 };
ENGINE_ENUM(DefendEnemyMoveType, 冲向主角攻击, 曲线移动不攻击, 静止)

/// Stay in the air, or land and move on.
enum class DontMeetEnemyMoveType { 仅空中移动, 空中落地移动 };
ENGINE_ENUM(DontMeetEnemyMoveType, 仅空中移动, 空中落地移动)

struct MeetEnemyBaseData : Record<MeetEnemyBaseData> {
  void ListFields(RecordFields& fields) const override;

  // Two entries by default, 40 and 50. The other crossing records that have this list start with
  // the same pair.
  NullableList<float> backDistance{40, 50};
  float meetSpeed = 20;
};
struct MeetEnemyFactory : DefaultDataSerializableFactory<MeetEnemyBaseData> {};

// Matches MeetEnemyBaseData field for field, defaults included. Which of the two an enemy stores
// depends on crossType: 0 for that one, 4 for this.
struct StaticEnemyBaseData : Record<StaticEnemyBaseData> {
  void ListFields(RecordFields& fields) const override;

  NullableList<float> backDistance{40, 50};
  float meetSpeed = 20;
};
struct StaticEnemyFactory : DefaultDataSerializableFactory<StaticEnemyBaseData> {};

// Has no backDistance or meetSpeed; it holds a run curve and an exit curve instead, each with its
// own speed.
struct DontMeetEnemyBaseData : Record<DontMeetEnemyBaseData> {
  void ListFields(RecordFields& fields) const override;

  DontMeetEnemyMoveType moveType{};
  Vector3 exitStartPos{0, 0, 20};
  Quaternion exitStartRot = Quaternion::kZero;
  // With exitStartPos at x 0 and z 20, the default exit covers 10 units towards negative x and
  // leaves z unchanged.
  Vector3 exitEndPos{-10, 0, 20};
  Quaternion exitEndRot = Quaternion::kZero;
  NullableList<Vector3> runBezierPointsPos;
  NullableList<Quaternion> runBezierPointsRot;
  NullableList<Vector3> exitBezierPointsPos;
  NullableList<Quaternion> exitBezierPointsRot;
  float moveSpeed = 30;
  float runSpeed = 30;
  float exitSpeed = 30;
};
struct DontMeetEnemyFactory : DefaultDataSerializableFactory<DontMeetEnemyBaseData> {};

// Here moveSpeed and runSpeed start at 0, not at 30 as in DontMeetEnemyBaseData, while meetSpeed
// still starts at 20.
struct RunAfterEnemyBaseData : Record<RunAfterEnemyBaseData> {
  void ListFields(RecordFields& fields) const override;

  float stillDuration = 0;
  float stillDistance = 0;
  float moveSpeed = 0;
  float runSpeed = 0;
  NullableList<float> backDistance{40, 50};
  float meetSpeed = 20;
  bool isHurtAlongTrack = false;
};
struct RunAfterEnemyFactory : DefaultDataSerializableFactory<RunAfterEnemyBaseData> {};

struct BackEnemyBaseData : Record<BackEnemyBaseData> {
  void ListFields(RecordFields& fields) const override;

  BackEnemyAttackType attackType{};
  float stopDistance = 0;
  float backtotalDistance = 0;
  NullableList<float> backDistance{40, 50};
  float meetSpeed = 20;
};
struct BackEnemyFactory : DefaultDataSerializableFactory<BackEnemyBaseData> {};

// The one crossing record with backDistance but no meetSpeed. Its end pose, runEndPos and
// runEndRot, is stored apart from the curve points.
struct DefendEnemyBaseData : Record<DefendEnemyBaseData> {
  void ListFields(RecordFields& fields) const override;

  float appearTime = 0;
  float attackFrequency = 0;
  DefendEnemyMoveType moveType{};
  bool openMoveType = false;
  bool isTimeLocked = false;
  bool isHitObstacle = false;
  float moveSpeed = 0;
  Vector3 runEndPos;
  Quaternion runEndRot = Quaternion::kZero;
  NullableList<Vector3> runBezierPointsPos;
  NullableList<Quaternion> runBezierPointsRot;
  NullableList<float> backDistance{40, 50};
  bool waitAfterShow = false;
  float waitAfterShowTime = 0;
  bool isSkillProtected = false;
};
struct DefendEnemyFactory : DefaultDataSerializableFactory<DefendEnemyBaseData> {};

struct EnemyDeadBackData : Record<EnemyDeadBackData> {
  void ListFields(RecordFields& fields) const override;

  NullableText animationName;
  // A single distance here, where crossing records such as MeetEnemyBaseData keep a list under the
  // same name.
  float backDistance = 0;
};
struct EnemyDeadBackFactory : DefaultDataSerializableFactory<EnemyDeadBackData> {};

struct EnemyControlData : Record<EnemyControlData> {
  void ListFields(RecordFields& fields) const override;
  // Overridden because the field list names all six crossing records while only one of them is to
  // be stored.
  void Serialize(DataSerializer& dataSerializer) override;

  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  /// Which of the six crossing records is stored.
  int crossType = 0;
  int moveType = 0;
  bool isHurtInterrupt = true;
  int actionType = 0;
  int enemyId = 0;
  int level = 0;
  int HP = 0;
  float appearTime = 0;
  float distance = 0;
  float trackLength = 0;
  float trackHeight = 0;
  float trackShift = 0;
  Vector3 startPos;
  Quaternion startRot = Quaternion::kZero;
  Vector3 startScale{1, 1, 1};
  Vector3 endPos;
  Quaternion endRot = Quaternion::kZero;
  int curIndex = 0;
  float deltaDistance = 0;
  NullableList<Vector3> bezierPointsPos;
  NullableList<Quaternion> bezierPointsRot;
  float startSpeed = 0;
  float totalTime = 0;
  NullableList<int> standAniId;
  float standDelay = 0;
  bool lookPlayer = false;
  bool isBombSelf = false;
  int specialRate = 0;
  bool needCheckGround = false;
  // Six pointers, null until set, in the order that crossType counts: 0 here, up to 5 for
  // defendEnemy. The numbering comes from the order in ListFields and not from this declaration,
  // so keep the two alike.
  std::shared_ptr<MeetEnemyBaseData> meetEnemy;
  std::shared_ptr<DontMeetEnemyBaseData> dontMeetEnemy;
  std::shared_ptr<RunAfterEnemyBaseData> runAfterEnemy;
  std::shared_ptr<BackEnemyBaseData> backEnemy;
  std::shared_ptr<StaticEnemyBaseData> staticEnemy;
  std::shared_ptr<DefendEnemyBaseData> defendEnemy;
  // Being a list, it is stored whatever crossType says.
  NullableList<EnemyDeadBackData> enemyDeadBack;
  int movePathType = 0;
  float holdtime = 0;
  // PointA and PointB start 4 units apart along z, at 2 and -2, centred on the origin.
  Vector3 PointA{0, 0, 2};
  Vector3 PointB{0, 0, -2};
  Vector3 pointA;
  Vector3 pointB;
  float Speed = 0;
  bool isLoop = false;
  bool AutoClose = false;
  NullableList<Vector3> splineNodePos;
  NullableList<Quaternion> splineNodeRot;
  bool useFlyAnims = false;
  bool needDropToGroundWhenDie = false;
  bool needFaceToPlayer = false;
  bool useOwnBeAttackDistance = false;
  float beAttackDistance = 0;
  bool useOwnRecycleDistance = false;
  float recycleDistance = 0;
  bool needStopDefendWhenDie = false;
  bool isPushEnemy = false;
  bool UseSelfHPConfig = false;
  // True by default, unlike the flag of the same name in DefendEnemyStopData.
  bool isPauseEnemy = true;
};
struct EnemyControlFactory : DefaultDataSerializableFactory<EnemyControlData> {};

struct BossAttackRandomData : Record<BossAttackRandomData> {
  void ListFields(RecordFields& fields) const override;

  int id = 0;
  int probability = 0;
};
struct BossAttackRandomFactory : DefaultDataSerializableFactory<BossAttackRandomData> {};

struct BossControlData : Record<BossControlData> {
  void ListFields(RecordFields& fields) const override;

  Vector3 localPos;
  Quaternion localRot = Quaternion::kZero;
  Vector3 localScale;
  int bossId = 0;
  int HP = 1;
  float distance = 0;
  int curIndex = 0;
  float deltaDistance = 0;
  float trackLength = 0;
  float trackHeight = 0;
  // Both attack tables use the same entry type, an id with an integer probability. Nothing in
  // these types makes the probabilities of a table add up to a fixed total.
  NullableList<BossAttackRandomData> bossAttackRandom;
  NullableList<BossAttackRandomData> bossAngryAttackRandom;
  float angryHpRate = 0;
  float playerDistance = 0;
  float showDelay = 0;
};
struct BossControlFactory : DefaultDataSerializableFactory<BossControlData> {};

struct DefendEnemyStopData : Record<DefendEnemyStopData> {
  void ListFields(RecordFields& fields) const override;

  int maxEnemyCount = 0;
  Vector3 localPosition;
  bool justStopPlayer = false;
  float distance = 0;
  float stopPlayerTime = 0;
  bool isPauseEnemy = false;
};
struct DefendEnemyStopFactory : DefaultDataSerializableFactory<DefendEnemyStopData> {};

// Run, exit and hit each have a speed and a curve of positions and rotations; the stop, exit and
// hit points are stored as separate poses.
struct DefendEnemyObstacleData : Record<DefendEnemyObstacleData> {
  void ListFields(RecordFields& fields) const override;

  int obstacleID = 0;
  float appearTime = 0;
  float waitTime = 0;
  float runSpeed = 0;
  float exitSpeed = 0;
  float hitSpeed = 0;
  bool isChangeDir = true;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 stopPointPos;
  Quaternion stopPointRot = Quaternion::kZero;
  Vector3 exitPointPos;
  Quaternion exitPointRot = Quaternion::kZero;
  Vector3 hitPointPos;
  Quaternion hitPointRot = Quaternion::kZero;
  NullableList<Vector3> runBezierPointsPos;
  NullableList<Quaternion> runBezierPointsRot;
  NullableList<Vector3> exitBezierPointsPos;
  NullableList<Quaternion> exitBezierPointsRot;
  NullableList<Vector3> hitBezierPointsPos;
  NullableList<Quaternion> hitBezierPointsRot;
  bool dontExit = false;
  bool RotWhenHited = false;
  // Stored besides localRotation, not in place of it.
  Quaternion Rot_localRotation = Quaternion::kZero;
  float rotAngle = 50;
  float rotSpeed = 0;
  float rotAccSpeed = 0;
  bool hideAfterHitFin = false;
  float waitForAniTime = 0;
  NullableText waitSpecialAniName;
};
struct DefendEnemyObstacleFactory : DefaultDataSerializableFactory<DefendEnemyObstacleData> {};

}  // namespace tamber
