/*
 * Pins down how callbacks, the two event dispatchers and the blackboard of game data behave, above
 * all when listeners come and go during a dispatch. Witnesses write their letters into one diary,
 * so a short string shows who was called and in what order, and a witness's deed changes the
 * listeners from inside the call. Both dispatchers keep their state statically, which is why a
 * throw in one dispatch can be felt in the next. The blackboard tests then cover conversions,
 * indexed values, resets, announcements and the first set-up.
 */
#include "foundation/dynamic_data.h"
#include "foundation/game_data_events.h"
#include "foundation/game_data_manager.h"
#include "foundation/inhouse/quarn_event_dispatcher.h"
#include "foundation/player_utils.h"
#include "support/scene_test.h"

namespace tamber {

/// The blackboard knows the inventory's items only by name, and the inventory is not linked in here.
class Item {
 public:
  int id = 0;
  int count = 0;
};

namespace {

using namespace engine;
using Board = GameDataManager;
using Events = GameEventDispatcher;
using Hub = QuarnEventDispatcher;
using Slot = G_DataType;

/// Writes its letter into a shared diary whenever it is told, and then does its deed.
struct Witness {
  void OnGame(const std::any&, const GameEvent&) { Note(); }
  void OnQuarn(QuarnEvent) { Note(); }
  void Note() {
    diary += letter;
    // The deed is taken out before it runs, so it happens once and may dispatch again without
    // repeating itself. The letter is written first and stays in the diary even if the deed
    // throws; a witness without a deed calls an empty callback, which does nothing.
    std::exchange(deed, {})();
  }
  // Each call builds a new callback, but callbacks compare by object and method, so a later call
  // can remove what an earlier one added.
  OnGameEvent Game() { return {this, &Witness::OnGame}; }
  QuarnEventDelegate Quarn() { return {this, &Witness::OnQuarn}; }

  std::string& diary;
  char letter;
  CallBack_Void deed;
};

class EventsTest : public testing::Test {
 protected:
  // Sends the tag through both dispatchers and empties the diary. If a listener throws, the diary
  // is not emptied, so the tests that expect a throw clear it themselves.
  std::string Dispatch() {
    Events::dispatcherEvent({}, GameEvent("tag"));
    Hub::Dispatch("tag");
    return std::exchange(diary, {});
  }

