/*
 * Starts the menus and holds state that they share. Creation settles which party season is open;
 * the start then connects payment and platform listeners, initializes the managers, converts data,
 * shows the loading panel and hands out first-start gifts, in that order. Sign-in and server
 * results come in through those listeners. Around a run, SaveGameData writes the chosen role, pet
 * and shoes to GameDataManager, BackTOUI returns to the menus, and submitScore sends a score on.
 */
#include "gameflow/data_controller.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "events/daily/login_manager.h"
#include "events/daily/on_trial_manager.h"
#include "events/winterparty/winter_party_manager.h"
#include "events/winterparty/winter_party_ui.h"
#include "events/worldcup/world_cup_manager.h"
#include "foundation/game_data_manager.h"
#include "foundation/game_data_types.h"
#include "foundation/player_utils.h"
#include "gameflow/data_convert.h"
#include "gameflow/flow_steps.h"
#include "gameflow/game_help_imp.h"
#include "gameflow/master.h"
#include "gameflow/menu/main_ui.h"
#include "gameflow/revive/death.h"
#include "gameflow/stored_value.h"
#include "gameflow/tamber_game_inf_impl.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/logs/step_logs.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/rank_bridge.h"
#include "platform/server_data.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "progression/pets/pet_manager.h"
#include "progression/prop_manager.h"
#include "progression/rewards/achievement_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/rewards/fragment_exchange_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/fight_value_manger.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "progression/roles/skill_manager.h"
#include "shop/adverts/advert_sdk.h"
#include "shop/adverts/promotion.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/gift_push_manager.h"
#include "shop/gifts/month_gift_mgr.h"
#include "shop/pay_config.h"
#include "shop/payment/pay_listeners.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"
#include "ui/purchase/game_helper_interface.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(DataController)
ENGINE_COMPONENT(DontDestroy)

namespace {

constexpr PlainValue<int> kWinterPartySeen{"isFirstOpenWinterParty"},
    kNewYearPartySeen{"isFirstOpenNewYearParty"};

// The flag is 0 until the gifts are given and is written last, so a stop in between repeats the
// gifts instead of losing them.
void GiveOnce(std::string_view flag, std::initializer_list<ItemAmount> gifts) {
  if (Prefs().Int(flag) != 0) return;
  for (const ItemAmount& gift : gifts) ItemManager::instance->AddItem(gift.itemID, gift.count);
  Prefs().SetInt(flag, 1);
}

// Fills three display slots with 7, 6 and 3, provided that all of them are unset, which reads as
// -1. If slot 1 already holds 4, slots 0 and 2 are left alone too, so an earlier choice is not
// mixed with these.
void PickFirstPartyDisplay() {
  constexpr int kFirstPicks[] = {7, 6, 3};
  const auto key = [](int slot) { return fmt::format("WINTER_PARTY_DISPLAY_ITEM_INDEX{}", slot); };
  for (int slot = 0; slot < std::ssize(kFirstPicks); ++slot) {
    if (PlayerUtils::GetInt(key(slot), -1) != -1) return;
  }
  for (int slot = 0; slot < std::ssize(kFirstPicks); ++slot) PlayerUtils::Save(key(slot), kFirstPicks[slot]);
}

}  // namespace

void DataController::Describe(Fields<DataController>& fields) {
  // The party check spends items, so the inventory must be there first.
  fields.Order(100);
  fields.Add("showEgg", &DataController::showEgg);
  fields.Add("Is_CanTrial", &DataController::Is_CanTrial);
  fields.Add("Is_NoCharge", &DataController::Is_NoCharge);
  fields.Add("CoinSpriteName", &DataController::CoinSpriteName);
  fields.Add("DiamondSpriteName", &DataController::DiamondSpriteName);
  fields.Add("horseChangeLevel", &DataController::horseChangeLevel);
  fields.Add("iosLightTamber", &DataController::iosLightTamber);
  fields.Add("objIOSPaymentLoading", &DataController::objIOSPaymentLoading).Optional();
  fields.Add("isForceSetServerValue", &DataController::isForceSetServerValue);
  fields.Add("m_isShowCostCurrencyConfirm", &DataController::m_isShowCostCurrencyConfirm);
  fields.Add("m_GetSmallChargeDate", &DataController::m_GetSmallChargeDate);
  fields.Add("m_IsAdPushTestData", &DataController::m_IsAdPushTestData);
  fields.Add("testPrice", &DataController::testPrice);
}

