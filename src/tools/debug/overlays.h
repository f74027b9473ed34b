#pragma once

// On-screen aids that a developer puts into a scene.

#include <array>

#include "engine/math/shapes.h"
#include "engine/scene/component.h"
#include "obstacles/dormant/dormant.h"

namespace tamber {

/// The pieces around the runner, or the distance run.
enum class DebugType { 地图信息, 奔跑距离 };
ENGINE_ENUM(DebugType, 地图信息, 奔跑距离)

class DebugMapInfo : public engine::Component {
 public:
  static void Describe(engine::Fields<DebugMapInfo>& fields);
  std::vector<std::string> Lines() const;

  DebugType type = DebugType::地图信息;

 private:
  void Step() override;
};

/// Buttons that slow the game down, speed it up and switch the fog.
class TimeScaleTest : public engine::Component {
 public:
  static constexpr float SCREEN_WIDTH = 720;
  static constexpr float SCREEN_HEIGHT = 1280;

 private:
  void WhenCreated() override;
  void Step() override;
  bool Button(float x, float y, std::string text) const;

  float widthRate = 1;
  float heightRate = 1;
};

struct UserData {
  static void Describe(engine::Fields<UserData>& fields);

  CeshiData _iUser;
};

/// Tries the XML mapper out: two buttons save a record to a file, one XML text a line, and load it again.
class XmlOperator : public engine::Component {
 public:
  static constexpr std::string_view _FileName = "CeshiData.xml";

  static std::string SerializeObject(const UserData& data);
  static UserData DeserializeObject(std::string_view text);

  /// Leaves an existing file alone.
  void FirstSave();
  void Save(std::string first, std::string second, float number, int count);
  /// Line k goes into slot k.
  void Load();

  std::array<UserData, 10> myData;
  bool ShowData = false;

 private:
  void WhenCreated() override;
  void WhenStarted() override { FirstSave(); }
  void Step() override;
  std::string Path() const;
  void Write(const CeshiData& record, int lines) const;

  std::string _FileLocation;
};

}  // namespace tamber
