#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamber {

class Item;

/// What the server's package list said. Until TovarinSDK::OnGotPackageListData every getter gives its
/// default.
class ServerData {
 public:
  // The default is also for a text that does not parse.
  static int GetIntParam(std::string_view key, int defaultValue);
  static float GetFloatParam(std::string_view key, float defaultValue);
  static std::string GetStringParam(std::string_view key, std::string_view defaultValue);
  /// Switches are whole numbers, on above 0.
  static bool GetBoolParam(std::string_view key, bool defaultValue);

  static inline std::map<std::string, std::string, std::less<>> Dynamicparams;

  static inline std::vector<std::vector<int>> TresureBoxDropTable1;
  static inline std::vector<std::vector<int>> TresureBoxDropTable2;
  static inline std::vector<std::vector<int>> TresureBoxDropTable3;
  /// Boxes by level.
  static inline std::vector<int> TresureBoxNumTable;
  /// Null where the server sent an empty entry.
  static inline std::vector<std::shared_ptr<Item>> TresureBoxItemTable;
  static inline std::vector<float> lotteryProperties;

  static inline int showResurrectGiftType = 0;
  /// Percent.
  static inline int showResurrectGiftRate = 0;
  static inline bool isShowResurrectCloseBtn = false;
  static inline std::vector<std::string> initAddPages;
  static inline std::vector<int> autoPayPropLevelIds;
};

}  // namespace tamber
