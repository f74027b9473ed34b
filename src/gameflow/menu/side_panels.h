#pragma once

#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// Shows a text of the payment SDK, read afresh whenever the panel opens, until it is closed.
class SdkTextPanel : public IptvPanel {
 public:
  static void Describe(engine::Fields<SdkTextPanel>& fields);
  void OnClose();

 protected:
  /// The panel's path, and where its text comes from.
  SdkTextPanel(const char* panel, std::string (*text)()) : panel(panel), text(text) {}
  virtual engine::Ref<engine::Label> TextLabel() const = 0;

 private:
  void WhenEnabled() override;

  const char* panel;
  std::string (*text)();
};

class AboutUI : public SdkTextPanel {
 public:
  static void Describe(engine::Fields<AboutUI>& fields);
  static void Show();
  AboutUI();

  engine::Ref<engine::Label> textAbout;

 private:
  engine::Ref<engine::Label> TextLabel() const override { return textAbout; }
};

class HelpUI : public SdkTextPanel {
 public:
  static void Describe(engine::Fields<HelpUI>& fields);
  static void Show();
  HelpUI();

  engine::Ref<engine::Label> textHelp;

 private:
  engine::Ref<engine::Label> TextLabel() const override { return textHelp; }
};

/// Takes a reward code, which the server judges.
class InputUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<InputUI>& fields);
  static void Show();
  void OnSure();
  void OnClose();

  engine::Ref<engine::TextBox> textInput;
};

/// The rules of the toy-card activity, and the way to its prizes.
class ActivityIntroduceUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<ActivityIntroduceUI>& fields);
  static inline engine::Ref<ActivityIntroduceUI> instance;

  static void Show();
  void OnClickGetBtn();
  void OnClose();

  engine::Ref<engine::Label> textPlayerNumber;
  engine::Ref<engine::SceneObject> objGetBtn;

 private:
  void WhenCreated() override { instance = this; }
  void OnActivityInfo(const std::string& answer);
};

/// Tells an iOS player that more videos come with a new start of the program.
class AlertDialogUI : public engine::Component {
 public:
  static void Describe(engine::Fields<AlertDialogUI>& fields);
  static inline engine::Ref<AlertDialogUI> instance;

  static void Show();
  void OnClose();
  void OnClickExit();

 private:
  void WhenCreated() override { instance = this; }
};

/// Registers a nickname and a portrait for the online challenges.
class JoinChallengeUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<JoinChallengeUI>& fields);
  static inline engine::Ref<JoinChallengeUI> instance;

  static void Show();
  void RefreshIcon();
  void OnClickConfirmBtn();
  void OnClickChangeIconBtn();
  void JoinIn();
  void OnClose();

  engine::Ref<engine::TextBox> textNickName;
  engine::Ref<engine::Picture> imgIcon;

 private:
  void WhenCreated() override { instance = this; }
  void Refresh();
};

}  // namespace tamber
