/*
 * Simulates the advert service: it lists the video positions on offer, plays a pretend video and
 * hands out one sample promotion. The settings and the simulated network decide whether videos are
 * ready and how they end. Results go through `Later`, so a caller gets its answer after its own
 * call has returned, even when the request is turned down at once.
 */
#include "shop/adverts/advert_sdk.h"
#include "shop/adverts/video_services.h"
#include "standins/commerce/commerce.h"
#include "standins/device.h"
#include "standins/settings.h"
#include "standins/simulated_page.h"

namespace tamber::standins {

namespace {

constexpr int kVideoSeconds = 15;
constexpr const char* kPromotedPitch = "一脚射门，冲上冠军宝座！三分钟一局的街头足球对战。";

PromotionEntry SamplePromotion() {
  const auto open = [](int) {
    ShowSimulatedPage({"应用商店",
                       "《足球小将》\n免费 · 体育\n\n" + std::string(kPromotedPitch),
                       {"关闭"},
                       {},
                       "item_football"});
  };
  return {1,
          "足球小将",
          kPromotedPitch,
          "",
          "/sprites/icon_football.png",
          "/sprites/item_football.png",
          "/sprites/logo.png",
          open};
}

class SimulatedAdverts : public AdvertSdk {
 public:
  std::vector<int> VideoPositions() override {
    std::vector<int> positions;
    // No position is listed while videos are not ready, which matches the refusal in `Show`.
    if (!IsReady(PushType::Video)) return positions;
    for (int position = IosVideoType::视频礼包; position >= IosVideoType::复活界面礼包; --position) {
      positions.push_back(position);
    }
    return positions;
  }

  bool IsReady(PushType kind) override {
    return kind == PushType::Video && HasNetwork() && Settings::Flag("adverts.videos");
  }

  void Show(int position, Result done) override {
    // Adverts that nobody asked for would only be in the player's way.
    if (position >= 0) return Fail(done, PushType::AD, AdPlayResultCode::无数据);
    if (!IsReady(PushType::Video)) return Fail(done, PushType::Video, AdPlayResultCode::无数据);
    const auto result = AdPlayResultCode(Settings::Int("adverts.result"));
    // Any configured result but success is reported without a page. With success the player still
    // decides, since leaving early counts as skipped.
    if (result != AdPlayResultCode::成功) return Fail(done, PushType::Video, result);
    ShowSimulatedAdvert([done](bool watched) {
      if (!watched) return Fail(done, PushType::Video, AdPlayResultCode::跳过);
      Later(0, [done] { done(true, PushType::Video, AdPlayResultCode::成功, kVideoSeconds); });
    });
  }

  void RequestPromotions(bool, int, Promotions answer) override {
    Later(Settings::Float("server.delay_seconds"), [answer] {
      // The network is tested when the delay ends, not when the request is made. No list at all
      // means that the request failed; an empty list means that there is nothing to promote.
      if (!HasNetwork()) return answer(std::nullopt);
      answer(Settings::Flag("adverts.promotions") ? std::vector{SamplePromotion()}
                                                  : std::vector<PromotionEntry>());
    });
  }

 private:
  static void Fail(const Result& done, PushType kind, AdPlayResultCode code) {
    // Captures copies, because `Show` has returned by the time this runs.
    Later(0, [=] { done(false, kind, code, 0); });
  }
};

}  // namespace

void InstallAdvertSdk() { AdvertSdk::current = std::make_shared<SimulatedAdverts>(); }

}  // namespace tamber::standins
