#pragma once

#include <functional>
#include <string_view>

#include "standins/simulated_page.h"

namespace tamber::standins {

class MakerServer;

/// What the maker's own pages show: the same on Android and on iOS.
namespace pages {

/// The activity of the season, with its picture. With `buyOffer`, its offer, which the game allowed;
/// without, a button that opens the game's help, if any.
PageContent Activity(std::function<void()> buyOffer = {}, std::function<void()> openHelp = {});
/// A page of the maker's site by its link: "reward" is the prize centre, "role" the player's card, and the
/// championship's id its rules. Any other link is to an activity that has ended.
PageContent Web(const MakerServer& server, std::string_view link);
/// The week's leaders and the player's place among them.
PageContent Ranks(const MakerServer& server);
PageContent Service();
/// With `claimGift`, the welcome mail whose button claims its gift; without, an empty mail box.
PageContent Mail(std::function<void()> claimGift = {});
/// The day's mail, whose button claims its coins.
PageContent DailyMail(std::function<void()> claimGift);
/// The mail that invites the player to the lottery, which is paid for.
PageContent LotteryMail(std::function<void()> buyDraw);
PageContent GameCentre();
PageContent SignIn();
PageContent ChatRoom();
/// With `drawWithCoins`, a button that draws once more for coins.
PageContent Lottery(int coins, int diamonds, std::function<void()> drawWithCoins = {});
/// What one more draw of the lottery costs.
inline constexpr int kLotteryCoins = 200;

}  // namespace pages
}  // namespace tamber::standins
