#pragma once

#include "engine/ui/controls.h"
#include "shop/adverts/advert_sdk.h"
#include "ui/iptv_panel.h"

namespace tamber {

enum class PromotionType { ICON, BANNER };
ENGINE_ENUM(PromotionType, ICON, BANNER)

/// The role panel, the top and the button of the level list, the revive offer and the result.
enum class PromotionPos { NONE, 选人界面, 关卡选择顶部, 关卡选择按钮, 复活界面, 结算界面 };
ENGINE_ENUM(PromotionPos, NONE, 选人界面, 关卡选择顶部, 关卡选择按钮, 复活界面, 结算界面)

/// An entry with the pictures that have been downloaded for it.
struct PromotionDataVO : PromotionEntry {
  explicit PromotionDataVO(PromotionEntry entry) : PromotionEntry(std::move(entry)) {}
  std::string ToString() const;
  const std::shared_ptr<engine::Texture>& Face(PromotionType type) const {
    return type == PromotionType::BANNER ? bannerTexture : iconTexture;
  }

  std::shared_ptr<engine::Texture> iconTexture, imgTexture, bannerTexture;
  /// All three downloads have ended, well or not.
  bool isDone = false;
};

/// Promotes other apps on iOS, once the player has started more than two runs.
class PromotionManager : public engine::Component {
 public:
  using Entry = std::shared_ptr<PromotionDataVO>;

  /// Attempts for each picture.
  static constexpr int ERROR_COUNT = 3;
  static void Describe(engine::Fields<PromotionManager>& fields);
  static inline engine::Ref<PromotionManager> instance;
  static void OpenUrl(int position, const Entry& entry);
  /// The picture of a download's answer; null for a failure or a server's placeholder.
  static std::shared_ptr<engine::Texture> PictureIn(const std::string& error, const std::string& bytes);

  void Initialize();
  bool CheckIsPromotion();
  /// A random one of those that have the pictures, or null.
  Entry GetPromontion(PromotionType type, bool hasDetail) const;
  /// Calls back after each picture that arrives.
  void StartDownImg(Entry entry, CallBack_Void callback);
  void LoadDataCallback(const std::vector<PromotionEntry>& list);
  /// Takes at most two entries of a JSON array.
  void LoadDataCallback2(const std::string& json);

  /// The editor's entries.
  std::string testData;
  std::vector<Entry> data;
  Entry dataVO;
  bool Is_ShowPromotion = true;

 private:
  void WhenCreated() override;
  engine::Routine DownImg(std::vector<Entry> entries);
  engine::Routine DownImgLater(Entry entry, CallBack_Void callback);

  bool isLoadData = false;
};

/// An icon or a banner of a promoted app, hidden until its picture has come. Its template is "kit/promotion".
class PromotionBtn : public engine::Component {
 public:
  static void Describe(engine::Fields<PromotionBtn>& fields);
  static inline engine::Ref<PromotionBtn> instance;

  void OnBtnClick();

  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Picture> img;
  PromotionPos pos = PromotionPos::NONE;
  PromotionType btnType = PromotionType::ICON;
  /// A tap opens the detail page first.
  bool hasDetail = false;
  PromotionManager::Entry data;

 private:
  void WhenCreated() override { instance = this; }
  void WhenEnabled() override;
  void Init();
  void OnPromotions(const std::optional<std::vector<PromotionEntry>>& list);
  void Download(PromotionManager::Entry entry);
  void OnPicture();
};

/// The large picture of a promoted app.
class PromotionDetailUI : public IptvPanel {
 public:
  static constexpr const char* Name = "PromotionDetailUI";
  static void Describe(engine::Fields<PromotionDetailUI>& fields);
  static inline engine::Ref<PromotionDetailUI> instance;
  static void OpenUI(PromotionPos position, PromotionManager::Entry entry);
  static void Close();

  void SetData(PromotionPos position, PromotionManager::Entry entry);
  void OnClickOpen();
  void OnClose() { Close(); }

  engine::Ref<engine::Picture> img;

 private:
  void WhenCreated() override { instance = this; }

  PromotionPos pos = PromotionPos::NONE;
  PromotionManager::Entry data;
};

}  // namespace tamber
