#include "standins/standins.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "platform/server_hosts.h"
#include "standins/commerce/commerce.h"
#include "standins/device.h"
#include "standins/log_sdk.h"
#include "standins/maker/maker_sdks.h"
#include "standins/maker/maker_server.h"
#include "standins/settings.h"

namespace tamber::standins {

namespace {

void ApplyCalendar() {
  const std::string date = Settings::Text("device.date");
  if (date.empty()) return;
  // Parsed again with a warning of its own, since a date given through Set has not passed the
  // checks on the file.
  if (const auto parsed = engine::DateTime::Parse(date)) {
    engine::SetCalendar(*parsed);
  } else {
    engine::LogWarning("the stand-ins' date is no date: " + date);
  }
}

// Cuts off every slash at the end; a host of slashes alone becomes empty.
std::string Host(std::string_view key) {
  std::string host = Settings::Text(key);
  while (host.ends_with('/')) host.pop_back();
  return host;
}

}  // namespace

void Install() {
  Settings::Load();
  ApplyCalendar();
  ServerHosts::user = Host("server.user_host");
  ServerHosts::resource = Host("server.resource_host");

  const auto device = std::make_shared<Device>();
  const auto server = std::make_shared<MakerServer>();
  InstallAndroidSdk(*device, server);
  InstallIosSdk(*device, server);
  InstallWebServer(*device, server);
  InstallChannelSdks(*device);
  InstallLogSdks(*device);
  InstallPaymentService();
  InstallAppStore();
  InstallAdvertSdk();

  engine::SetNativeHost(device);
  // The lambda holds a share of the device, which keeps it alive for as long as requests can come.
  engine::SetLocalServer([device](const engine::LocalRequest& request) { return device->Request(request); });
}

}  // namespace tamber::standins
