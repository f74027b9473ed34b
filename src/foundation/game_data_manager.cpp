/*
 * Keeps one process-wide table of value slots that subsystems write and read by number. A setVal
 * or addVal stores through getData, which builds the table on first use, then announces the slot
 * if it has an event and, for a run's distance or score, raises the matching best. StartGame
 * clears the last run and stores the set-up; ResetInGame belongs after it, because it keeps that
 * set-up, reads the level from it and marks the run as on. Spent items need SetInventory before
 * the first addCostItem.
 */
#include "foundation/game_data_manager.h"

#include <optional>

#include "engine/core/clock.h"
#include "engine/io/text.h"
#include "foundation/dynamic_data.h"
#include "foundation/game_data_events.h"
#include "foundation/log.h"
#include "foundation/player_utils.h"

namespace tamber {
namespace {

using Slot = G_DataType;

constexpr std::string_view kLastLevelKey = "last_game_level__";
constexpr std::string_view kEnteredLevelModeKey = "is_user_has_enter_level_mode";
// Negative, so that ResetInGame does not take it for a level.
constexpr int kNoLevel = -9999;
constexpr int kFirstRoleId = 100;
constexpr int kFirstPetId = 31;
constexpr int kFirstRiderId = 930;
constexpr int kFirstSnowboardId = 960;

struct Blackboard {
  std::optional<G_DataInfo> mData;
  // Points at the event members below, which stay in place because the board is never moved or
  // freed.
  std::map<Slot, const GameEvent*> events;
  std::map<int, std::shared_ptr<Item>> costItems;
  std::optional<GameDataManager::Inventory> inventory;

