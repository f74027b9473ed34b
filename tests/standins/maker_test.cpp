#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include <fmt/format.h>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "engine/io/text.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "platform/server_hosts.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "shop/payment/payment_sdk.h"
#include "standins/device.h"
#include "standins/log_sdk.h"
#include "standins/settings.h"
#include "standins/simulated_page.h"
#include "standins/standins.h"
#include "standins/stored_state.h"
#include "support/disk_watch.h"
#include "support/scene_test.h"
#include "ui/game_helper.h"

namespace tamber::standins {
namespace {

using engine::Json;
using testing::ElementsAre;

class Inbox : public engine::Component {
 public:
  static void Describe(engine::Fields<Inbox>& fields) {
    // Both message names lead to one list, so a reward turns up beside the answers that Answers
    // asked for by the name "Take".
    fields.Message("Take", &Inbox::Take);
    fields.Message("giveUserReward", &Inbox::Take);
  }
  void Take(const std::string& text) { texts.push_back(text); }

  std::vector<std::string> texts;
};
ENGINE_COMPONENT(Inbox)

class MakerTest : public testing::Test {
 protected:
  MakerTest() { Install(); }

  static engine::NativeClass Sdk() { return engine::NativeClass::Find(TovarinSDK::kClassName); }
  /// Everything that answers the call within a second.
  std::vector<std::string> Answers(const char* method, auto... arguments) {
    // The last argument names the message that carries the answer, so this helper fits only
    // methods that take such a name at the end.
    Sdk().Call(method, arguments..., "Take");
    EXPECT_THAT(inbox->texts, testing::IsEmpty()) << "answered at once";
    engine::StepSeconds(1);
    return std::exchange(inbox->texts, {});
  }
  // For calls with exactly one JSON answer. With none, at(0) throws and ends the test instead of
  // reading past the list.
  Json Ask(const char* method, auto... arguments) {
    const std::vector<std::string> answers = Answers(method, arguments...);
    EXPECT_EQ(answers.size(), 1u) << method;
    return Json::Parse(answers.at(0));
  }
  static std::shared_ptr<engine::WebRequest> Fetch(const std::string& path) {
    const auto request = engine::WebRequest::Get(path, engine::kPictureCap);
    EXPECT_TRUE(engine::StepUntil([&] { return request->IsDone(); }, 60));
    return request;
  }
  // Moves only the calendar and steps no frames, so a change shows at the next call that looks at
  // the date.
  static void PassDays(double days) {
    engine::SetCalendar(engine::DateTime::Now() + engine::TimeSpan::FromDays(days));
  }

