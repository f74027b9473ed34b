#pragma once

#include "leveldata/record.h"

namespace tamber {

/// What starts a moving obstacle: distance, a trigger box, or a keyframe walk.
enum class ActiveType { 距离激活, 触发器激活, 关键帧激活 };
ENGINE_ENUM(ActiveType, 距离激活, 触发器激活, 关键帧激活)
STORED_AS_NUMBER(ActiveType)

/// Two-point motion in world or in local space.
enum class MoveSpaceType { 相对世界位置移动, 相对局部位置移动 };
ENGINE_ENUM(MoveSpaceType, 相对世界位置移动, 相对局部位置移动)
STORED_AS_NUMBER(MoveSpaceType)

/// Revive in place or at a set point.
enum class ResurrectionType { 原地复活, 自定义点复活 };
ENGINE_ENUM(ResurrectionType, 原地复活, 自定义点复活)
STORED_AS_NUMBER(ResurrectionType)

enum class ObstacleAnimType {
  无,                            ///< none
  待机循环,                      ///< idle loop
  待机循环加距离触发,            ///< idle loop, then a clip by distance
  播放一次加距离触发,            ///< once, then a clip by distance
  距离触发加待机循环,            ///< a clip by distance, then the idle loop
  待机循环加碰撞触发,            ///< idle loop, then a clip on contact
  随机动画,                      ///< random clips
  循环抵达目标点触发,            ///< loop, then a clip on arrival
  距离触发加循环抵达目标点静止,  ///< loop from a distance, still on arrival
  距离触发加随机动画,            ///< a clip by distance, with random clips
  距离触发一个动画,              ///< one clip by distance
  待机列表循环,                  ///< the idle list in turn
  待机循环加距离触发加待机循环,  ///< idle loop, a clip by distance, idle loop again
};
ENGINE_ENUM(ObstacleAnimType, 无, 待机循环, 待机循环加距离触发, 播放一次加距离触发, 距离触发加待机循环,
            待机循环加碰撞触发, 随机动画, 循环抵达目标点触发, 距离触发加循环抵达目标点静止,
            距离触发加随机动画, 距离触发一个动画, 待机列表循环, 待机循环加距离触发加待机循环)
STORED_AS_NUMBER(ObstacleAnimType)

/// Particles start never, by distance, on contact, or at the end of the motion.
enum class ParticleType { 无, 距离触发, 碰撞触发, 移动到终点触发 };
ENGINE_ENUM(ParticleType, 无, 距离触发, 碰撞触发, 移动到终点触发)
STORED_AS_NUMBER(ParticleType)

/// Whether an obstacle replaces the camera's settings and restores them afterwards.
enum class CameraParamType { 无, 替换相机参数加自动恢复 };
ENGINE_ENUM(CameraParamType, 无, 替换相机参数加自动恢复)
STORED_AS_NUMBER(CameraParamType)

/// An event fires when the clip has finished, or at a corner of the line.
enum class BrokenLineType { 动画播放完触发, 折点触发 };
ENGINE_ENUM(BrokenLineType, 动画播放完触发, 折点触发)
STORED_AS_NUMBER(BrokenLineType)

/// A walk loop alone, or followed by a keyframe clip.
enum class KeyframeAnimType { 行走循环, 行走循环加关键帧动画 };
ENGINE_ENUM(KeyframeAnimType, 行走循环, 行走循环加关键帧动画)
STORED_AS_NUMBER(KeyframeAnimType)

/// Two-point or spline motion.
enum class ObstacleContainerType { 两点移动, 曲线移动 };
ENGINE_ENUM(ObstacleContainerType, 两点移动, 曲线移动)
STORED_AS_NUMBER(ObstacleContainerType)

/// Pickups laid along a curve or by hand.
enum class SpawnGroupType { 曲线, 手动 };
ENGINE_ENUM(SpawnGroupType, 曲线, 手动)
STORED_AS_NUMBER(SpawnGroupType)

/// A group shows at the map's distance, at its own, or through its trigger box.
enum class SpawnGroupTriggerType { 默认距离激活, 自定义距离激活, 触发器激活 };
ENGINE_ENUM(SpawnGroupTriggerType, 默认距离激活, 自定义距离激活, 触发器激活)
STORED_AS_NUMBER(SpawnGroupTriggerType)

/// All together or one after another.
enum class SpawnGroupShowType { 同时出现, 顺序出现 };
ENGINE_ENUM(SpawnGroupShowType, 同时出现, 顺序出现)
STORED_AS_NUMBER(SpawnGroupShowType)

/// A pickup appears in place, falls evenly, or flies a parabola.
enum class SpawnGroupEffectType { 原地生成, 匀速下落, 抛物线 };
ENGINE_ENUM(SpawnGroupEffectType, 原地生成, 匀速下落, 抛物线)
STORED_AS_NUMBER(SpawnGroupEffectType)

/// Obstacle, pickup, prop.
enum class SpawnType { 障碍物, 收集物, 道具 };
ENGINE_ENUM(SpawnType, 障碍物, 收集物, 道具)
STORED_AS_NUMBER(SpawnType)

/// A camera zone serves its own scheme or all of them.
enum class CameraRecorderType { 仅适用当前障碍方案, 适用于所有障碍方案 };
ENGINE_ENUM(CameraRecorderType, 仅适用当前障碍方案, 适用于所有障碍方案)
STORED_AS_NUMBER(CameraRecorderType)

}  // namespace tamber
