#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace tamber {

/// What can be tried: only roles.
enum class OnTrialType { 人物 = 1 };
ENGINE_ENUM(OnTrialType, 人物)

/// A row of "OnTrialConfig".
struct OnTrialData {
  static void Describe(engine::Fields<OnTrialData>& fields);

  void Init();
  const std::vector<int>& GetOnTrialIdList() const { return m_OnTrialIdList; }

  int onTrialType = 1;
  /// "100,101", which Init reads into the list.
  std::string onTrialIds;
  std::vector<int> m_OnTrialIdList;
};

/// Lends the player a role for one run, each role once a day.
class OnTrialManager : public engine::Component {
 public:
  static constexpr std::string_view ONTRIALCONFIGNAME = "OnTrialConfig";

  static inline engine::Ref<OnTrialManager> instance;
  /// Writes a sample table.
  static bool CreateXml();

  void Initialize();
  void LoadConfig();
  /// Whether it can still be tried today.
  bool CheckIsOnTrial(OnTrialType type, int roleId) const;
  void SetOnTrial(OnTrialType type, int roleId);
  /// Gives the player's own role back.
  void OnTrialEnd(OnTrialType type);
  void ClearOnTrial() { m_CurOnTrial[OnTrialType::人物] = -1; }

  // The daily marks: 1 is tried.
  static int GetTrailTime(OnTrialType type, int roleId);
  static void SaveTrialTime(OnTrialType type, int roleId, int value);
  void InitTrialTime() const;

  /// -1 for none.
  std::map<OnTrialType, int> m_CurOnTrial;

 private:
  void WhenCreated() override;
  void OnLoadConfig(const std::string& name);

  std::map<OnTrialType, std::vector<int>> m_DicOnTrialConfig;
};

}  // namespace tamber
