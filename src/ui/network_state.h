#pragma once

namespace tamber {

/// Whether the payment service sees a connection.
bool HasInternet();

}  // namespace tamber
