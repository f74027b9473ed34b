#pragma once

#include <string>

namespace tamber {

/// Where the maker's servers are, as "http://name:port" without a closing slash. No host is built in: while
/// one is empty its addresses are bare paths, which never leave this process.
struct ServerHosts {
  /// Accounts, ranks, activities and logs.
  static inline std::string user;
  /// Pictures, packages and configuration updates.
  static inline std::string resource;
};

}  // namespace tamber