  // Member initializers run before the constructor's body, so the receiving object exists before
  // Install is called.
  const engine::Ref<Inbox> inbox = engine::SceneObject::Create(TovarinManager::kObjectName)->Add<Inbox>();
};

TEST_F(MakerTest, SettingsComeFromMemoryThenThePlayersFileThenTheDefaults) {
  const std::string path = engine::Env().dataFolder + "/standins.ini";
  // The fixture's Install has already run, so the player's file is expected to be there with its
  // sections.
  EXPECT_THAT(engine::ReadFile(path).value(), testing::HasSubstr("[failures]"));
  EXPECT_EQ(ServerHosts::user + ServerHosts::resource, "");

  // Mixes line endings, spacing around the equals sign, a value that itself holds an equals sign,
  // and a host with a closing slash that has to be dropped.
  ASSERT_TRUE(
      engine::WriteFile(path,
                        "[device]\r\ndate = 2030-12-24 20:00\nnetwork = many\n[param]\nisCode=0\nmine = a=b\n"
                        "[server]\nuser_host = http://localhost:8100/\n"));
  // Set before the second Install, to show that a value in memory outlives a restart and beats the
  // file's 0.
  Settings::Set("param.isCode", "7");
  Install();
  EXPECT_EQ(engine::DateTime::Now().ShortDate(), "2030-12-24");
  EXPECT_EQ(ServerHosts::user, "http://localhost:8100");
  const Json param = Ask("getPacksListT")["param"];
  // The three sources side by side: "7" from memory, "a=b" from the file, split at its first
  // equals sign, and "1" from the defaults.
  EXPECT_EQ(param["isCode"].Text() + param["mine"].Text() + param["competitionData"].Text(), "7a=b1");
}

TEST_F(MakerTest, ASettingThatIsNotUnderstoodIsNamedByFileAndLineAndKeepsItsDefault) {
  const std::string path = engine::Env().dataFolder + "/standins.ini";
  ASSERT_TRUE(
      engine::WriteFile(path,
                        "[device]\nnetwork = maybe\n# a remark\ndate = soon\nsim = CM\n[server]\n"
                        "delay_seconds = abc\nlog_kilobytes = 64\nwhatever\n[failures]\nall = sometimes\n"
                        "/game/addAppLog = late\n"));
  std::vector<std::string> logged;
  // Has to listen before Install, which reads the file and gives the warnings.
  const int listener = engine::AddLogListener([&](engine::LogLevel level, std::string_view text, auto) {
    if (level == engine::LogLevel::Warning) logged.emplace_back(text);
  });
  testing::internal::CaptureStderr();
  Install();
  const std::string console = testing::internal::GetCapturedStderr();
  engine::RemoveLogListener(listener);

  for (const char* line :
       {"standins.ini line 2: \"network = maybe\"", "standins.ini line 4: \"date = soon\"",
        "standins.ini line 7: \"delay_seconds = abc\"", "standins.ini line 9: \"whatever\"",
        "standins.ini line 11: \"all = sometimes\""}) {
    EXPECT_THAT(console, testing::HasSubstr(path + " " + std::string(line).substr(13))) << line;
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr(line)));
  }
  // Lines that are understood must not be named, even between faulty ones.
  EXPECT_THAT(console, testing::Not(testing::HasSubstr("sim = CM")));
  EXPECT_THAT(console, testing::Not(testing::HasSubstr("log_kilobytes")));
  EXPECT_THAT(console, testing::Not(testing::HasSubstr("addAppLog")));
  EXPECT_TRUE(Settings::Flag("device.network"));
  // The unreadable delay falls back to its default, while the good value in the same section still
  // counts.
  EXPECT_EQ(Settings::Float("server.delay_seconds"), 0.05f);
  EXPECT_EQ(Settings::Int("server.log_kilobytes"), 64);
}

TEST_F(MakerTest, TheDeviceIsOnlineWithItsSimUnlessOffline) {
  // Looks the service up anew on each call, so the second reading reflects the offline switch.
  const auto device = [] {
    const PaymentService& service = *PaymentService::current;
    return std::tuple(service.HasNetwork(), service.CarrierSymbol(), service.SpecialUserCode());
  };
  EXPECT_EQ(device(), std::tuple(true, std::string("CU"), std::string("0")));
  engine::Env().offline = true;
  EXPECT_EQ(device(), std::tuple(false, std::string(), std::string()));
  EXPECT_FALSE(Fetch("/bigtamber/getPacksList/")->Error().empty());
}

TEST_F(MakerTest, FailuresSpoilAnswersAsSet) {
  // Taken before any failure is set, as the measure for the spoiled answers below.
  const std::string good = Answers("getRateT", "1").at(0);
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"silent", {}},
      {"empty", {""}},
      {"refuse", {R"({"status":0})"}},
      {"twice", {good, good}},
      {"malformed", {good.substr(0, good.size() / 2)}},
      {"late", {}}};
  for (const auto& [failure, answers] : cases) {
    Settings::Set("failures.getRateT", failure);
    EXPECT_EQ(Answers("getRateT", "1"), answers) << failure;
  }
  // The late answer was missing within its first second and has to arrive once, unspoiled, in this
  // longer wait.
  engine::StepSeconds(20);
  EXPECT_THAT(std::exchange(inbox->texts, {}), ElementsAre(good));

  engine::Env().offline = true;
  // No failure is set for this method; being offline alone turns its answer into empty text.
  EXPECT_THAT(Answers("getAddRankT", "0"), ElementsAre(""));
}

