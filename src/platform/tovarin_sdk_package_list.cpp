/*
 * Takes the package list, which arrives as JSON text, and spreads it over the game's settings: the
 * drop and lottery tables in ServerData, the slots in GameDataManager, the payment tables and the
 * log switches. onGotPackageListData checks the list and runs the readers in a fixed order, with
 * ParseParam handling the nested "param" object. Helpers throw MalformedList on a value they
 * cannot accept; this ends the reading, but an accepted list still has its last step logged.
 */
#include <stdexcept>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "foundation/file_util.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "foundation/player_utils.h"
#include "foundation/ui_log_collect.h"
#include "online/configupdate/config_update_manager.h"
#include "online/logs/step_logs.h"
#include "platform/sdk_utils.h"
#include "platform/server_data.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"

namespace tamber {

using engine::Json;

namespace {

// The first is sent before the text is parsed, the second after an accepted list was read, even if
// it proved malformed. A first step without a second therefore means that the list was no object
// or had a status below 1.
constexpr int kStepListArrived = -13, kStepListHandled = -14;

/// Ends the reading of a package list. What was applied before it stays.
class MalformedList : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key is only a view, so it must point to text that outlives the table, as the literals below
// do.
struct SlotKey {
  std::string_view key;
  G_DataType slot;
};

// Set only by a value that reads as a whole number; the first group comes before the confirmations, the
// second after the configuration version.
constexpr SlotKey kPlainParams[] = {{"pushType", G_DataType::PUSH_TYPE},
                                    {"advanceButtonPosition", G_DataType::AdvanceButtonPosition},
                                    {"OpenGiftReward", G_DataType::Open_Gift_Reward},
                                    {"VipBtnShowAsCollection", G_DataType::VIP_Button_Collection}};
constexpr SlotKey kLateParams[] = {{"openActivity", G_DataType::Open_Activity},
                                   {"channelIcon", G_DataType::Channel_Icon}};

/// At the top level of the list, and never negative.
constexpr SlotKey kRunSettings[] = {{"cardMinDis", G_DataType::Card_Min_Distance},
                                    {"cardMaxDis", G_DataType::Card_Max_Distance},
                                    {"randomCardNum", G_DataType::Random_Card_Num},
                                    {"petDistance", G_DataType::Get_Pet_Distance}};

const Json* ListIn(const Json& map, std::string_view key) {
  return SDKUtils::GetVal(map, key, Json::Kind::Array);
}

// One bad item rejects the whole list, because skipping it would move the later numbers to other
// positions.
std::vector<int> WholeNumbers(const Json& list) {
  if (!list.IsArray()) throw MalformedList("no list: " + list.Text());
  std::vector<int> numbers;
  for (const Json& item : list.Items()) {
    if (!item.TryInt()) throw MalformedList("no whole number: " + item.Text());
    numbers.push_back(item.Int());
  }
  return numbers;
}

void InitDropTable(const Json* rows, std::vector<std::vector<int>>& table) {
  if (!rows) return;
  // Filled on the side, so that a bad row throws before the old table is touched. With no rows at
  // all the old table stays as well.
  std::vector<std::vector<int>> read;
  for (const Json& row : rows->Items()) read.push_back(WholeNumbers(row));
  table = std::move(read);
}

void InitTresureBoxItemsTable(const Json& entries) {
  auto& table = ServerData::TresureBoxItemTable;
  table.clear();
  for (const Json& entry : entries.Items()) {
    // "101_5" gives five of item 101, and "101" gives a count of 0. An id that is no number
    // becomes 0, and the count is then 0 too.
    const std::vector<std::string> parts = engine::Split(entry.Text(), '_');
    const int id = engine::ParseInt(parts[0]).value_or(0);
    const int count = id != 0 && parts.size() > 1 ? engine::ParseInt(parts[1]).value_or(0) : 0;
    // An empty entry still takes a place, as a null pointer, so the later items keep their
    // positions; readers of the table must expect nulls.
    table.push_back(entry.Text().empty() ? nullptr : ItemManager::instance->CloneItem(id, count));
  }
}

// Each part is optional, and a missing one leaves its table unchanged. The order shows when a part
// is malformed: a bad "rate2" comes after "rate1" has been replaced and keeps the rest from being
// read.
void ReadDropList(const Json& dropList) {
  Log::d("dropList:" + dropList.Text());
  InitDropTable(ListIn(dropList, "rate1"), ServerData::TresureBoxDropTable1);
  InitDropTable(ListIn(dropList, "rate2"), ServerData::TresureBoxDropTable2);
  InitDropTable(ListIn(dropList, "rate3"), ServerData::TresureBoxDropTable3);
  if (const Json* counts = ListIn(dropList, "level")) ServerData::TresureBoxNumTable = WholeNumbers(*counts);
  if (const Json* items = ListIn(dropList, "items")) InitTresureBoxItemsTable(*items);
}

void InitLottryProbebility(const Json& weights) {
  // All the weights are checked before the assignment, so a bad one leaves the former weights in
  // place.
  const std::vector<int> whole = WholeNumbers(weights);
  ServerData::lotteryProperties.assign(whole.begin(), whole.end());
}

/// The first list's parameters stay in force: a later one that repeats a key is refused.
void AddDynamicParams(const Json& param) {
  for (const Json& value : param.Items()) {
    if (value.Key().empty()) continue;
    // emplace never overwrites, so a key that is already held comes back as false. The parameters
    // added before the refused one remain.
    if (value.IsNull() || !ServerData::Dynamicparams.emplace(value.Key(), value.Text()).second) {
      throw MalformedList("a null or repeated parameter: " + value.Key());
    }
  }
}

/// The name becomes a file's, and the loader deletes a file that it cannot read.
bool NamesTable(const std::string& name) {
  // An empty name means that the list chose no table, so it is not logged as an error.
  if (name.empty()) return false;
  const bool plain =
      engine::IsSafeFileName(name) && !engine::Contains(name, "..") && !engine::Contains(name, "\\");
  if (plain && FileUtil::HasCfg(name)) return true;
  Log::e("没找到配置文件--" + name);
  return false;
}

void ChoosePaymentTables(const Json& param) {
  if (const std::string name = SDKUtils::GetVal(param, "itemChargeCfg", std::string()); NamesTable(name)) {
    // The name has to be stored first, since the load call is given no argument.
    PaymentManager::instance->chargesForItemFileName = name;
    PaymentManager::instance->ChargesForItemsConfigLoadResult();
  }
  if (const std::string name = SDKUtils::GetVal(param, "payShowCfg", std::string()); NamesTable(name)) {
    PayConfigManager::Pay_Config_File_Name = name;
    PayConfigManager::Initialize();
  }
}

void CheckParam10(std::string_view key, G_DataType slot, const Json& map) {
  // A missing key or a value that is no whole number leaves the slot as it was.
  if (const auto value = map[key].TryInt()) GameDataManager::setVal(slot, *value);
}

// The slots differ in how they write "off": some use 0 and others -1. Keep each one's own form,
// because whoever reads the slot depends on it. A key that is absent leaves its slot unchanged.
void FillSlots(const Json& param) {
  if (const Json* skip = param.Find("skipPropPage")) {
    GameDataManager::setVal(G_DataType::SKIP_PROP_PAGE, skip->Int(-1));
  }
  if (const Json* close = param.Find("closeGiftConfirm")) {
    GameDataManager::setVal(G_DataType::CLOSE_GIFT_CONFIRM, close->Int() >= 1 ? 1 : 0);
  }
  for (const auto& [key, slot] : kPlainParams) CheckParam10(key, slot, param);
  if (const Json* confirm = param.Find("paymentConfirm")) {
    // "0" is stored as -1 and "1" as 1; text that is no number also becomes -1.
    GameDataManager::setVal(G_DataType::Need_Confirm_Payment, confirm->Text() == "0" ? -1 : confirm->Int(-1));
  }
  // "showConfigDialog" wins whenever it is present, and "isShowCostConfirm" is looked up only
  // without it. A value of 5 is stored as 1, and 0 as -1.
  if (const Json* confirm =
          param.Find(param.Has("showConfigDialog") ? "showConfigDialog" : "isShowCostConfirm")) {
    GameDataManager::setVal(G_DataType::Need_Confirm_Currency, confirm->Int() >= 1 ? 1 : -1);
  }
}

void ReadLogsAndPages(const Json& param) {
  // Saved even when the list has no "deviceLog", which replaces an earlier value with an empty
  // one; "appLog" below is saved only if it is given.
  PlayerUtils::Save("device_log", SDKUtils::GetVal(param, "deviceLog", std::string()));
  if (const Json* flag = param.Find("appLog")) PlayerUtils::Save("appLog", flag->Int());
  if (const Json* pages = param.Find("adPages")) ServerData::initAddPages = engine::Split(pages->Text(), '_');
}

void ReadPayLevels(const Json& param) {
  for (const std::string& part :
       engine::Split(SDKUtils::GetVal(param, "autoShowPayInLevels", std::string()), '_')) {
    // "3_x_7" adds 3 and 7 and skips the part that is no number. The levels are added to those
    // already held.
    if (const auto level = engine::ParseInt(part)) ServerData::autoPayPropLevelIds.push_back(*level);
  }
}

void StartConfigUpdate(int version) {
  // Covers a version of zero, which is no update to start.
  if (version <= 0) return;
  // Stored before the update manager starts and also when there is no manager, so the version is
  // on record either way.
  GameDataManager::setVal(G_DataType::CONFIG_VERSION, version);
  if (ConfigUpdateManager::instance) ConfigUpdateManager::instance->Initialize();
}

void ReadRunSettings(const Json& list) {
  // [2, 30] sets the type to 2 and the rate to 30, while [2] sets the type and leaves the rate
  // alone.
  if (const Json* charge = ListIn(list, "charge")) {
    if (charge->Count() > 0) ServerData::showResurrectGiftType = (*charge)[0].Int();
    if (charge->Count() > 1) ServerData::showResurrectGiftRate = (*charge)[1].Int();
  }
  for (const auto& [key, slot] : kRunSettings) {
    // The default of -1 makes a missing key fail the test, so that a real 0 can still be stored.
    if (list[key].Int(-1) >= 0) GameDataManager::setVal(slot, list[key].Int());
  }
  // Unlike the settings above, this one is written for every list that gets here.
  ServerData::isShowResurrectCloseBtn = list["showResurrectCloseBtn"].Int() >= 1;
}

}  // namespace

void TovarinSDK::onGotPackageListData(const std::string& data) {
  Log::d("onGotPackageListData:" + data);
  StepLoggerManager::Instance()->SendStep(kStepListArrived);
  const Json list = Json::Parse(data);
  if (!list.IsObject()) return;
  SDKUtils::Print(list);
  // A missing status reads as -1 and is refused like 0.
  if (SDKUtils::GetVal(list, "status", -1) < 1) return;

  // Set before the reading starts, so a list that turns out malformed still leaves the SDK
  // initialised and its raw text stored.
  isSDKInitialized = true;
  GameDataManager::setVal(G_DataType::PackageList_Data, data);
  try {
    if (const Json* drops = SDKUtils::GetVal(list, "dropList", Json::Kind::Object)) ReadDropList(*drops);
    if (const Json* weights = ListIn(list, "probability")) InitLottryProbebility(*weights);
    if (const Json* param = SDKUtils::GetVal(list, "param", Json::Kind::Object)) ParseParam(*param);
    ReadRunSettings(list);
    // Runs once the tables, parameters and run settings are in place; a malformed list skips it.
    OnGotPackageListData();
    if (UILogCollect::Instance && !ServerData::GetBoolParam("logCollect", true))
      UILogCollect::Instance->SetSender({});
  } catch (const MalformedList& error) {
    Log::d(std::string("onGotPackageListData---") + error.what());
  }
  StepLoggerManager::Instance()->SendStep(kStepListHandled);
}

// Takes its own copy because the editor's test parameter is written into it. AddDynamicParams goes
// first: it is the step that refuses a repeated key, and its exception then stops the payment
// tables and slots from being changed.
void TovarinSDK::ParseParam(Json param) const {
  if (engine::Env().IsEditor() && !testParamKey.empty()) param.Set(testParamKey, testParamValue);
  AddDynamicParams(param);
  ChoosePaymentTables(param);
  FillSlots(param);
  ReadLogsAndPages(param);
  StartConfigUpdate(param["configVerV2"].Int());
  for (const auto& [key, slot] : kLateParams) CheckParam10(key, slot, param);
  ReadPayLevels(param);
}

}  // namespace tamber