// The editor counts as iOS when the channel's define symbol is "ios", so the iOS branches can be
// run there.
bool DataController::IsIos() {
  return Env().IsIPhone() ||
         (Env().IsEditor() && GameDataManager::getValstr(G_DataType::Channel_ScriptDefineSymbol) == "ios");
}

void DataController::WhenCreated() {
  instance = this;
  isAlreadyRelive = false;
  Run(waitInitADSPush());
  JudgeIsOpenPartyTypeByDate();
}

Routine DataController::waitInitADSPush() {
  co_await Seconds(0.1f);
  // Asked after a short wait, so hasVideoPos keeps its earlier value for the first 0.1 seconds.
  hasVideoPos = AdvertSdk::current->VideoPositions();
}

// The New Year season counts as a winter party as well, so both flags are true in it and its flag
// is worked out first. In the first window the winter flag stands alone, and between the two
// windows neither is set.
void DataController::JudgeIsOpenPartyTypeByDate() {
  const DateTime now = DateTime::Now();
  isOpenNewYearParty = IsInDate(now, DateTime::From(2019, 1, 28), DateTime::From(2019, 12, 31));
  isOpenWinterParty =
      IsInDate(now, DateTime::From(2018, 12, 18), DateTime::From(2019, 1, 7)) || isOpenNewYearParty;

  // The first launch inside a season clears the snowmen left in the inventory. The two stored
  // flags are then set opposite, 0 for winter and 1 for New Year when the latter is open, so later
  // launches skip this and a change of season runs it again.
  const PlainValue<int>& seasonSeen = isOpenNewYearParty ? kNewYearPartySeen : kWinterPartySeen;
  if (!isOpenWinterParty || seasonSeen() != 0) return;
  DeletePartyData();
  kWinterPartySeen.Set(!isOpenNewYearParty);
  kNewYearPartySeen.Set(isOpenNewYearParty);
  WinterPartyUI::SetDeleteRecord();
}

// Both ends count as inside.
bool DataController::IsInDate(DateTime dt, DateTime dt1, DateTime dt2) {
  const bool inside = dt1 <= dt && dt <= dt2;
  LogError("isindate" + BoolText(inside));
  return inside;
}

void DataController::DeletePartyData() { ItemManager::instance->SetItemCount(ItemIDCustom::SnowMan, 0); }

// Each step relies on those before it.
void DataController::WhenStarted() {
  StepLoggerManager::Instance()->SendStep(1);
  ConnectServices();
  InitializeManagers();
  DataConvert::DoConvertData();
  WorldCupManager::instance->Initialize();
  TovarinSDK::InitMImPush();
  ShowLoadingUI();
  FirstStartGame();
}

// Subscribes OnLogin and OnGetServerData ahead of the managers' setup, so that a result arriving
// during the later steps finds its handler.
void DataController::ConnectServices() {
  PaymentManager::instance->mCostCurrencyCallback = std::make_shared<CostCurrencyListener>();
  PaymentManager::instance->mPayListener = std::make_shared<OnStartPayListenerImp>();
  PayConfigManager::Initialize();
  TovarinManager::instance->RegisterUIInf(this);
  TovarinSDK::OnChannelLoginListener += {this, &DataController::OnLogin};
  TovarinSDK::OnGotPackageListData += {this, &DataController::OnGetServerData};
  GameHelperManager::instance->SetUIInterface(std::make_shared<GameHelpImp>());
}

void DataController::InitializeManagers() {
  AdditionManager::instance->Initailize();
  SkillManager::instance->Initialize();
  VipManager::instance->Initialize();
  FragmentExchangeManager::instance->Initialize();
  RoleManager::instance->Initialize();
  PetManager::instance->Initialize();
  ShoesManager::instance->Initialize();
  OnTrialManager::instance->Initialize();
  LoginManager::instance->Initialize();
  FightValueManger::instance->Initialize();
  TamberGameManager::getInstance().initialize(std::make_unique<TamberGameInfimpl>());
  GiftPushManager::instance->Initialize();
  GiftManager::instance->Initialize();
  AchievementManager::instance->Initialize();
}

void DataController::ShowLoadingUI() { GameHelper::ShowPanelCustom(UIPanelNames::LOADINGUI, 0); }