TEST_F(MakerTest, AGroupKeepsScoresAcrossARestartUntilItsWindowEnds) {
  const Json signUp = Ask("pkBaominT", "2");
  const std::string group = signUp["baomin"]["groupId"].Text();
  std::string robot;
  for (int place = 0; place < signUp["rank"].Count(); ++place) {
    EXPECT_EQ(signUp["rank"][place]["rank"].Int(), place + 1);
    // Negative uids mark the robots in the group; the last one found is used below to overtake the
    // player.
    if (signUp["rank"][place]["uid"].Int() < 0) robot = signUp["rank"][place]["uid"].Text();
  }
  ASSERT_NE(robot, "");
  // A player who has just signed up stands last, so the rank equals the size of the list.
  EXPECT_EQ(signUp["myrank"]["rank"].Int(), signUp["rank"].Count());

  // Only the first score may count: 5 is below the player's best, and 99999 goes to group "0",
  // which is not the player's.
  for (const auto& [id, score] : {std::pair{group, "90000"}, {group, "5"}, {"0", "99999"}}) {
    Ask("addPkScoreT", Json::Object({{"type", "2"}, {"groupId", id}, {"score", score}}).Write());
  }
  // Plays a restart, so the 90000 read next has to come from stored state.
  Install();
  EXPECT_EQ(Ask("getScoreListT", "2")["data"]["rank"][0]["score"].Int(), 90000);

  // 99000 beats the player's 90000, so the robot moves to first place and the player to second.
  Ask("addScoreByMcT", Json::Object({{"gid", group}, {"uid", robot}, {"score", "99000"}}).Write());
  const Json overtaken = Ask("getScoreListT", "2")["data"];
  EXPECT_EQ(overtaken["rank"][0]["uid"].Text(), robot);
  EXPECT_EQ(overtaken["myrank"]["rank"].Int(), 2);

  // 0.3 days are 7.2 hours, enough for this group's window to end.
  PassDays(0.3);
  const Json next = Ask("pkBaominT", "2");
  EXPECT_NE(next["gid"].Text(), group);
  // The default of -1 keeps a missing score from passing as the fresh group's 0.
  EXPECT_EQ(next["myrank"]["score"].Int(-1), 0);
}

TEST(StoredState, ADamagedFileIsKeptAsideAndToldBeforeItIsWrittenOver) {
  const std::string file = StateFolder() + "/orders.json", kept = StateFolder() + "/orders.damaged-1.json";
  // Three kinds of damage: text cut short, valid JSON that is not an object, and an empty file.
  for (const char* damaged : {"{\"order\": 1", "[1, 2]", ""}) {
    SCOPED_TRACE(damaged);
    // A write still pending from the previous round could otherwise put the file back after the
    // folder is removed.
    engine::FinishWrites();
    std::filesystem::remove_all(StateFolder());
    ASSERT_TRUE(engine::WriteFile(file, damaged));
    StoredState state("orders");
    EXPECT_TRUE(state["order"].IsNull());
    // Taking the notices also removes them, so the check at the end sees only what came after the
    // repair.
    EXPECT_THAT(engine::Prefs().TakeNotices(), ElementsAre(testing::HasSubstr(kept)));
    EXPECT_EQ(engine::ReadFile(kept), damaged);
    state.Set("order", 2);
    // A second object reads the new value without another notice, which shows that the damaged
    // content has been replaced.
    EXPECT_EQ(StoredState("orders")["order"].Int(), 2);
    EXPECT_THAT(engine::Prefs().TakeNotices(), testing::IsEmpty());
  }
}

