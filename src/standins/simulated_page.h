#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tamber::standins {

/// What the native side would draw over the game. It always says that it is simulated.
struct PageContent {
  std::string title;
  std::string text;
  /// One or two captions, from the left. The back key chooses the last.
  std::vector<std::string> buttons = {"关闭"};
  /// Gets the index of the button, once, after the page has closed.
  std::function<void(int)> onChoice;
  /// A sprite above a shorter text, or none.
  std::string picture;
};

/// Shows the page above every panel, after those that already wait.
void ShowSimulatedPage(PageContent content);
/// As the back key does. A scene without menus does this to every page at once.
void CloseSimulatedPage();
/// An advert of the game's own, as the advert networks show between games.
PageContent AdvertPage();
/// The page in place of an advert. `done` hears whether the player watched it to the end.
void ShowSimulatedAdvert(std::function<void(bool)> done);

}  // namespace tamber::standins