// Separate flags let each set of gifts be given on its own: a player whose FIRST_STARTGAME is
// already 1 still receives a lottery ticket while GIVE_LOTTERYTICKET is 0.
void DataController::FirstStartGame() {
  GiveOnce("FIRST_STARTGAME", {{ItemID::Role1, 1}, {ItemIDCustom::Water, 5}});
  GiveOnce("GIVE_LOTTERYTICKET", {{ItemIDCustom::LotteryTicket, 1}});
  GiveOnce("GIVE_WORLDCUPTICKET_FIRST", {{ItemIDCustom::WorldCupTicket, 1}});
  PickFirstPartyDisplay();
}

// The result is kept even when there is no main menu yet; an existing one refreshes its button on
// success, while a failure changes the flag alone.
void DataController::OnLogin(bool isSuccess) {
  s_Is_LoginSuccess = isSuccess;
  if (isSuccess && MainUI::instance) MainUI::instance->CheckLoginBtn();
}

// Server values replace the stored ones, with the defaults passed here standing in for absent
// ones. A number other than 1 turns isOpenClickResurrection off. The services are initialized
// afterwards, when the new values are in place.
void DataController::OnGetServerData() {
  isOpenClickResurrection.Set(ServerData::GetIntParam("isOpenClickResurrection", 1) == 1);
  ClickLimitCounts.Set(ServerData::GetIntParam("ClickLimitCounts", ClickLimitCounts.fallback));
  AndroidFreeVideoManager::Initialize();
  MonthGiftMgr::instance->Initialize();
  if (PromotionManager::instance) PromotionManager::instance->Initialize();
}

void DataController::ShowAlertTip(const std::string& message) { GameHelper::Tip(message); }

void DataController::ShowPanel(const std::string& panelName, int depth) {
  GameHelper::ShowPanelCustom(panelName, depth);
}

Ref<SceneObject> DataController::getPanel(const std::string& panelName) {
  return GameHelper::GetPanelCustom(panelName);
}

void DataController::IsShowIOSPaymentLoading(bool isShow) {
  constexpr float kPatienceSeconds = 30;
  if (!objIOSPaymentLoading) return;
  objIOSPaymentLoading->SetActive(isShow);
  // It takes every tap, so a payment service that never answers must not leave it up.
  CancelCalls("HidePaymentLoading");
  // The old timer is cancelled before this, so showing the overlay again restarts the wait: shown
  // at 0 and at 20 seconds, it goes at 50, not at 30.
  if (isShow)
    CallLater(
        kPatienceSeconds, [this] { IsShowIOSPaymentLoading(false); }, "HidePaymentLoading");
}

// The id passed in is looked up, and the item id of the role found is what gets stored, with that
// item's level as the maximum health. Pet and shoes are read at this moment, so call it after they
// are chosen.
void DataController::SaveGameData(int roleId) {
  const int itemId = RoleManager::instance->GetRoleAttrsByItemID(roleId).itemId;
  GameDataManager::setVal(G_DataType::Role_Id, itemId);
  GameDataManager::setVal(G_DataType::Health_Max, ItemManager::LevelOf(itemId));
  GameDataManager::setVal(G_DataType::Pet_ID, PetManager::instance->cur_PetId());
  GameDataManager::setVal(G_DataType::Snow_Board_Index, ShoesManager::instance->cur_ShoesId());
  if (WinterPartyManager::instance) WinterPartyManager::instance->InitStartGame();
}

// The death is settled before the run is told of the menu and before the game state is set to
// Start. The trial is cleared before its end is reported, and the game panel is hidden last.
void DataController::BackTOUI() {
  Death::Settle();
  RunInf()->OnMenu();
  PropManager::instance->StopAll();
  RunInf()->EndBoss();
  MusicManager::PlayHouseMusic();
  Master::gameState = GameState::Start;
  OnTrialManager::instance->ClearOnTrial();
  OnTrialManager::instance->OnTrialEnd(OnTrialType::人物);
  GameHelper::HidePanelCustom(UIPanelNames::GAMEUI, true);
}

// Without a connection the score is dropped here, not kept for later. In a challenge it goes to
// ChallengeManager alone.
void DataController::submitScore(int score) {
  if (!PaymentSDK::isHaveInternet()) return;
  if (InChallenge()) return ChallengeManager::instance->SubmitChallengeScore(score);
  MosslingITovarinExtendsion::submitScore(score);
}

}  // namespace tamber