TEST(StoredState, AFolderInPlaceOfTheFileIsToldAndLeftAlone) {
  const std::string file = StateFolder() + "/server.json";
  std::filesystem::remove_all(StateFolder());
  ASSERT_TRUE(engine::CreateFolders(file + "/inside"));
  StoredState state("server");
  // The value stays usable in memory although the path is taken by a folder, which must survive
  // with its content.
  state.Set("nickname", "Fox");
  EXPECT_EQ(state["nickname"].Text(), "Fox");
  EXPECT_THAT(engine::Prefs().TakeNotices(), ElementsAre(testing::HasSubstr(file + " cannot be read")));
  ASSERT_TRUE(engine::FinishWrites());
  EXPECT_TRUE(engine::FolderExists(file + "/inside"));
}

TEST(StoredState, ReadsBackAtOnceWhileTheDiskIsBusy) {
  const std::string file = StateFolder() + "/app_store.json";
  engine::DiskWatch watch([](std::string_view path) { return path.starts_with(StateFolder()); });
  // While the disk is held back, the two writes below cannot finish, so what is read next cannot
  // depend on the file.
  watch.Hold();
  StoredState("app_store").Set("801", "gift");
  StoredState("app_store").Set("802", "vip");
  // A third object sees both keys, so objects of the same name share their state, and the second
  // write must not drop the first.
  const StoredState bought("app_store");
  EXPECT_EQ(bought["801"].Text(), "gift");
  EXPECT_EQ(bought["802"].Text(), "vip");
  watch.Release();
  ASSERT_TRUE(engine::FinishWrites());
  // Reads the file itself, past whatever StoredState holds in memory.
  std::ifstream onDisk(file);
  EXPECT_EQ(Json::Parse(std::string(std::istreambuf_iterator<char>(onDisk), {}))["802"].Text(), "vip");
  const auto events = watch.Events();
  // At least one sync must have started, and no disk event may fall on the thread that runs the
  // frames.
  EXPECT_TRUE(std::ranges::any_of(events, [](const auto& event) { return event.kind == event.SyncStart; }));
  EXPECT_TRUE(std::ranges::none_of(events, [](const auto& event) { return event.onFramesThread; }))
      << "a frame waits for the disk";
}

TEST_F(MakerTest, WeeklyRanksHoldThePlayersBest) {
  // The default is true, so the check passes only if the server plainly answers false for a player
  // without a rank.
  EXPECT_FALSE(Ask("getAddRankT", "0")["data"]["myrank"].Bool(true));
  // The lower second score must not replace the best, which the rate for 900000 below still
  // matches.
  for (const int score : {900000, 10}) {
    Sdk().Call("setGameScore", score);
    Sdk().Call("uploadRankDataT", "");
  }
  EXPECT_EQ(Ask("getAddRankT", "0")["data"]["rank"][0]["uid"].Text(), Sdk().Call("getUid").Text());
  EXPECT_THAT(Answers("getRateT", "900000"), ElementsAre("100%_0"));

  EXPECT_EQ(Ask("addScoreT", R"({"totalScore":1600})", "Zhengbasai")["data"]["myrank"]["score"].Int(), 1600);
  // A week later the championship has moved on: it still has time left, but the player's entry of
  // 1600 is gone.
  PassDays(7);
  const Json championship = Ask("getZhengBaiSaiT", "Zhengbasai")["data"];
  EXPECT_GT(championship["time"].Int(), 0);
  EXPECT_FALSE(championship["myrank"].IsObject());

  Settings::Set("ranks.versus_score", "50");
  EXPECT_EQ(Ask("pkBaominT", "13")["baomin"]["score"].Int(), 50);
}