  // Declared before the witnesses, which hold references to it.
  std::string diary;
  Witness a{diary, 'a'}, b{diary, 'b'}, c{diary, 'c'};
};

TEST_F(EventsTest, CallbacksCombineInOrderAndPartByObjectAndMethod) {
  CallBack_Void done{&a, &Witness::Note};
  const CallBack_Void lambda = [&] { diary += '!'; };
  done += lambda;
  done += {&b, &Witness::Note};
  done += {&a, &Witness::Note};
  // Takes out the last a, not the first: the order left is a, lambda, b.
  done -= {&a, &Witness::Note};
  // c was never added, so this changes nothing.
  done -= {&c, &Witness::Note};
  // The lambda is dropped during the first call, yet that call still runs the list it began with
  // and gives "a!b"; the second gives "ab".
  a.deed = [&] { done -= lambda; };
  done();
  done();
  EXPECT_EQ(diary, "a!bab");
}

TEST_F(EventsTest, ADestroyedComponentIsNoLongerCalled) {
  struct Panel : Component {
    void OnEvent(const std::any&, const GameEvent&) { *diary += 'p'; }
    std::string* diary = nullptr;
  };
  const auto panel = SceneObject::Create("Panel")->Add<Panel>();
  panel->diary = &diary;
  Events::addListener("tag", a.Game());
  Events::addListener("tag", {panel.Get(), &Panel::OnEvent});
  EXPECT_EQ(Dispatch(), "ap");
  // The panel goes while the dispatch is under way and before its own turn, so it must be passed
  // over there and then.
  a.deed = [&] { panel->Object().DestroyNow(); };
  EXPECT_EQ(Dispatch(), "a");
  StepFrame();
  EXPECT_EQ(Dispatch(), "a");
}

TEST_F(EventsTest, ChangesDuringAGameEventCountFromTheNext) {
  // The second a is ignored, as a listener stands only once under a tag.
  for (Witness* witness : {&a, &b, &a}) Events::addListener("tag", witness->Game());
  a.deed = [&] {
    Events::removeListener("tag", a.Game());
    Events::removeListener("tag", b.Game());
    Events::addListener("tag", c.Game());
  };
  // b is still heard, since its removal waits for the end of the dispatch, and c is not heard
  // until the next one.
  EXPECT_EQ(Dispatch(), "ab");
  // Leaving and joining again within one dispatch leaves c in place, once.
  c.deed = [&] {
    Events::removeListener("tag", c.Game());
    Events::addListener("tag", c.Game());
  };
  EXPECT_EQ(Dispatch(), "c");
  EXPECT_EQ(Dispatch(), "c");
}

TEST_F(EventsTest, ANestedGameEventMakesLaterRemovalsImmediate) {
  for (Witness* witness : {&a, &b, &c}) Events::addListener("tag", witness->Game());
  // The end of the inner dispatch also ends the state in which removals are queued. So b is taken
  // out at once, although the outer dispatch is still running, and its turn never comes.
  a.deed = [&] {
    Events::dispatcherEvent({}, GameEvent("other"));
    Events::removeListener("tag", b.Game());
  };
  EXPECT_EQ(Dispatch(), "ac");
  a.deed = [] { throw std::runtime_error("passed on"); };
  EXPECT_THROW(Dispatch(), std::runtime_error);
}

TEST_F(EventsTest, RemovalsLeftByAThrowingListenerWaitForTheNextDispatchOfAnyTag) {
  for (Witness* witness : {&a, &b, &c}) Events::addListener("tag", witness->Game());
  a.deed = [&] {
    Events::removeListener("tag", b.Game());
    // This one was never a listener. Its removal lies in the queue between those of b and c and
    // must not keep c's from being carried out.
    Events::removeListener("tag", Witness{diary, 'x'}.Game());
    throw std::runtime_error("passed on");
  };
  EXPECT_THROW(Dispatch(), std::runtime_error);
  diary.clear();
  // The throw left the dispatch unfinished, so this removal is queued as well.
  Events::removeListener("tag", c.Game());
  // The queue is worked off after the listeners have been called, so all three are heard once
  // more.
  EXPECT_EQ(Dispatch(), "abc");
  // A dispatch has run to its end since, so the queue is empty: nothing further is removed.
  EXPECT_EQ(Dispatch(), "a");

  for (Witness* witness : {&b, &c}) Events::addListener("tag", witness->Game());
  a.deed = [&] {
    Events::removeListener("tag", b.Game());
    throw std::runtime_error("passed on");
  };
  EXPECT_THROW(Dispatch(), std::runtime_error);
  diary.clear();
  // A dispatch that nobody listens to still works off the queue, so b is gone before the next
  // "tag".
  Events::dispatcherEvent({}, GameEvent("nobody listens"));
  EXPECT_EQ(Dispatch(), "ac");
}

TEST_F(EventsTest, AQuarnListenerStandsOnceInEachScopeAndAThrowLeavesItsRemovalsQueued) {
  // Four additions leave two entries, one for the scene and one global, hence "aab" together with
  // the global b.
  for (bool global : {false, true, false, true}) Hub::AddListener("tag", a.Quarn(), global);
  Hub::AddListener("tag", b.Quarn(), true);
  EXPECT_EQ(Dispatch(), "aab");
  a.deed = [&] {
    // Given without a scope, the removal takes a out of both; the empty diary at the end shows it.
    Hub::RemoveListener("tag", a.Quarn());
    throw std::runtime_error("passed on");
  };
  EXPECT_THROW(Dispatch(), std::runtime_error);
  diary.clear();
  // Still counted as dispatching, so this removal waits as well, until a dispatch of any name ends.
  Hub::RemoveListener("tag", b.Quarn());
  Hub::Dispatch("nobody listens");
  EXPECT_EQ(Dispatch(), "");
}

TEST_F(EventsTest, QuarnListenersOfTheSceneComeFirstAndNewOnesAtOnce) {
  Hub::AddListener("tag", c.Quarn(), true);
  Hub::AddListener("tag", a.Quarn());
  Hub::AddListener("tag", a.Quarn());
  // b joins the running dispatch and is heard in it. Clearing the scene's listeners does not cut
  // that dispatch short, but afterwards only the global c is left.
  a.deed = [&] {
    Hub::AddListener("tag", b.Quarn());
    Hub::ClearSceneListeners();
  };
  EXPECT_EQ(Dispatch(), "abc");
  EXPECT_EQ(Dispatch(), "c");
}

TEST_F(EventsTest, AQuarnRemovalWaitsUnlessItIsForNow) {
  for (Witness* witness : {&a, &b, &c}) Hub::AddListener("tag", witness->Quarn());
  // Removed on the spot, a lets b move up into its place, so this dispatch goes from a straight to
  // c. b is heard again in the next.
  a.deed = [&] { Hub::RemoveListener("tag", a.Quarn(), true); };
  EXPECT_EQ(Dispatch(), "ac");
  // Without the flag the removal waits, so c is still heard this once.
  b.deed = [&] { Hub::RemoveListener("tag", c.Quarn()); };
  EXPECT_EQ(Dispatch(), "bc");
  EXPECT_EQ(Dispatch(), "b");

  Hub::AddListener("e", [&](QuarnEvent evt) { diary += evt.ToString() + '|'; });
  // Arguments that are left out show up as zeros, empty strings and a null object.
  Hub::Dispatch("e", 1, 2);
  Hub::Dispatch("e", 0, 0, 0.5f, 3.f, "x", "y", 7);
  EXPECT_EQ(diary, "e i1:1 i2:2 f1:0 f2:0 s1: s2: o:null|e i1:0 i2:0 f1:0.5 f2:3 s1:x s2:y o:7|");
}

TEST(Blackboard, ASlotKeepsThreeValuesAndConvertsOnlyWhenAsked) {
  Board::setVal(Slot::Tmp_Data1, 2.9f);
  // Conversion to an integer cuts off the fraction: 2.9 gives 2.
  EXPECT_EQ(Board::getVali(Slot::Tmp_Data1, true), 2);
  EXPECT_EQ(Board::getValstr(Slot::Tmp_Data1, true), "2.9");
  Board::setVal(Slot::Tmp_Data1, "12");
  // Unless asked to convert, a read sees only what was written in its own type. The 2 converted
  // above was not stored, and the 2.9 below has outlived the string; with the flag the latest
  // write, "12", is read.
  EXPECT_EQ(Board::getVali(Slot::Tmp_Data1), 0);
  EXPECT_EQ(Board::getValf(Slot::Tmp_Data1), 2.9f);
  EXPECT_EQ(Board::getValf(Slot::Tmp_Data1, true), 12);
  Board::setVal(Slot::Tmp_Data1, "abc");
  // Text that is no number converts to 0 and does not throw.
  EXPECT_EQ(Board::getVali(Slot::Tmp_Data1, true), 0);
  EXPECT_EQ(Board::getValf(Slot::Tmp_Data1, true), 0);

  // The pick-up type leads to the Box slot. Writing at index 5 stretches its list to six entries,
  // with zeros in the gap.
  Board::addVal(PickUpType::宝箱, 5, 7);
  Board::addVal(Slot::Box, 1, 2);
  EXPECT_EQ(Board::getData(Slot::Box).list.size(), 6u);
  // Index -1 is the sum, 7 + 2 = 9, and an index past the end reads as 0.
  for (const auto& [index, value] : {std::pair(-1, 9), {0, 0}, {1, 2}, {5, 7}, {6, 0}}) {
    EXPECT_EQ(Board::getVali(Slot::Box, index), value) << index;
  }
}

TEST(Blackboard, ResetsClearTheRunButNotTheBestValues) {
  Board::StartGame(1, 2, 3, 4);
  Board::setVal(Slot::Score_Game, 50);
  Board::setVal(Slot::Score_Game, 0, 30);
  Board::addVal(Slot::Distance_Game, 2.5f);
  Board::addVal(Slot::Distance_Game, 2.5f);
  DynamicData::RunTime = 9;
  // The listener is added after StartGame, so the level it hears can only come from ResetInGame,
  // which starts the same level again.
  int startedLevel = 0;
  Events::addListener("G_StartGameEvent", [&](const std::any&, const GameEvent& evt) {
    startedLevel = evt.As<G_StartGameEvent>()->curLevelId;
  });

  Board::ResetInGame();
  EXPECT_EQ(startedLevel, 3);
  EXPECT_EQ(PlayerUtils::GetInt("last_game_level__"), 3);
  // The total and the entry at index 0 are both cleared.
  EXPECT_EQ(Board::getVali(Slot::Score_Game) + Board::getVali(Slot::Score_Game, 0), 0);
  EXPECT_EQ(DynamicData::RunTime, 0);
  // Health goes back to the 4 given to StartGame, while the full Reset below clears it; the best
  // values survive both.
  EXPECT_EQ(Board::getVali(Slot::Health), 4);
  Board::Reset();
  EXPECT_EQ(Board::getVali(Slot::Health), 0);
  EXPECT_EQ(Board::getVali(Slot::Score_Highest), 50);
  EXPECT_EQ(Board::getValf(Slot::Distance_Highest), 5);
  EXPECT_TRUE(Board::CurrentGaming() && Board::HasEnterLevelMode());
}

TEST(Blackboard, SpentItemsAddUpUntilTheNextRun) {
  Board::SetInventory(
      {[](int id) { return std::make_shared<Item>(id); }, [](Item& item, int nums) { item.count += nums; }});
  // Id 3 is spent twice, 2 + 2 = 4, and must stay a single entry.
  for (const int id : {3, 20, 3}) Board::addCostItem(id, 2);
  EXPECT_EQ(Board::getCostItems().at(3)->count, 4);
  EXPECT_EQ(Board::getCostItems().at(20)->count, 2);
  Board::Reset();
  EXPECT_TRUE(Board::getCostItems().empty());
}

TEST(Blackboard, SevenSlotsAnnounceTheirWrites) {
  const std::map<Slot, std::string> tags{
      {Slot(2), "G_GameStatusEvent"},     {Slot(114), "G_ConsumeEvent"},
      {Slot(104), "G_HealthEvent"},       {Slot(39), "G_CollectionCoinEvent"},
      {Slot(42), "G_KillNpcEvent"},       {Slot(115), "G_TaskProgressChangeEvent"},
      {Slot(48), "TimeRemainChangeEvent"}};
  // Tags are appended, not assigned, so a slot that announced itself twice would show its tag
  // doubled and fail the comparison.
  std::map<Slot, std::string> heard;
  Slot written{};
  for (const auto& entry : tags) {
    Events::addListener(entry.second,
                        [&](const std::any&, const GameEvent& evt) { heard[written] += evt._TAG; });
  }
  // The slot is noted while the arguments are evaluated, before addVal runs, so the listener knows
  // which write it is hearing.
  for (int slot = 0; slot <= 150; ++slot) Board::addVal(written = Slot(slot), 1);
  EXPECT_EQ(heard, tags);
}

TEST(Blackboard, ChoicesReadAsIdsOrIndices) {
  EXPECT_EQ(Board::getCurrentPetId(), -1);
  EXPECT_EQ(Board::getCurrentRiderIndex(), -1);
  const struct {
    Slot slot;
    int (*id)(), (*index)();
    int first;
  } kinds[] = {{Slot::Role_Id, Board::getCurrentRoleId, Board::getCurrentRoleIndex, 100},
               {Slot::Pet_ID, Board::getCurrentPetId, Board::getCurrentPetIndex, 31},
               {Slot::Rider_ID, Board::getCurrentRiderId, Board::getCurrentRiderIndex, 930},
               {Slot::Snow_Board_Index, Board::getCurrentSnowboardId, Board::getCurrentSnowboardIndex, 960}};
  for (const auto& [slot, id, index, first] : kinds) {
    // A stored number from the first id upwards is an id, and anything lower is an index. For
    // pets, whose ids begin at 31, a stored 31 is index 0, while a stored 30 is index 30 and id
    // 61.
    for (const auto& [stored, position] : {std::pair(0, 0), {first, 0}, {first - 1, first - 1}}) {
      Board::setVal(slot, stored);
      EXPECT_EQ(std::pair(id(), index()), std::pair(first + position, position));
    }
  }
}

TEST(Blackboard, OnlyTheFirstInitializeSetsTheSlotsUp) {
  SetCalendar(DateTime::From(2026, 12, 19));
  Board::Initialize();
  EXPECT_EQ(Board::getVali(Slot::Game_Level), -9999);
  EXPECT_EQ(PlayerUtils::GetInt("last_game_level__"), -9999);
  Board::setVal(Slot::Pet_ID, 4);
  SetCalendar(DateTime::From(2026, 10, 31));
  // On this date a fresh set-up would choose activity 1. The 2 from December and the stored pet,
  // 31 + 4 = 35, show that the second call leaves the slots alone.
  Board::Initialize();
  EXPECT_EQ(Board::getVali(Slot::Activity_ID), 2);
  EXPECT_EQ(Board::getCurrentPetId(), 35);
}

TEST(Blackboard, TheActivityFollowsTheDate) {
  // The dates stand on either side of each border: activity 1 runs from 31 October to 6 November,
  // activity 2 from 19 to 31 December.
  const int cases[][3] = {{10, 30, 0}, {10, 31, 1}, {11, 6, 1},  {11, 7, 0},
                          {12, 18, 0}, {12, 19, 2}, {12, 31, 2}, {1, 1, 0}};
  for (const auto& [month, day, activity] : cases) {
    SetCalendar(DateTime::From(2026, month, day));
    EXPECT_EQ(Board::getActivityId(), activity) << month << '/' << day;
  }
}

}  // namespace
}  // namespace tamber