  G_ConsumeEvent mConsumeEVT{0};
  G_GameStatusEvent mGameStatusEvt;
  G_HealthEvent mHealthEvt;
  G_CollectionCoinEvent mCollectionCoinEvt;
  G_KillNpcEvent mKillNpcEvent;
  G_TaskProgressChangeEvent mTaskProgressEvent;
  G_TimeRemainChangeEvent mTimeRemainChangeEvent;
  G_StartGameEvent mStartGameEvent{-999};
};

Blackboard& Board() {
  // Never freed: objects may still read it while statics are being destroyed.
  static Blackboard& board = *new Blackboard;
  return board;
}

// Called after the value is stored, so a listener that reads the slot sees the new one. Listeners
// run before the write returns, and slots outside the events table stay silent.
void Announce(Slot type) {
  const auto found = Board().events.find(type);
  if (found != Board().events.end()) GameEventDispatcher::dispatcherEvent({}, *found->second);
}

/// `value` is the store of the kind that was written.
template <class Number>
void AfterWrite(Slot type, Number G_Data::*value) {
  Announce(type);
  // The best is compared and written in the same store as the run: a float distance of 120 against
  // a float best of 100 raises that best to 120 and leaves the integer one. The nested setVal ends
  // here, since a best slot is neither of these two.
  if (type != Slot::Distance_Game && type != Slot::Score_Game) return;
  const Slot best = type == Slot::Distance_Game ? Slot::Distance_Highest : Slot::Score_Highest;
  const Number run = GameDataManager::getData(type).*value;
  if (GameDataManager::getData(best).*value < run) GameDataManager::setVal(best, run);
}

// Needs an index of zero or more, which the callers check. It never shrinks the list: index 4 on a
// list of 2 gives 5 elements, the new ones zero.
G_Data& GrownElement(Slot type, int index) {
  std::vector<G_Data>& list = GameDataManager::getData(type).list;
  list.resize(std::max(list.size(), static_cast<size_t>(index) + 1));
  return list[index];
}

template <class Number>
Number ReadElement(Slot type, int index, Number G_Data::*value) {
  const G_Data& slot = GameDataManager::getData(type);
  if (index < 0) return slot.*value;
  return index < std::ssize(slot.list) ? slot.list[index].*value : 0;
}

// Resets by number from Var_Start through `last`, unnamed slots included, and fires no event, so
// listeners are not told that values went to zero.
void ResetRun(Slot last) {
  for (int slot = static_cast<int>(Slot::Var_Start); slot <= static_cast<int>(last); ++slot) {
    GameDataManager::resetVal(static_cast<Slot>(slot));
  }
  Board().costItems.clear();
  DynamicData::Clear();
}

// A slot value below the first id counts as an index. With first id 100, 3 and 103 both give id
// 103 here and index 3 in AsIndex, so an index must stay below its kind's first id.
int AsId(int value, int firstId) { return value < firstId ? value + firstId : value; }
int AsIndex(int value, int firstId) { return value >= firstId ? value - firstId : value; }

int Chosen(Slot type, int (*convert)(int, int), int firstId) {
  const int value = GameDataManager::getVali(type);
  // Without this test -1 would become a plausible id, such as 30 for a pet.
  return value < 0 ? -1 : convert(value, firstId);
}

}  // namespace

void G_Data::setVal(int value) {
  iVal = value;
  mType = G_ValueType::Int;
}

void G_Data::setVal(float value) {
  fVal = value;
  mType = G_ValueType::Float;
}

void G_Data::setVal(std::string_view value) {
  sVal = value;
  mType = G_ValueType::String;
}

// The integer sum is formed as a double, which holds any sum of two ints exactly, so the addition
// itself cannot overflow.
void G_Data::addVal(int value) { setVal(engine::ToInt(static_cast<double>(iVal) + value)); }
void G_Data::addVal(float value) { setVal(fVal + value); }

void G_Data::Reset() {
  iVal = 0;
  fVal = 0;
  sVal.clear();
  for (G_Data& element : list) element.Reset();
}

int G_Data::getVali(bool tryParse) const {
  if (tryParse && mType == G_ValueType::Float) return engine::ToInt(fVal);
  if (tryParse && mType == G_ValueType::String) return engine::ParseInt(sVal).value_or(0);
  return iVal;
}

float G_Data::getValf(bool tryParse) const {
  if (tryParse && mType == G_ValueType::Int) return static_cast<float>(iVal);
  if (tryParse && mType == G_ValueType::String) return engine::ParseFloat(sVal).value_or(0);
  return fVal;
}

std::string G_Data::getValstr(bool tryParse) const {
  if (tryParse && mType == G_ValueType::Int) return std::to_string(iVal);
  if (tryParse && mType == G_ValueType::Float) return engine::FloatText(fVal);
  return sVal;
}

void GameDataManager::Initialize() {
  Blackboard& board = Board();
  if (board.mData) return;
  board.events = {{Slot::Game_Status, &board.mGameStatusEvt},
                  {Slot::Last_Consume_Prop, &board.mConsumeEVT},
                  {Slot::Health, &board.mHealthEvt},
                  {Slot::Coin_Collection, &board.mCollectionCoinEvt},
                  {Slot::Kill_NPC, &board.mKillNpcEvent},
                  {Slot::Task_Progress, &board.mTaskProgressEvent},
                  {Slot::Game_Time_Remain, &board.mTimeRemainChangeEvent}};
  // Must be set before the first setVal below: that goes through getData back into Initialize,
  // which would otherwise recurse without end.
  board.mData = G_DataInfo();
  setVal(Slot::Activity_ID, getActivityId());
  for (const Slot slot : {Slot::Weapon_Id, Slot::Pet_ID, Slot::Rider_ID, Slot::Snow_Board_Index})
    setVal(slot, -1);
  setVal(Slot::Game_Level, kNoLevel);
  SetCurrentGaming(false);
}

G_Data& GameDataManager::getData(G_DataType type) {
  Initialize();
  return Board().mData->data.at(static_cast<size_t>(type));
}

void GameDataManager::setVal(G_DataType type, int value) {
  getData(type).setVal(value);
  AfterWrite(type, &G_Data::iVal);
  // The level is saved by this overload; addVal and the float and text writes do not save it.
  if (type == Slot::Game_Level) PlayerUtils::Save(kLastLevelKey, value);
}

void GameDataManager::setVal(G_DataType type, float value) {
  getData(type).setVal(value);
  AfterWrite(type, &G_Data::fVal);
}

void GameDataManager::setVal(G_DataType type, std::string_view value) {
  getData(type).setVal(value);
  Announce(type);
}

void GameDataManager::addVal(G_DataType type, int value) {
  getData(type).addVal(value);
  AfterWrite(type, &G_Data::iVal);
}

void GameDataManager::addVal(G_DataType type, float value) {
  getData(type).addVal(value);
  AfterWrite(type, &G_Data::fVal);
}

int GameDataManager::getVali(G_DataType type, bool tryParse) { return getData(type).getVali(tryParse); }
float GameDataManager::getValf(G_DataType type, bool tryParse) { return getData(type).getValf(tryParse); }
std::string GameDataManager::getValstr(G_DataType type, bool tryParse) {
  return getData(type).getValstr(tryParse);
}
void GameDataManager::resetVal(G_DataType type) { getData(type).Reset(); }

bool GameDataManager::hasEvent(G_DataType type) {
  Initialize();
  return Board().events.contains(type);
}

void GameDataManager::setVal(G_DataType type, int index, int num) {
  // The element is written first, so that listeners called by the slot's write find both up to
  // date. The slot keeps the last number written under whichever index.
  if (index >= 0) GrownElement(type, index).setVal(num);
  setVal(type, num);
}

void GameDataManager::setVal(G_DataType type, int index, float num) {
  if (index >= 0) GrownElement(type, index).setVal(num);
  setVal(type, num);
}

void GameDataManager::addVal(G_DataType type, int index, int num) {
  // The slot becomes the running total: adding 2 at index 1 and 3 at index 4 leaves 2 and 3 there
  // and 5 in the slot, if all began at 0.
  if (index >= 0) GrownElement(type, index).addVal(num);
  addVal(type, num);
}

void GameDataManager::addVal(G_DataType type, int index, float num) {
  if (index >= 0) GrownElement(type, index).addVal(num);
  addVal(type, num);
}

int GameDataManager::getVali(G_DataType type, int index) { return ReadElement(type, index, &G_Data::iVal); }
float GameDataManager::getValf(G_DataType type, int index) { return ReadElement(type, index, &G_Data::fVal); }

// Stops at slot 149, so the running flag in Count survives.
void GameDataManager::Reset() { ResetRun(Slot::Var_End); }

void GameDataManager::ResetInGame() {
  Log::d("ResetInGame");
  // Clears slots 35 to 99 only, so the level in slot 105 is still there to be read below.
  ResetRun(Slot::Tmp_Data3);
  G_StartGameEvent& start = Board().mStartGameEvent;
  start.curLevelId = getVali(Slot::Game_Level);
  GameEventDispatcher::dispatcherEvent(std::string(G_StartGameEvent::EVT_TAG), start);
  if (start.curLevelId >= 0) SetHasEnterLevelMode();
  SetCurrentGaming(true);
}

void GameDataManager::StartGame(int roleId, int weaponId, int levelId, int maxHealth) {
  // Comes first, as it would wipe the values stored below.
  Reset();
  setVal(Slot::Role_Id, roleId);
  setVal(Slot::Weapon_Id, weaponId);
  setVal(Slot::Game_Level, levelId);
  // Written before Health, whose write calls listeners that may read the maximum.
  setVal(Slot::Health_Max, maxHealth);
  setVal(Slot::Health, maxHealth);
}

void GameDataManager::SetInventory(Inventory inventory) { Board().inventory = inventory; }

void GameDataManager::addCostItem(int id, int nums) {
  Blackboard& board = Board();
  if (!board.inventory) throw std::logic_error("addCostItem needs the inventory");
  if (!board.costItems.contains(id)) {
    // An id gets its empty item on first use, and later calls add to that one. An id for which
    // cloneEmpty gives null throws before anything is stored.
    std::shared_ptr<Item> item = board.inventory->cloneEmpty(id);
    if (!item) throw std::invalid_argument("there is no item " + std::to_string(id));
    board.costItems.emplace(id, std::move(item));
  }
  board.inventory->addCount(*board.costItems.at(id), nums);
}

const std::map<int, std::shared_ptr<Item>>& GameDataManager::getCostItems() { return Board().costItems; }

int GameDataManager::getCurrentRoleId() { return AsId(getVali(Slot::Role_Id), kFirstRoleId); }
int GameDataManager::getCurrentRoleIndex() { return AsIndex(getVali(Slot::Role_Id), kFirstRoleId); }
int GameDataManager::getCurrentPetId() { return Chosen(Slot::Pet_ID, AsId, kFirstPetId); }
int GameDataManager::getCurrentPetIndex() { return Chosen(Slot::Pet_ID, AsIndex, kFirstPetId); }
int GameDataManager::getCurrentRiderId() { return Chosen(Slot::Rider_ID, AsId, kFirstRiderId); }
int GameDataManager::getCurrentRiderIndex() { return Chosen(Slot::Rider_ID, AsIndex, kFirstRiderId); }
int GameDataManager::getCurrentSnowboardId() {
  return Chosen(Slot::Snow_Board_Index, AsId, kFirstSnowboardId);
}
int GameDataManager::getCurrentSnowboardIndex() {
  return Chosen(Slot::Snow_Board_Index, AsIndex, kFirstSnowboardId);
}

GameChannel GameDataManager::getCurrentChannel() {
  return static_cast<GameChannel>(getVali(Slot::GAME_CHANNEL));
}
void GameDataManager::setCurrentChannel(GameChannel channel) {
  setVal(Slot::GAME_CHANNEL, static_cast<int>(channel));
}
int GameDataManager::GetCurrentGameMode() { return getVali(Slot::Game_Mode); }
void GameDataManager::SetGameMode(int mode) { setVal(Slot::Game_Mode, mode); }

int GameDataManager::getActivityId() {
  const engine::DateTime now = engine::DateTime::Now();
  // Pairs compare by month, then day, and both ends of a range count: 3 November lies within 10/31
  // to 11/6. The second range runs to 31 December, and 1 January is Normal again.
  const std::pair today(now.Month(), now.Day());
  if (today >= std::pair(10, 31) && today <= std::pair(11, 6)) return ActivityIdD::Activity_Wanshengji;
  return today >= std::pair(12, 19) ? ActivityIdD::Activity_Christmas : ActivityIdD::Normal;
}

bool GameDataManager::CurrentGaming() { return getVali(Slot::Count) == 1; }

void GameDataManager::SetCurrentGaming(bool gaming) {
  Log::d("CurrentGaming : " + engine::BoolText(gaming));
  setVal(Slot::Count, gaming ? 1 : 0);
}

bool GameDataManager::HasEnterLevelMode() { return PlayerUtils::GetInt(kEnteredLevelModeKey) == 1; }
void GameDataManager::SetHasEnterLevelMode(bool) { PlayerUtils::Save(kEnteredLevelModeKey, 1); }

}  // namespace tamber