TEST_F(MakerTest, TheAccountRefusesBadNamesAndSpentCodes) {
  // A blank name and one containing "Admin" are refused with status 0; the default of -1 tells a
  // missing status from a refusal.
  for (const auto& [name, status] : {std::pair{"小狐狸", 1}, {" ", 0}, {"the Admin", 0}}) {
    EXPECT_EQ(Ask("updateUserT", name, "")["status"].Int(-1), status) << name;
  }
  EXPECT_EQ(Ask("getCDKeyT", "tamber")["data"].Write(), R"(["1_1_20","1_2_2000"])");
  // After the restart the accepted name is still there, and the code redeemed above stays spent.
  Install();
  EXPECT_EQ(Sdk().Call("getNickNameT").Text(), "小狐狸");
  for (const char* code : {"TAMBER", "unknown"}) EXPECT_EQ(Ask("getCDKeyT", code)["status"].Int(-1), 0);
}

TEST_F(MakerTest, TheLogKeepsTheNewestRecordsWithinItsBound) {
  Settings::Set("server.log_kilobytes", "1");
  const auto log = engine::NativeClass::Find("com.tovr.gamecenter.sdk.offline.api.LogAPI");
  // A hundred records do not fit into one kilobyte, so older ones have to make way while the
  // record with score 100 stays.
  for (int score = 1; score <= 100; ++score) {
    log.Call("initLogT", 1);
    log.Call("setDeathScore", score);
    log.Call("sendLogT", 1, "");
  }
  EXPECT_EQ(ReadLogRecords("death").back()["DeathScore"].Int(), 100);
  // Checks the size of whatever lies in the state folder, not only of the log's own files.
  for (const auto& file : std::filesystem::directory_iterator(StateFolder()))
    EXPECT_LE(file.file_size(), 1024u);
}

TEST_F(MakerTest, TheWebServerGivesItsOwnFolderAndSpritesAndNothingElse) {
  // The server's root is the www folder inside the state folder.
  ASSERT_TRUE(engine::WriteFile(StateFolder() + "/www/nox/225/list.xml", "list"));
  EXPECT_EQ(Fetch("/nox/225/list.xml")->Bytes(), "list");
  // Refused are steps to a parent folder, even one that leads back to a real sprite, unknown
  // names, a wrong extension, whole atlases by plain or escaped path, an empty name, and a folder.
  for (const char* path : {"/../../standins.ini", "/sprites/absent.png", "/sprites/icon_trophy.jpg",
                           "/sprites/../sprites/icon_trophy.png", "/sprites/UI/Atals/icons.png",
                           "/sprites/UI%2FAtals%2Ficons.png", "/sprites/.png", "/nox"})
    EXPECT_EQ(Fetch(path)->Error(), "HTTP 404") << path;
}

TEST_F(MakerTest, AServedSpriteIsItsPartOfTheAtlasAndLeavesTheAtlasToThoseWhoShowIt) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address checker keeps its own books of the heap";
#endif
  const auto heapInUse = [] {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped outside the ordinary heap and counted apart, so both numbers are
    // needed to notice a decoded atlas.
    return heap.uordblks + heap.hblkhd;
  };
  // The pages that show sprites, from three atlases; item_football shares its pixels with icon_football.
  const std::pair<const char*, const char*> cases[] = {{"/sprites/icon_trophy.png", "icon_trophy"},
                                                       {"/225/img_activity.png", "icon_gift"},
                                                       {"/sprites/item_football.png", "item_football"},
                                                       {"/sprites/logo.png", "logo"}};
  for (const auto& [path, name] : cases) {
    SCOPED_TRACE(path);
    // Loaded before the first measurement, so its own memory does not count against the request.
    const engine::SpritePtr sprite = engine::LoadSprite(name);
    ASSERT_TRUE(sprite);
    const size_t before = heapInUse();
    const std::string png = Fetch(path)->Bytes();
    const size_t after = heapInUse();

    // Decoded only after the second measurement; any earlier, the test's own copy would count as
    // the server's.
    const auto atlas = engine::Texture::FromImage(*engine::ReadResource(sprite->texturePath, ".png"));
    const size_t atlasBytes = size_t(atlas->Width()) * atlas->Height() * sizeof(engine::Color32);
    // Half an atlas is the margin: at 1024 by 1024 pixels and four bytes each, that is 2 MiB of 4
    // MiB.
    EXPECT_LT(after, before + atlasBytes / 2) << "the atlas stays decoded after the answer";

    // Atlas rects run from the top left, pictures from the bottom up.
    const auto served = engine::Texture::FromImage(png);
    // Turns the top-based rect into a bottom-based one: in an atlas 512 high, a sprite 64 high at
    // y 100 starts at 512 - 100 - 64 = 348.
    const int left = int(sprite->rect.x), bottom = atlas->Height() - int(sprite->rect.y) - served->Height();
    ASSERT_EQ(served->Size(), sprite->Size());
    const auto expected = atlas->Block(left, bottom, served->Width(), served->Height());
    EXPECT_EQ(served->Pixels(), expected->Pixels());
  }
}

