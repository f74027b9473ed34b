#pragma once

#include <memory>
#include <optional>

#include "engine/scene/component.h"
#include "foundation/callbacks.h"
#include "platform/sdk_records.h"

namespace tamber {

/// The championship, or after an upload only its ranks.
struct CompetitionData {
  /// Null for an answer that is empty, refused or lacks a field.
  static std::shared_ptr<CompetitionData> Parse(std::string_view data, bool isOnlyRank);

  /// Also the page of its rules.
  std::string id;
  std::string title;
  /// Seconds left.
  int overTime = 0;
  std::vector<TovarinUserInfo> otherRankInfos;
  /// The player's own entry.
  std::optional<TovarinUserInfo> mRankInfo;
  /// The award's picture.
  std::string imgURL;
  std::string bannerURL;
};

/// Null is nothing to show.
using GetCompetitionDataCallback = Callback<std::shared_ptr<CompetitionData>>;

/// Fetches the championship and uploads its runs. An answer goes to the callback of the latest request.
class CompetitionManager : public engine::Component {
 public:
  static void Describe(engine::Fields<CompetitionManager>& fields);
  /// On first use it joins the SDK root object, to which the answers are addressed.
  static engine::Ref<CompetitionManager> Instance();

  void getCompetitionData(GetCompetitionDataCallback callback);
  void onGotCompetitionData(const std::string& data);
  /// The bonuses are fractions of the score.
  void addCompetitionData(GetCompetitionDataCallback callback, float expAdd, float petAdd, float vipAdd);
  void onGotRankDataAfterUpload(const std::string& data);
  static void parseCompetitionData(const std::string& data, const GetCompetitionDataCallback& callback,
                                   bool isOnlyRank);
  /// For the editor: asks the user server directly.
  engine::Routine TestGetCompetitionData();

  static inline engine::Ref<CompetitionManager> instance;

 private:
  void WhenCreated() override { instance = this; }

  GetCompetitionDataCallback comptitionCallback, onCallbackForUpload;
};

}  // namespace tamber
