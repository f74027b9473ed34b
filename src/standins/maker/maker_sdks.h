#pragma once

#include <memory>

namespace tamber::standins {

class Device;
class MakerServer;

/// The maker's Android platform SDK, with its share and advert classes.
void InstallAndroidSdk(Device& device, std::shared_ptr<MakerServer> server);
/// The stores' own SDKs.
void InstallChannelSdks(Device& device);
/// The maker's iOS platform SDK.
void InstallIosSdk(Device& device, std::shared_ptr<MakerServer> server);
/// The maker's user and resource servers.
void InstallWebServer(Device& device, std::shared_ptr<MakerServer> server);

}  // namespace tamber::standins
