#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "events/jewel_type.h"
#include "obstacles/pickups/object_util.h"

namespace engine {
class Json;
class Picture;
class Texture;
}  // namespace engine

namespace tamber {

class JewelInterface;

/// A row of "JewelCfg".
struct JewelItemFromList {
  static void Describe(engine::Fields<JewelItemFromList>& fields);

  int id = 0;
  float mRate = 0;
  int mLimit = 0;
};

struct JewelItem {
  JewelType mType = JewelType::NONE;
  /// Percent.
  float mRate = 0;
  /// A day; 0 is no limit.
  int mLimit = 0;
  /// When the table was loaded.
  int mTodayCount = 0;
};

/// A row of "JewelRewardCfg", or of the server's rewards.
struct JewelReward {
  static void Describe(engine::Fields<JewelReward>& fields);

  float rate = 0;
  std::string rewardInfo;
};

/// The server's record of an event.
struct JewelDate {
  std::string id, title, rewardImageUrl, FragImageUrl, rewards, iconUrl, gameIconUrl, text, isAbel,
      fragmentNames;
  std::shared_ptr<engine::Texture> gameIconTexture;
};

/// The collection event: six kinds of jewel, or pearls in their place, open a reward box. It also tells the
/// coin paths how far apart jewels and fruit lie. The event stays closed until GetJewelData is run.
class JewelManager : public engine::Component, public CoinSpacing {
 public:
  using Image = std::shared_ptr<engine::Texture>;

  static constexpr int typeCount = 6;
  /// Pearls for one missing jewel.
  static constexpr int exchangeRate = 10;
  static constexpr std::array<int, typeCount> demands{1, 1, 1, 1, 1, 1};
  static constexpr const char* kNoActivity = "0000";

  static inline engine::Ref<JewelManager> instance;

  void LoadCfg();
  void LoadCfgR();
  /// NONE when no kind can be drawn.
  JewelType GetRandomItem() const;
  bool OffersJewel() override { return GetRandomItem() != JewelType::NONE; }
  /// "0000_1_3_3_3_3_3": the event and the count of each kind.
  std::string GetJewelStringData() const;

  // Opening the event.
  void Initialize(std::shared_ptr<JewelInterface> host);
  engine::Routine GetJewelData();
  void ParseDate(std::string_view reply);

  // Jewels. Pearls belong to no event.
  /// False when the day's limit refuses them.
  bool AddJewelInGame(JewelType type, int value);
  void AddJewel(JewelType type, int value);
  void AddPearl(int value) { AddJewel(JewelType::PEARL, value); }
  static int GetJewelValue(JewelType type, std::string_view activityId);
  static void SetJewelValue(JewelType type, int value, std::string_view activityId);
  static int GetTodaySelectCount(JewelType type);
  static void SetTodaySelectCount(JewelType type, int value);
  void ResetTodaySelectCount();
  bool CheckIsResetDate() const;
  void resetGetJewelCount() { getJewelCount.assign(jewelItems.size(), 0); }
  const JewelItem* GetItemWithType(JewelType type) const;
  bool IsAvailableType(int row) const;
  bool CheckJewelAvailable() const;

  // The box.
  int GetDamandPearlCount() const;
  bool IsAvailableBox() const;
  bool IsAvailebleBoxWithJewel() const { return GetDamandPearlCount() == 0; }
  void DeductJewelAndPearl(int pearlsUsed);
  /// Empty when the roll passes every row.
  std::string GetRandomJewelRewardItem() const;

  // The daily task.
  void ResetLoginDay();
  void AddCompleteCount();
  int EveryDayTaskCompleteCount() const;
  bool IsCompleteTask() const;

  // A reward is "kind_id[_count]". An unknown one has no name and no sprite.
  std::string GetItemName(std::string_view reward);
  std::string GetItemSpriteName(std::string_view reward);
  std::string GetRewardItemSpriteName(std::string_view reward);
  static std::string GetItemCount(std::string_view reward);
  static std::string GetJewelSpriteName(JewelType type);
  Image GetJewelPic(JewelType type) const;

  // Where the host puts the event's pictures once it has fetched them.
  void onImgLoaded(Image image);
  void FirstJImgLoaded(Image image) { jewelTex[0] = std::move(image); }
  void SecondJImgLoaded(Image image) { jewelTex[1] = std::move(image); }
  void ThirdJImgLoaded(Image image) { jewelTex[2] = std::move(image); }
  void FourthJImgLoaded(Image image) { jewelTex[3] = std::move(image); }
  void FifthJImgLoaded(Image image) { jewelTex[4] = std::move(image); }
  void SixthJImgLoaded(Image image) { jewelTex[5] = std::move(image); }
  void JewelButtonImgLoaded(Image image);
  void RewardImgLoaded(Image image) { RewardTex = rewardShowTex = std::move(image); }

  std::vector<JewelItem> jewelItems;
  std::vector<JewelReward> jRewardItems, jRewardItemsFromLocal;
  /// Gained since resetGetJewelCount, by kind.
  std::vector<int> getJewelCount;

  bool isOpenActivity = false;
  std::string ActivityID = kNoActivity;
  std::optional<JewelDate> mData;
  std::vector<std::string> imageUrls, fragmentRealNames;
  std::array<std::string, 4> taskRewardInfo;

  std::array<Image, typeCount> jewelTex;
  Image JewelButtonTex, RewardTex, rewardShowTex;
  engine::Ref<engine::Picture> mainUIJewelButtonTex;

  bool isFirstOpen = false, isFirstGetJewel = false, isShowJewelResultUI = false;
  /// The streak of days, 1 to 5.
  int loginDay = 0;
  int EverydayTaskCount = 0;
  /// The key of the reward looked up last.
  int spriteID = 0;

 private:
  void WhenCreated() override;
  void OnCfgUpgradeResult(const std::string& name);
  void OnCfgUpgradeResultR(const std::string& name);
  void CloseActivity();
  void OpenActivity(const engine::Json& data);
  void ParseRewards(std::string_view text);
  JewelInterface& Host() const;

  std::shared_ptr<JewelInterface> jewelImpl;
};

}  // namespace tamber
