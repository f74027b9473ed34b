#pragma once

namespace tamber::test {

/// The plain static fields that the game keeps for the whole process, put back to the values that a new
/// process starts with. Each tier of the game has its own list, which the tests of that tier link in.
class StartValues {
 public:
  using Restore = void (*)();
  explicit StartValues(Restore restore);

  /// Runs every list that the program holds.
  static void RestoreAll();
};

}  // namespace tamber::test
