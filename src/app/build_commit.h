#pragma once

namespace tamber {

/// The commit that the program was built from, marked "-dirty" when the checkout held changes, or "of an
/// unknown commit" outside a checkout. The build writes it.
extern const char* const kBuildCommit;

}  // namespace tamber
