// Every message that the native side can send, the server's "updateList", the body of an "updateFile", and
// the answers that reach the game other than as messages: the collection event's data ("collectionData"), the
// promotion list ("promotions") and a promotion picture ("promotionPicture"), and the app store's answer to a
// purchase ("storeResult"). An input is a message's name, a line break and its text. An updated file's text
// starts with one byte that picks the file, from "0" on; a store answer's with "0" for a delivery of the
// product that follows and anything else for a failure with that error.
//
// The messages are read from the components of kReceivers, so a new handler is covered as soon as it is
// listed there. A reply that only reaches its reader after a request needs a line in MakeRequests, and a
// seed.

#include <cstdlib>
#include <filesystem>

#include "engine/core/environment.h"
#include "engine/core/type.h"
#include "engine/io/json.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "events/drops/item_drop_mgr.h"
#include "events/drops/jewel_manager.h"
#include "events/redpackets/prize_hubs.h"
#include "fuzz.h"
#include "gameflow/menu/side_panels.h"
#include "gameflow/revive/resurrection_ui.h"
#include "online/configupdate/config_update_manager.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/competition_manager.h"
#include "online/ranks/rank_bridge.h"
#include "online/ranks/rank_manager.h"
#include "platform/ios/ios_sdk_manager.h"
#include "platform/server_data.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "shop/adverts/promotion.h"
#include "shop/adverts/video_services.h"
#include "shop/payment/ios_payment_manager.h"
#include "shop/payment/mission_order_logic.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"

namespace {

using namespace tamber;
namespace fs = std::filesystem;

constexpr int kStartUpFrames = 900;
constexpr const char* kReceivers[] = {TovarinManager::kObjectName, IOSSDK::kObjectName,
                                      JavaInterface::kObjectName, MissionOrderLogic::kObjectName};

/// Has every class and accepts every call.
struct SilentHost : engine::NativeHost {
  bool HasClass(std::string_view) const override { return true; }
  engine::NativeValue CallStatic(std::string_view, std::string_view,
                                 const engine::NativeArguments&) override {
    return {};
  }
  engine::NativeValue CallEntry(std::string_view, const engine::NativeArguments&) override { return {}; }
};

struct OnlineDevice : PaymentService {
  bool HasNetwork() const override { return true; }
};

/// Keeps the readers of the last purchase, so that an input can answer it as often as it likes.
struct ListeningStore : AppStore {
  bool CanMakePayments() const override { return true; }
  void Purchase(const std::string&, int, Delivery delivered, CallBack_Void_S failed) override {
    delivery = std::move(delivered);
    failure = std::move(failed);
  }

  Delivery delivery;
  CallBack_Void_S failure;
};

/// Asks about the last toy card as the result screen does.
struct ResultScreen : engine::Entity, IOpenBox {
  void SendCardToServer() override {
    ++questions;
    TovarinSDK::getPuzzlePieceData(&ItemDropMgr::ServerCallback);
  }
  void ShowAnim(const std::vector<Drop>&, const std::vector<std::string>&) override {}