TEST_F(MakerTest, PagesWaitTheirTurnAndEachAnswersOnce) {
  engine::Instantiate(engine::LoadTemplate("UI/Canvas"));
  std::vector<int> choices;
  for (int page = 0; page < 2; ++page)
    ShowSimulatedPage({"a", "b", {"yes", "no"}, [&](int choice) { choices.push_back(choice); }});
  UIManager::instance->GetTopPanel()->Send("OnChoose", 0);
  // Closing the second page counts as choice 1, its last button. The further close after it finds
  // no page left and must add no third answer.
  UIManager::instance->GetTopPanel()->Send("OnClose");
  CloseSimulatedPage();
  EXPECT_THAT(choices, ElementsAre(0, 1));
  EXPECT_FALSE(UIManager::instance->GetTopPanel());
}

/// The title and the text of the page on top, which is then closed.
std::pair<std::string, std::string> TakePage() {
  const engine::Ref<engine::SceneObject> page = UIManager::instance->GetTopPanel();
  // Without a page both texts are empty, which callers use to tell that nothing was shown.
  if (!page) return {};
  const auto read = [&](std::string_view path) {
    const engine::Ref<engine::SceneObject> label = page->FindDescendant(path);
    // A hidden label reads as empty, so joining the plain and the pictured message yields just the
    // one on show.
    return label && label->IsActiveInTree() ? label->Find<engine::Label>()->text : "";
  };
  std::pair<std::string, std::string> shown{read("Title/Text"),
                                            read("Plain/Message") + read("Pictured/Message")};
  CloseSimulatedPage();
  return shown;
}

TEST_F(MakerTest, TheMakersPagesShowTheirOwnContentAndTheChampionshipsRules) {
  engine::Instantiate(engine::LoadTemplate("UI/Canvas"));
  // The current id comes from the server, because the rules page is expected for that id, while an
  // unknown one opens the general page.
  const std::string championship = Ask("getZhengBaiSaiT")["data"]["id"].Text();
  const struct {
    std::function<void()> open;
    std::string title;
  } cases[] = {
      {[&] { Sdk().Call("showWebPage", "reward"); }, "奖励中心"},
      {[&] { Sdk().Call("showWebPage", championship); }, "争霸赛规则"},
      {[&] { Sdk().Call("showWebPage", "last-year"); }, "活动"},
      {[&] {
         // This call only asks whether the offer may be shown; the page opens with the answer that
         // follows.
         Sdk().Call("getActivityPage");
         Sdk().Call("onCanDoCharge", "money_tree_gift", true);
       },
       "摇钱树"},
      {[&] { Sdk().Call("getRankPage", 1); }, "排行榜"},
      {[&] { Sdk().Call("showLotteryPage", 300, 12); }, "抽奖"},
      {[&] { Sdk().Call("showKefu"); }, "客服"},
  };
  for (const auto& [open, title] : cases) {
    open();
    const auto [shownTitle, text] = TakePage();
    EXPECT_EQ(shownTitle, title);
    EXPECT_FALSE(text.empty()) << title;
    // The phrase means "is shown here", so a page that merely describes its content fails.
    EXPECT_EQ(text.find("显示在这里"), std::string::npos) << text;
  }
  Sdk().Call("showLotteryPage", 300, 12);
  EXPECT_NE(TakePage().second.find("300"), std::string::npos) << "the page names what the player has";
}

