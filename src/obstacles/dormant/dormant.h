#pragma once

#include "engine/scene/component.h"

namespace tamber {

// Pieces that no scene uses at present.

/// The table of opponents for a fruit fight.
class OppnnentManager : public engine::Component {
 public:
  struct OpponentInfo {
    static void Describe(engine::Fields<OpponentInfo>& fields);

    int OpponentLife = 1;
    float limitMinTime = 20;
    float LimitMaxTime = 30;
  };

  static void Describe(engine::Fields<OppnnentManager>& fields);
  static inline engine::Ref<OppnnentManager> self;

  // These throw for an index outside the table.
  int getCurOpponentLife(int index) const { return configs.at(index).OpponentLife; }
  float getCurLimitMinTime(int index) const { return configs.at(index).limitMinTime; }
  float getCurLimitMaxTime(int index) const { return configs.at(index).LimitMaxTime; }

  // Each is false when its file cannot be written or read.
  /// Writes an empty form, unless there is a file.
  static bool creadOpponentCFG();
  bool CreateOpponentCFG() const;
  bool loadOpponentCFG();

  std::vector<OpponentInfo> configs;
  /// A single record that older scenes carry beside the table; nothing reads it.
  OpponentInfo opponentiffo;

 private:
  void WhenCreated() override { self = this; }
};

/// Shows the mission texts of the data folder, with their escapes decoded.
class JsonConfigReader : public engine::Component {
 public:
  void readJson(const std::string& filePath);
  /// Decodes each backslash that is followed by "u" and four hexadecimal digits.
  static std::string uncode(std::string_view text);
  /// Decodes the numbers of "//u4f60//u597d". One that is not a number gives an error's text instead.
  static std::string UnicodeToString(std::string_view text);

  std::string str;

 private:
  void WhenStarted() override;
  void Step() override;
};

/// The state of a fruit fight, of which only the clock runs.
class FruitFight : public engine::Component {
 public:
  enum class pathType { toHealthBar, toOpponent, toScoreBar, toHongBaoBtn };

  static void Describe(engine::Fields<FruitFight>& fields);
  static inline engine::Ref<FruitFight> self;

  bool isFruitFightActived = false;
  int PlayersDefeated = 0;
  std::vector<engine::Ref<engine::SceneObject>> paths;
  engine::Ref<engine::SceneObject> path;
  pathType path_type{};
  float time = 0;
  float throwCD = 0;

 private:
  void WhenCreated() override { self = this; }
  void Step() override { time += engine::DeltaTime(); }
};
ENGINE_ENUM(FruitFight::pathType, toHealthBar, toOpponent, toScoreBar, toHongBaoBtn)

class PhysicControl : public engine::Component {};

/// A sample record ("ceshi" is test) for trying out XML saves.
struct CeshiData {
  static void Describe(engine::Fields<CeshiData>& fields);

  std::string Ceshi1, Ceshi2;
  float Ceshi3 = 0;
  int Ceshi4 = 0;
};

}  // namespace tamber