  int questions = 0;
};

/// One video request, however often it is answered, gives one reward.
int videoRewards = 0;

struct Message {
  engine::Ref<engine::SceneObject> receiver;
  std::string name;
};

void MakeRequests() {
  RankManager::instance->GetGameRank({});
  ChallengeManager::instance->GetRankData("2");
  ChallengeManager::instance->PKBaoming("2");
  ChallengeManager::instance->GetSinglePKData();
  CompetitionManager::Instance()->getCompetitionData({});
  // The platform's answers reach the game's own readers, which may have gone on since they asked.
  ChallengeManager::instance->SetPlayerNickName("fuzz");
  TovarinSDK::CallCommonMethod("fuzz", engine::Json(), [](const std::string&) {});

  // The box opening asks about the last toy card only when fifteen are owned and its roll says so.
  static ResultScreen screen;
  for (int card = 0; card < 15; ++card) ItemDropMgr::SetCard(card / 4, card % 4, 1);
  for (int opening = 0; opening < 1000 && screen.questions == 0; ++opening) {
    ItemDropMgr::LevelInit();
    ItemDropMgr::ownBox = 30;
    ItemDropMgr::OpenBox(screen);
  }
  Require(screen.questions == 1, "the box opening asks about the last toy card");

  AndroidFreeVideoManager::Cur_PushType = AndroidPushType::视频和插屏;
  AndroidFreeVideoManager::PlayVideo(0, [](bool played) { videoRewards += played; });
  AndroidFreeVideoManager::PlayInterstitial(0, [](bool) {});

  // The panels that read answers themselves: the toy hub's ranks, the activity page's goods and the revive
  // offer's beat rate. The revive panel asks only after a run, so its reader is put in place by hand, and
  // each answer finds the panel still waiting for one.
  ToyRewardUI::Show();
  ActivityIntroduceUI::Show();
  const auto revive = GameHelper::ShowPanelCustom<ResurrectionUI>(UIPanelNames::RESURRECTIONUI, 0);
  MosslingTovarinCallBack::OnGotBeatRatCallback = [revive](const std::string& answer) {
    if (!revive) return;
    revive->objBackUp->SetActive(true);
    revive->onGotBeatOver(answer);
  };

  engine::Env().platform = engine::Platform::IPhone;
  const engine::Ref<IOSSDKManager> manager = IOSSDKManager::instance();
  IOSSDK::InitGameCenter({manager.Get(), &IOSSDKManager::initSDK});
  manager->GetIOSGameCenterFriends({});
  IOSSDK::ShowAdAndVideo(0, [](bool, int, AdResultCode, float) {});
  IOSSDK::ShowDomobVideo(0, [](const std::string&) {});
  AppStore::current = std::make_shared<ListeningStore>();
  PaymentSDK::instance->startPayment(1);
  engine::Env().platform = engine::Platform::Android;
}

std::vector<Message> StartGame() {
  std::string folder = fs::temp_directory_path() / "tamber-fuzz-XXXXXX";
  Require(mkdtemp(folder.data()), "there is a temporary folder");
  engine::Env().dataFolder = folder;
  std::atexit([] { fs::remove_all(engine::Env().dataFolder); });
  engine::Env().contentFolder = CONTENT_FOLDER;
  engine::SetNativeHost(std::make_shared<SilentHost>());
  PaymentService::current = std::make_shared<OnlineDevice>();

  engine::SetSceneList({"start", "game"});
  engine::LoadSceneNow("start");
  for (int frame = 0; frame < kStartUpFrames; ++frame) engine::StepFrame();
  // At one message a frame, tips would queue up faster than they leave.
  TovarinManager::instance->RegisterUIInf(nullptr);
  MakeRequests();
  // No address from an input may reach the network.
  engine::Env().offline = true;

  std::vector<Message> messages;
  for (const char* name : kReceivers) {
    const auto receiver = engine::FindObject(name);
    for (const auto& component : receiver->ComponentList()) {
      for (const auto& handler : component->GetType().messages) messages.push_back({receiver, handler.name});
    }
  }
  return messages;
}

/// A name that mutation has spoilt still picks some message.
const Message& Pick(const std::vector<Message>& messages, std::string_view name) {
  size_t sum = 0;
  for (const unsigned char byte : name) sum += byte;
  for (const Message& message : messages) {
    if (message.name == name) return message;
  }
  return messages[sum % messages.size()];
}

/// To a new manager each time, since one keeps every item that it has heard of.
void TakeUpdateList(std::string_view text) {
  ConfigUpdateManager::instance->RemoveNow();
  engine::FindObject("Online")->Add<ConfigUpdateManager>()->TakeList(text);
}

/// Downloaded files that the running game reads at once, or that are decoded before they are stored.
constexpr std::pair<const char*, ConfigType> kUpdatedFiles[] = {
    {"FightValueConfig", ConfigType::XML}, {"chargeItems", ConfigType::XML}, {"item_charge", ConfigType::XML},
    {"pay_config", ConfigType::XML},       {"GiftConfig", ConfigType::XML},  {"JewelCfg", ConfigType::XML},
    {"OnTrialConfig", ConfigType::XML},    {"cardCfg", ConfigType::XML},     {"banner", ConfigType::IMAGE},
    {"pets", ConfigType::PREFAB}};

/// As if the file, from "0" on.had just been downloaded at a new version. The tables it replaces stay
/// replaced.
void TakeUpdatedFile(std::string_view text) {
  if (text.empty()) return;
  const auto& [name, type] =
      kUpdatedFiles[static_cast<unsigned char>(text[0] - '0') % std::size(kUpdatedFiles)];
  ConfigUpdateManager::instance->RemoveNow();
  const auto manager = engine::FindObject("Online")->Add<ConfigUpdateManager>();
  constexpr int kNewVersion = 2;
  manager->mLastUpdateInfo.emplace().items = {
      {.fileName = name, .id = 1, .url = "", .version = kNewVersion, .type = type}};
  manager->TakeFile(1, kNewVersion, text.substr(1));
}

/// As the app store answers the purchase that MakeRequests started.
void TakeStoreResult(std::string_view text) {
  const auto& store = static_cast<const ListeningStore&>(*AppStore::current);
  const std::string rest(text.substr(std::min<size_t>(1, text.size())));
  engine::Env().platform = engine::Platform::IPhone;
  text.starts_with('0') ? store.delivery(rest, 1) : store.failure(rest);
  engine::Env().platform = engine::Platform::Android;
}

}  // namespace

void Fuzz(std::string_view input) {
  static const std::vector<Message> messages = StartGame();
  const std::string_view name = input.substr(0, input.find('\n'));
  const std::string text(input.substr(std::min(name.size() + 1, input.size())));

  // Otherwise every package list but the first would end at its first parameter.
  ServerData::Dynamicparams.clear();
  ServerData::autoPayPropLevelIds.clear();
  if (name == "updateList") {
    TakeUpdateList(text);
  } else if (name == "updateFile") {
    TakeUpdatedFile(text);
  } else if (name == "collectionData") {
    JewelManager::instance->ParseDate(text);
  } else if (name == "promotions") {
    PromotionManager::instance->LoadDataCallback2(text);
  } else if (name == "promotionPicture") {
    PromotionManager::PictureIn("", text);
  } else if (name == "storeResult") {
    TakeStoreResult(text);
  } else {
    const Message& message = Pick(messages, name);
    message.receiver->Send(message.name, text);
  }
  engine::StepFrame();
  Require(engine::TakeFaults() == 0, "no message causes a fault");
  Require(videoRewards <= 1, "one video request rewards once");
}
