#pragma once

namespace tamber::standins {

// Each puts its stand-in behind the shop's door of the same name.
/// Also delivers the orders that the settings list.
void InstallPaymentService();
void InstallAppStore();
void InstallAdvertSdk();

}  // namespace tamber::standins