TEST_F(MakerTest, TheWelcomeMailsGiftIsSentAsARewardOnce) {
  engine::Instantiate(engine::LoadTemplate("UI/Canvas"));
  Sdk().Call("getMailPage");
  UIManager::instance->GetTopPanel()->Send("OnClose");
  engine::StepSeconds(1);
  EXPECT_THAT(inbox->texts, testing::IsEmpty()) << "closing leaves the gift in the mail";

  // The gift is still there after closing, and now the button takes it. The reward comes as
  // giveUserReward, which Inbox collects.
  Sdk().Call("getMailPage");
  UIManager::instance->GetTopPanel()->Send("OnChoose", 0);
  engine::StepSeconds(1);
  ASSERT_EQ(inbox->texts.size(), 1u);
  const Json reward = Json::Parse(inbox->texts[0]);
  EXPECT_EQ(reward["status"].Int(), 1);
  EXPECT_EQ(reward["data"].Write(), R"(["1_2_500","1_1_10"])");

  Sdk().Call("getMailPage");
  EXPECT_EQ(TakePage().second.find("欢迎"), std::string::npos) << "the welcome mail comes once";
}

/// Hears the platform's unrequested messages.
class Listener : public engine::Component {
 public:
  static constexpr const char* kNames[] = {"addUserItem",      "AddItem",         "reduceUserItems",
                                           "IsCanDoCharge",    "discount",        "discountForLottery",
                                           "JumpIntoGameType", "activityIconPath"};
  static void Describe(engine::Fields<Listener>& fields) {
    // Registers one instance of Heard per name. The handler receives only the text, so its index
    // is what tells it which message came.
    [&]<size_t... N>(std::index_sequence<N...>) { (fields.Message(kNames[N], &Listener::Heard<N>), ...); }
    (std::make_index_sequence<std::size(kNames)>());
  }
  template <size_t N>
  void Heard(const std::string& text) {
    sent.push_back(fmt::format("{}({})", kNames[N], text));
  }
  std::vector<std::string> sent;
};
ENGINE_COMPONENT(Listener)

/// Where each of the platform's unrequested messages is sent from: the pages that the game opens.
class UnrequestedTest : public MakerTest {
 protected:
  UnrequestedTest() {
    engine::Instantiate(engine::LoadTemplate("UI/Canvas"));
    // Sits on the same object as the Inbox, because the platform addresses its messages to that
    // object by name.
    inbox->Object().Add<Listener>();
  }
  /// The messages sent within a second, as "name(text)".
  std::vector<std::string> Sent() {
    engine::StepSeconds(1);
    return std::exchange(inbox->Object().Find<Listener>()->sent, {});
  }
  /// Presses the page's button with that caption, which must be shown.
  static void Press(std::string_view caption) {
    // A missing page ends only this helper, not the test that called it.
    const engine::Ref<engine::SceneObject> page = UIManager::instance->GetTopPanel();
    ASSERT_TRUE(page);
    std::vector<std::string> shown;
    for (const char* button : {"First", "Second"}) {
      const engine::Ref<engine::SceneObject> object = page->FindDescendant(button);
      if (!object || !object->IsActiveInTree()) continue;
      shown.push_back(object->FindInChildren<engine::Label>()->text);
      if (shown.back() != caption) continue;
      // The index counts visible buttons only: with First hidden, pressing Second sends 0.
      page->Send("OnChoose", int(shown.size()) - 1);
      return;
    }
    ADD_FAILURE() << caption << " is not among " << testing::PrintToString(shown);
    // Clears the page away so that the next step does not meet it.
    CloseSimulatedPage();
  }
};

