#pragma once

#include <functional>
#include <string_view>

#include "standins/simulated_page.h"

namespace tamber::standins {

class MakerServer;

/// What the maker's own pages show: the same on Android and on iOS.
namespace pages {

/// The activity of the season, with its picture.
PageContent Activity();
/// A page of the maker's site by its link: "reward" is the prize centre, "role" the player's card, and the
/// championship's id its rules. Any other link is to an activity that has ended.
PageContent Web(const MakerServer& server, std::string_view link);
/// The week's leaders and the player's place among them.
PageContent Ranks(const MakerServer& server);
PageContent Service();
/// With `claimGift`, the welcome mail whose button claims its gift; without, an empty mail box.
PageContent Mail(std::function<void()> claimGift = {});
PageContent GameCentre();
PageContent SignIn();
PageContent ChatRoom();
PageContent Lottery(int coins, int diamonds);

}  // namespace pages
}  // namespace tamber::standins
