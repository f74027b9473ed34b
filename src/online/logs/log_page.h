#pragma once

#include "engine/io/native.h"
#include "engine/scene/component.h"

namespace tamber {

/// Counts its panel as a page for as long as that is shown.
class LogPage : public engine::Component {
 public:
  static void Describe(engine::Fields<LogPage>& fields);

  /// Above 0.
  int pageId = 0;
  std::string CN_Name;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
};

/// The stack of shown pages. The platform SDK hears of each new one, and the payment SDK of the topmost.
class LogPageManager : public engine::Component {
 public:
  /// None, with an error line, when no scene has had one.
  static engine::Ref<LogPageManager> Instance();

  void Add(int pageId);
  /// Takes off the earliest showing of that page.
  void Remove(int pageId);
  /// -1 before the first page, and 0 when none is shown.
  int TopPageId() const { return _curTopPage; }
  /// Pages are reported as they appear, so nothing is left to send when the game quits.
  void Flush() {}

  static inline bool isNewSDK = false;

 private:
  void WhenCreated() override;
  void SetCurTopPage(int pageId);
  void SetMapId() const;

  static inline engine::Ref<LogPageManager> _instance;
  engine::NativeClass mPayCls, mLogCls;
  int _curTopPage = -1;
  std::vector<int> pages;
};

}  // namespace tamber