TEST_F(UnrequestedTest, TheActivityAsksWhetherItsOfferMayBeShownAndSellsOrHelps) {
  EXPECT_TRUE(Sdk().Call("getActivityPage").Bool());
  // The question carries the offer, its name and the method to answer with. Its 37 comes back as
  // the chargeId once the player buys.
  EXPECT_THAT(Sent(), ElementsAre("IsCanDoCharge(3_37_0|money_tree_gift|onCanDoCharge)"));

  Sdk().Call("onCanDoCharge", "money_tree_gift", true);
  Press("特惠礼包");
  EXPECT_THAT(Sent(), ElementsAre(R"(discount({"chargeId":37,"data":"1_1042_5,1_1043_5","reqCode":1}))"));

  // A refusal opens the page with the help button instead of the offer.
  Sdk().Call("onCanDoCharge", "money_tree_gift", false);
  Press("玩法说明");
  EXPECT_THAT(Sent(), ElementsAre(R"(JumpIntoGameType({"pageName":"currentUI/HelpUI","depth":0}))"));
  Sdk().Call("onCanDoCharge", "another_offer", true);
  EXPECT_EQ(TakePage().first, "") << "an answer about another offer shows nothing";
}

TEST_F(UnrequestedTest, TheMailsGiveADailyGiftThenInviteToTheLotteryThatTakesCoins) {
  Sdk().Call("getMailPage");
  Press("领取");
  // Drops whatever the first mail, the welcome gift, sends, so the next check sees the daily gift
  // alone.
  Sent();
  Sdk().Call("getMailPage");
  Press("领取");
  EXPECT_THAT(Sent(), ElementsAre(R"(addUserItem({"status":1,"data":["1_2_200"]}))"));
  // With both gifts taken, the third visit offers the lottery, until the calendar moves on a day.
  Sdk().Call("getMailPage");
  Press("去抽奖");
  EXPECT_THAT(Sent(), ElementsAre(R"(discountForLottery({"chargeId":15,"data":"1_1_20","reqCode":2}))"));
  PassDays(1);
  Sdk().Call("getMailPage");
  Press("领取");
  EXPECT_THAT(Sent(), ElementsAre(R"(addUserItem({"status":1,"data":["1_2_200"]}))")) << "a day later";

  // A draw costs 200 coins, so 199 leaves only the button to close and 200 is just enough.
  Sdk().Call("showLotteryPage", 199, 3);
  Press("关闭");
  EXPECT_THAT(Sent(), testing::IsEmpty()) << "too few coins for a draw";
  Sdk().Call("showLotteryPage", 200, 3);
  Press("抽奖");
  Sdk().Call("showLotteryPage", 200, 3);
  Press("抽奖");
  // Both draws are made before the messages are read. The cost precedes the prize in each, and the
  // prizes come in a fixed order.
  EXPECT_THAT(Sent(), ElementsAre("reduceUserItems(2_200)", R"(AddItem({"status":1,"data":["1_1_5"]}))",
                                  "reduceUserItems(2_200)", R"(AddItem({"status":1,"data":["1_2_300"]}))"));
}

TEST_F(UnrequestedTest, TheActivitysLogoIsKeptAmongTheGamesPicturesWhileItRuns) {
  Sdk().Call("initAPIT");
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Cuts the text out of "name(text)": for "a(bc)" the bracket is at 1, so it takes 5 - 1 - 2 = 2
  // characters from index 2.
  const std::string path = sent[0].substr(sent[0].find('(') + 1, sent[0].size() - sent[0].find('(') - 2);
  EXPECT_EQ(engine::Texture::FromImage(engine::ReadFile(path).value())->Width(), 128);

  // With the activity page switched off, the same call must send no path.
  Settings::Set("account.activity_page", "0");
  Sdk().Call("initAPIT");
  EXPECT_THAT(Sent(), testing::IsEmpty());
}

}  // namespace
}  // namespace tamber::standins
